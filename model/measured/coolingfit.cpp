#include "model/measured/coolingfit.h"

#include "model/numbertext.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace model::measured {

namespace {

constexpr std::size_t ParameterCount = 3;
enum Parameter : std::size_t { Coeff = 0, Start = 1, Room = 2 };

/// GSL's error handler is one setting for the whole process. A fit switches it off and restores
/// the previous one afterwards; the lock keeps two fits in two threads from restoring each
/// other's handler too early.
class QuietGsl {
public:
    QuietGsl()
        : lock_(mutex())
        , previous_(gsl_set_error_handler_off()) {}
    ~QuietGsl() { gsl_set_error_handler(previous_); }
    QuietGsl(const QuietGsl&) = delete;
    QuietGsl& operator=(const QuietGsl&) = delete;

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    std::lock_guard<std::mutex> lock_;
    gsl_error_handler_t* previous_;
};

struct WorkspaceDeleter {
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct MatrixDeleter {
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};

/// The largest cooling coefficient a fit can give, 1/min: the difference to the room halved in
/// 0.04 s, beyond any cup and any thermometer. Without it, points too close together in time
/// for the law to tell apart would drive k on without end.
constexpr double MaxCoeff = 1000;

/// k of the solver's variable u: MaxCoeff / (1 + e^(−u)), which is MaxCoeff · e^u (u = ln k − ln
/// MaxCoeff) for every k of a real cup; and dk/du.
double coeffOf(double u) {
    return u >= 0 ? MaxCoeff / (1 + std::exp(-u)) : MaxCoeff * std::exp(u) / (1 + std::exp(u));
}
double coeffDerivative(double k) {
    return k * (1 - k / MaxCoeff);
}
double variableOf(double k) {
    return std::log(k / (MaxCoeff - k));
}

/// The problem the solver sees. Its variables are u (for k, coeffOf), the temperature at the
/// reference time (the earliest time fitted) and Tr: T(t) = Tr + e^(−k·(t − t_ref)) · (T_ref −
/// Tr).
struct Problem {
    const double* t;
    const double* y;
    std::size_t n;
    double reference; ///< t_ref, min
    const std::atomic<bool>* cancel = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }

    /// k, T_ref and Tr of the solver's variables.
    static std::array<double, ParameterCount> parameters(const gsl_vector* x) {
        return {coeffOf(gsl_vector_get(x, Coeff)), gsl_vector_get(x, Start),
                gsl_vector_get(x, Room)};
    }
};

/// Residuals T(t_i) − y_i, the law evaluated in double. A cancelled fit fails here, so that the
/// step under way ends at once.
int residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    const auto& problem = *static_cast<const Problem*>(data);
    if (problem.cancelled())
        return GSL_EBADFUNC;
    const auto [k, atReference, room] = Problem::parameters(x);
    const double excess = atReference - room;
    double* out = gsl_vector_ptr(f, 0);
    const std::size_t stride = f->stride;
    for (std::size_t i = 0; i < problem.n; ++i) {
        const double law = room + std::exp(-k * (problem.t[i] - problem.reference)) * excess;
        out[i * stride] = law - problem.y[i];
    }
    return GSL_SUCCESS;
}

/// The Jacobian with respect to the solver's variables u, T_ref, Tr.
int jacobian(const gsl_vector* x, void* data, gsl_matrix* j) {
    const auto& problem = *static_cast<const Problem*>(data);
    if (problem.cancelled())
        return GSL_EBADFUNC;
    const auto [k, atReference, room] = Problem::parameters(x);
    const double excess = atReference - room;
    const double dk = coeffDerivative(k);
    for (std::size_t i = 0; i < problem.n; ++i) {
        const double dt = problem.t[i] - problem.reference;
        const double e = std::exp(-k * dt);
        double* row = gsl_matrix_ptr(j, i, 0);
        row[Coeff] = -dk * dt * e * excess;
        row[Start] = e;
        row[Room] = 1 - e;
    }
    return GSL_SUCCESS;
}

/// The Jacobian with respect to the parameters k, T0, Tr.
void parameterJacobian(std::span<const double> t, const std::array<double, ParameterCount>& p,
                       gsl_matrix* j) {
    const auto [k, start, room] = p;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double e = std::exp(-k * t[i]);
        gsl_matrix_set(j, i, Coeff, -t[i] * e * (start - room));
        gsl_matrix_set(j, i, Start, e);
        gsl_matrix_set(j, i, Room, 1 - e);
    }
}

/// A value outside its slider's range (no number is inside none).
bool outside(double value, const QuantityScale& scale) {
    const ParameterRange range = sliderRange(scale);
    return !(value >= range.min && value <= range.max);
}

CoolingFit failed(Message message, std::size_t points) {
    CoolingFit fit;
    fit.error = german(message);
    fit.message = std::move(message);
    fit.points = points;
    return fit;
}

CoolingFit cancelledFit(std::size_t points) {
    CoolingFit fit = failed(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                       "Die Anpassung wurde abgebrochen.")),
                            points);
    fit.cancelled = true;
    return fit;
}

std::string number(double value) {
    return formatGeneral(static_cast<long double>(value), ",");
}

/// The solver stepped from its start until it converges, fails or has taken maxIterations steps,
/// with the tests and the outcome of gsl_multifit_nlinear_driver, but between two steps it stops
/// as soon as the fit is cancelled (GSL_EBADFUNC). stepDone(i) follows the i-th step.
template <typename StepDone>
int solve(gsl_multifit_nlinear_workspace* workspace, std::size_t maxIterations,
          const Problem& problem, StepDone stepDone) {
    int info = 0;
    int status = GSL_CONTINUE;
    std::size_t steps = 0;
    do {
        status = gsl_multifit_nlinear_iterate(workspace);
        if (problem.cancelled())
            return GSL_EBADFUNC;
        // No first step lowers the sum of squares: further steps would not find one either.
        if (status == GSL_ENOPROG && steps == 0)
            return GSL_EMAXITER;
        ++steps;
        stepDone(steps);
        status = gsl_multifit_nlinear_test(1e-10, 1e-10, 0.0, &info, workspace);
    } while (status == GSL_CONTINUE && steps < maxIterations);
    // Converged to within machine precision of the tolerances.
    if (status == GSL_ETOLF || status == GSL_ETOLX || status == GSL_ETOLG)
        status = GSL_SUCCESS;
    if (steps >= maxIterations && status != GSL_SUCCESS)
        status = GSL_EMAXITER;
    return status;
}

/// Whether value(0) … value(n − 1) take at least three different values.
template <typename Value> bool threeDifferent(std::size_t n, Value value) {
    const double first = value(0);
    std::optional<double> second;
    for (std::size_t i = 1; i < n; ++i) {
        const double v = value(i);
        if (v == first)
            continue;
        if (!second)
            second = v;
        else if (v != *second)
            return true;
    }
    return false;
}

/// A start for the solver from the data: T0 from the earliest point, Tr a little below the
/// coolest, k from the slope of ln(T − Tr) over time.
std::array<double, ParameterCount> startingPoint(const std::vector<double>& t,
                                                 const std::vector<double>& y, double room) {
    const auto earliest =
        static_cast<std::size_t>(std::min_element(t.begin(), t.end()) - t.begin());
    double st = 0, sl = 0, stt = 0, stl = 0, m = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (y[i] - room <= 0)
            continue;
        const double l = std::log(y[i] - room);
        st += t[i];
        sl += l;
        stt += t[i] * t[i];
        stl += t[i] * l;
        m += 1;
    }
    double k = 0.1;
    const double denominator = m * stt - st * st;
    if (m >= 2 && denominator > 0)
        k = -(m * stl - st * sl) / denominator;
    if (!std::isfinite(k))
        k = 0.1;
    return {k, y[earliest], room};
}

} // namespace

ParameterRange sliderRange(const QuantityScale& scale) {
    return {positionValue(scale.min, scale.divisor), positionValue(scale.max, scale.divisor)};
}

CoolingFit fitCooling(std::span<const double> minutes, std::span<const double> celsius,
                      const FitOptions& options) {
    const auto cancelled = [&options] {
        return options.cancel && options.cancel->load(std::memory_order_relaxed);
    };
    const auto progress = [&options](double share) {
        if (options.progress)
            options.progress(share);
    };
    std::vector<double> t;
    std::vector<double> y;
    const std::size_t count = std::min(minutes.size(), celsius.size());
    t.reserve(count);
    y.reserve(count);
    std::size_t leftOut = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(minutes[i]) || !std::isfinite(celsius[i]))
            continue;
        if (!options.span.contains(minutes[i])) {
            ++leftOut;
            continue;
        }
        t.push_back(minutes[i]);
        y.push_back(celsius[i]);
    }
    const std::size_t n = t.size();
    if (cancelled())
        return cancelledFit(n);
    if (n < ParameterCount)
        return failed(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Zu wenige Messpunkte für die Anpassung: %1 (erwartet: "
                                       "mindestens 3 Punkte mit Zeit und Temperatur)."),
                    {literal(n)}),
            n);

    const auto [tMin, tMax] = std::minmax_element(t.begin(), t.end());
    if (*tMin == *tMax)
        return failed(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                 "Alle %1 Messpunkte haben dieselbe Zeit "
                                                 "(erwartet: Messungen zu verschiedenen Zeiten)."),
                              {literal(n)}),
                      n);
    const auto [yMin, yMax] = std::minmax_element(y.begin(), y.end());
    if (*yMax - *yMin <= 1e-9 * std::max(1.0, std::fabs(*yMax)))
        return failed(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                 "Die Temperatur ändert sich nicht (immer %1 "
                                                 "°C; erwartet: eine abkühlende Reihe)."),
                              {decimal(number(*yMax))}),
                      n);

    // The law at the earliest time with the slowest cooling of the slider: where e^(−k·t) is 0
    // even then, the law is at room temperature at every point for every k (the times start
    // more than about 37,000 minutes after minute 0); where it is no number, the law cannot be
    // evaluated there for any k (more than about 35,000 minutes before).
    const double earliestDecay = std::exp(-sliderRange(CoolingCoeffScale).min * *tMin);
    if (earliestDecay == 0)
        return failed(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Die erste Messzeit ist %1 Minuten: so lange nach Minute 0 "
                                       "ist der Kaffee nach dem Abkühlungsgesetz längst auf "
                                       "Raumtemperatur (erwartet: Zeiten in Minuten ab dem "
                                       "Beginn der Messung)."),
                    {decimal(number(*tMin))}),
            n);
    if (!std::isfinite(earliestDecay))
        return failed(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Die erste Messzeit ist %1 Minuten: so lange vor Minute 0 "
                                       "lässt sich das Abkühlungsgesetz nicht berechnen "
                                       "(erwartet: Zeiten in Minuten ab dem Beginn der "
                                       "Messung)."),
                    {decimal(number(*tMin))}),
            n);

    // The mean trend: the slope of the least-squares line through the points, computed on
    // times and temperatures divided by their largest magnitudes, so that no square or sum
    // overflows or vanishes however large or small the numbers are.
    const double tScale = std::max(std::fabs(*tMin), std::fabs(*tMax));
    const double yScale = std::max(std::fabs(*yMin), std::fabs(*yMax));
    double uMean = 0, vMean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        uMean += t[i] / tScale;
        vMean += y[i] / yScale;
    }
    uMean /= static_cast<double>(n);
    vMean /= static_cast<double>(n);
    double suv = 0, suu = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double du = t[i] / tScale - uMean;
        suv += du * (y[i] / yScale - vMean);
        suu += du * du;
    }
    const double scaledSlope = suv / suu;
    if (!(scaledSlope < 0)) {
        const double slope = scaledSlope * yScale / tScale; // °C per minute
        if (std::isfinite(slope))
            return failed(
                message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                           "Die Temperatur steigt im Mittel um %1 °C pro Minute "
                                           "(erwartet: eine abkühlende Reihe)."),
                        {decimal(formatFixed2(static_cast<long double>(slope), ","))}),
                n);
        // Times a tiny fraction of a minute apart: a rise per minute beyond any number.
        return failed(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                 "Die Temperatur steigt im Mittel (erwartet: "
                                                 "eine abkühlende Reihe).")),
                      n);
    }

    Problem problem{t.data(), y.data(), n, *tMin, options.cancel};
    const QuietGsl quiet;
    const Message notConverging =
        message(options.maxIterations == 1
                    ? BRAUNTRUNK_TR_NOOP(
                          "model::measured::Messages",
                          "Die Anpassung an das Abkühlungsgesetz kommt nach %1 Schritt zu keinem "
                          "Ergebnis (erwartet: Messwerte, die dem Abkühlungsgesetz folgen).")
                    : BRAUNTRUNK_TR_NOOP(
                          "model::measured::Messages",
                          "Die Anpassung an das Abkühlungsgesetz kommt nach %1 Schritten zu keinem "
                          "Ergebnis (erwartet: Messwerte, die dem Abkühlungsgesetz folgen)."),
                {literal(options.maxIterations)});

    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.trs = gsl_multifit_nlinear_trs_lm;
    const std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> workspace(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, n, ParameterCount));
    if (!workspace)
        return failed(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Kein Speicher für die Anpassung an %1 Messpunkte."),
                    {literal(n)}),
            n);

    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = residuals;
    fdf.df = jacobian;
    fdf.fvv = nullptr;
    fdf.n = n;
    fdf.p = ParameterCount;
    fdf.params = &problem;

    // A start far off can stall on a plateau of the law, so the solver starts from a few
    // points, one estimated from the data and others spread over the sliders' ranges, and the
    // least sum of squares wins.
    const double roomGuess = *yMin - 0.1 * (*yMax - *yMin);
    auto estimate = startingPoint(t, y, roomGuess);
    if (!(estimate[Coeff] > 1e-6 && estimate[Coeff] < 1e6))
        estimate[Coeff] = 0.1;
    const ParameterRange roomRange = sliderRange(RoomTempScale);
    const double middleRoom = 0.5 * (roomRange.min + roomRange.max);
    std::vector<std::array<double, ParameterCount>> starts;
    for (const double room : {roomGuess, middleRoom}) {
        for (const double k : {estimate[Coeff], 0.05, 0.3})
            starts.push_back({variableOf(k), estimate[Start], room});
    }

    int status = GSL_FAILURE;
    double chi2 = std::numeric_limits<double>::infinity();
    std::array<double, ParameterCount> p{};
    std::size_t iterations = 0;
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const auto& start = starts[s];
        std::array<double, ParameterCount> u = start;
        gsl_vector_view u0 = gsl_vector_view_array(u.data(), ParameterCount);
        int run = gsl_multifit_nlinear_init(&u0.vector, &fdf, workspace.get());
        if (run == GSL_SUCCESS)
            run = solve(workspace.get(), options.maxIterations, problem, [&](std::size_t step) {
                // Each start has its share; within it, every step covers part of what is left.
                const double within = static_cast<double>(step) / static_cast<double>(step + 8);
                progress((static_cast<double>(s) + within) / static_cast<double>(starts.size()));
            });
        if (problem.cancelled())
            return cancelledFit(n);
        progress(static_cast<double>(s + 1) / static_cast<double>(starts.size()));
        if (run != GSL_SUCCESS) {
            if (status != GSL_SUCCESS)
                status = run;
            continue;
        }
        const auto candidate = Problem::parameters(gsl_multifit_nlinear_position(workspace.get()));
        double sum = 0;
        gsl_blas_ddot(gsl_multifit_nlinear_residual(workspace.get()),
                      gsl_multifit_nlinear_residual(workspace.get()), &sum);
        if (!std::isfinite(sum) || !std::all_of(candidate.begin(), candidate.end(),
                                                [](double v) { return std::isfinite(v); }))
            continue;
        if (status != GSL_SUCCESS || sum < chi2) {
            status = GSL_SUCCESS;
            chi2 = sum;
            p = candidate;
            iterations = gsl_multifit_nlinear_niter(workspace.get());
        }
    }

    CoolingFit fit;
    fit.points = n;
    fit.leftOut = leftOut;
    fit.firstMinute = *tMin;
    fit.lastMinute = *tMax;
    fit.status = status;
    fit.iterations = iterations;
    if (status != GSL_SUCCESS) {
        fit.error = german(notConverging);
        fit.message = notConverging;
        return fit;
    }
    // From the temperature at the reference time back to minute 0; where the reference time is
    // minute 0, T0 is that temperature itself.
    if (problem.reference != 0)
        p[Start] = p[Room] + (p[Start] - p[Room]) * std::exp(p[Coeff] * problem.reference);
    fit.coolingCoeff = p[Coeff];
    fit.startTemp = p[Start];
    fit.roomTemp = p[Room];
    fit.coolingCoeffAtBound = outside(p[Coeff], CoolingCoeffScale);
    fit.startTempAtBound = outside(p[Start], CoffeeTempScale);
    fit.roomTempAtBound = outside(p[Room], RoomTempScale);
    fit.rmsResidual = std::sqrt(chi2 / static_cast<double>(n));

    // Standard errors from the Jacobian in the parameters themselves. Where fewer than three of
    // the times differ, or fewer than three values of e^(−k·t) at the fitted k, the three
    // parameters are not determined by the points whatever the rounding makes of the
    // covariance, and there are no errors to give.
    std::array<double, ParameterCount> errors;
    errors.fill(std::numeric_limits<double>::quiet_NaN());
    const double k = p[Coeff];
    if (n == ParameterCount) {
        fit.missingErrors = MissingErrors::ThreePoints;
    } else if (!threeDifferent(n, [&t](std::size_t i) { return t[i]; })) {
        fit.missingErrors = MissingErrors::CloseTimes;
    } else if (!threeDifferent(n, [&t, k](std::size_t i) { return std::exp(-k * t[i]); })) {
        // All still cooling, yet the law cannot tell the times apart: they lie too close
        // together. Otherwise some lie where the law is at room temperature already.
        fit.missingErrors =
            std::exp(-k * *tMax) > 0 ? MissingErrors::CloseTimes : MissingErrors::Undetermined;
    } else {
        const std::unique_ptr<gsl_matrix, MatrixDeleter> j(gsl_matrix_alloc(n, ParameterCount));
        const std::unique_ptr<gsl_matrix, MatrixDeleter> covariance(
            gsl_matrix_alloc(ParameterCount, ParameterCount));
        if (j && covariance) {
            parameterJacobian(t, p, j.get());
            if (gsl_multifit_nlinear_covar(j.get(), 0.0, covariance.get()) == GSL_SUCCESS) {
                const double variance = chi2 / static_cast<double>(n - ParameterCount);
                for (std::size_t c = 0; c < ParameterCount; ++c) {
                    const double cii = gsl_matrix_get(covariance.get(), c, c);
                    if (std::isfinite(cii) && cii > 0)
                        errors[c] = std::sqrt(variance * cii);
                }
            }
        }
        if (!std::all_of(errors.begin(), errors.end(), [](double e) { return std::isfinite(e); }))
            fit.missingErrors = MissingErrors::Undetermined;
    }
    fit.coolingCoeffError = errors[Coeff];
    fit.startTempError = errors[Start];
    fit.roomTempError = errors[Room];
    progress(1);
    return fit;
}

bool CoolingFit::doubtful() const {
    const auto doubtfulValue = [](double value, double sigma) {
        return !std::isfinite(sigma) || std::fabs(sigma) >= std::fabs(value);
    };
    return doubtfulValue(coolingCoeff, coolingCoeffError) ||
           doubtfulValue(startTemp, startTempError) || doubtfulValue(roomTemp, roomTempError);
}

FitSpan defaultFitSpan(std::span<const double> minutes, std::span<const double> celsius) {
    const std::size_t count = std::min(minutes.size(), celsius.size());
    std::optional<std::size_t> highest;
    double latest = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(minutes[i]) || !std::isfinite(celsius[i]))
            continue;
        latest = std::max(latest, minutes[i]);
        if (!highest || celsius[i] > celsius[*highest] ||
            (celsius[i] == celsius[*highest] && minutes[i] < minutes[*highest]))
            highest = i;
    }
    if (!highest)
        return {};
    const FitSpan span{minutes[*highest], latest};
    std::size_t inside = 0;
    for (std::size_t i = 0; i < count && inside < ParameterCount; ++i) {
        if (std::isfinite(minutes[i]) && std::isfinite(celsius[i]) && span.contains(minutes[i]))
            ++inside;
    }
    return inside < ParameterCount ? FitSpan{} : span;
}

FitSpan defaultFitSpan(const Series& series) {
    return defaultFitSpan(series.minutes, series.celsius);
}

CoolingFit fitCooling(const Series& series, const FitOptions& options) {
    return fitCooling(series.minutes, series.celsius, options);
}

SliderFit nearestSliderPositions(const CoolingFit& fit, const SliderPositions& base) {
    const auto place = [](SliderPositions& s, const QuantityScale& q, double value) {
        s.*q.position = q.positionOf(static_cast<long double>(value) * q.boxFactor * q.boxSign);
    };
    SliderFit result;
    result.positions = base;
    place(result.positions, CoffeeTempScale, fit.startTemp);
    place(result.positions, RoomTempScale, fit.roomTemp);
    place(result.positions, CoolingCoeffScale, fit.coolingCoeff);
    const CoolingParameters p = parametersFromPositions(result.positions);
    result.startTemp = p.CoffeeTemp;
    result.roomTemp = p.RoomTemp;
    result.coolingCoeff = p.CoolingCoeff;
    return result;
}

} // namespace model::measured
