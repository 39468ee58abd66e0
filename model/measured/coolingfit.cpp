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

/// The bounded parameter of an unbounded solver variable, and its derivative.
struct Transform {
    ParameterRange range;

    double value(double u) const {
        // Clamped only against the last bit of rounding in min + (max − min) · 1.
        return std::clamp(range.min + (range.max - range.min) * sigmoid(u), range.min, range.max);
    }
    double derivative(double u) const {
        const double s = sigmoid(u);
        return (range.max - range.min) * s * (1 - s);
    }
    /// The solver variable of a parameter, kept a little inside the range.
    double variable(double p) const {
        const double s = std::clamp((p - range.min) / (range.max - range.min), 1e-3, 1 - 1e-3);
        return std::log(s / (1 - s));
    }
    bool atBound(double p) const {
        const double tolerance = 1e-6 * (range.max - range.min);
        return p - range.min < tolerance || range.max - p < tolerance;
    }
    static double sigmoid(double u) {
        return u >= 0 ? 1 / (1 + std::exp(-u)) : std::exp(u) / (1 + std::exp(u));
    }
};

struct Problem {
    const double* t;
    const double* y;
    std::size_t n;
    std::array<Transform, ParameterCount> transforms;

    std::array<double, ParameterCount> parameters(const gsl_vector* x) const {
        return {transforms[Coeff].value(gsl_vector_get(x, Coeff)),
                transforms[Start].value(gsl_vector_get(x, Start)),
                transforms[Room].value(gsl_vector_get(x, Room))};
    }
};

/// Residuals T(t_i) − y_i.
int residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    const auto& problem = *static_cast<const Problem*>(data);
    const auto [k, start, room] = problem.parameters(x);
    for (std::size_t i = 0; i < problem.n; ++i)
        gsl_vector_set(f, i, room + std::exp(-k * problem.t[i]) * (start - room) - problem.y[i]);
    return GSL_SUCCESS;
}

/// The Jacobian with respect to the parameters k, T0, Tr.
void parameterJacobian(const Problem& problem, const std::array<double, ParameterCount>& p,
                       gsl_matrix* j) {
    const auto [k, start, room] = p;
    for (std::size_t i = 0; i < problem.n; ++i) {
        const double t = problem.t[i];
        const double e = std::exp(-k * t);
        gsl_matrix_set(j, i, Coeff, -t * e * (start - room));
        gsl_matrix_set(j, i, Start, e);
        gsl_matrix_set(j, i, Room, 1 - e);
    }
}

/// The Jacobian with respect to the solver variables: the chain rule through the transforms.
int jacobian(const gsl_vector* x, void* data, gsl_matrix* j) {
    const auto& problem = *static_cast<const Problem*>(data);
    parameterJacobian(problem, problem.parameters(x), j);
    for (std::size_t c = 0; c < ParameterCount; ++c) {
        const double d = problem.transforms[c].derivative(gsl_vector_get(x, c));
        for (std::size_t i = 0; i < problem.n; ++i)
            gsl_matrix_set(j, i, c, gsl_matrix_get(j, i, c) * d);
    }
    return GSL_SUCCESS;
}

CoolingFit failed(Message message, std::size_t points) {
    CoolingFit fit;
    fit.error = german(message);
    fit.message = std::move(message);
    fit.points = points;
    return fit;
}

std::string number(double value) {
    return formatGeneral(static_cast<long double>(value), ",");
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
    std::vector<double> t;
    std::vector<double> y;
    const std::size_t count = std::min(minutes.size(), celsius.size());
    t.reserve(count);
    y.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::isfinite(minutes[i]) && std::isfinite(celsius[i])) {
            t.push_back(minutes[i]);
            y.push_back(celsius[i]);
        }
    }
    const std::size_t n = t.size();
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

    // The mean trend: the slope of the least-squares line through the points.
    double tMean = 0, yMean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        tMean += t[i];
        yMean += y[i];
    }
    tMean /= static_cast<double>(n);
    yMean /= static_cast<double>(n);
    double sty = 0, stt = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sty += (t[i] - tMean) * (y[i] - yMean);
        stt += (t[i] - tMean) * (t[i] - tMean);
    }
    const double slope = sty / stt;
    if (!(slope < 0))
        return failed(
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                       "Die Temperatur steigt im Mittel um %1 °C pro Minute "
                                       "(erwartet: eine abkühlende Reihe)."),
                    {decimal(formatFixed2(static_cast<long double>(slope), ","))}),
            n);

    Problem problem{t.data(),
                    y.data(),
                    n,
                    {Transform{sliderRange(CoolingCoeffScale)},
                     Transform{sliderRange(CoffeeTempScale)},
                     Transform{sliderRange(RoomTempScale)}}};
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

    // A parameter driven against the edge of its range barely moves any more (the transform is
    // flat there), so one unlucky start can end in a poor local minimum. The solver therefore
    // starts from a few points, one estimated from the data and others spread over the ranges,
    // and the least sum of squares wins.
    const double roomGuess = *yMin - 0.1 * (*yMax - *yMin);
    const auto estimate = startingPoint(t, y, roomGuess);
    const double middleRoom =
        0.5 * (problem.transforms[Room].range.min + problem.transforms[Room].range.max);
    std::vector<std::array<double, ParameterCount>> starts;
    for (const double room : {roomGuess, middleRoom}) {
        for (const double k : {estimate[Coeff], 0.05, 0.3})
            starts.push_back({k, estimate[Start], room});
    }

    int status = GSL_FAILURE;
    double chi2 = std::numeric_limits<double>::infinity();
    std::array<double, ParameterCount> p{};
    std::size_t iterations = 0;
    for (const auto& start : starts) {
        std::array<double, ParameterCount> u{};
        for (std::size_t c = 0; c < ParameterCount; ++c)
            u[c] = problem.transforms[c].variable(start[c]);
        gsl_vector_view u0 = gsl_vector_view_array(u.data(), ParameterCount);
        int info = 0;
        int run = gsl_multifit_nlinear_init(&u0.vector, &fdf, workspace.get());
        if (run == GSL_SUCCESS)
            run = gsl_multifit_nlinear_driver(options.maxIterations, 1e-10, 1e-10, 0.0, nullptr,
                                              nullptr, &info, workspace.get());
        if (run != GSL_SUCCESS) {
            if (status != GSL_SUCCESS)
                status = run;
            continue;
        }
        const auto candidate = problem.parameters(gsl_multifit_nlinear_position(workspace.get()));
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
    fit.status = status;
    fit.iterations = iterations;
    if (status != GSL_SUCCESS) {
        fit.error = german(notConverging);
        fit.message = notConverging;
        return fit;
    }
    fit.coolingCoeff = p[Coeff];
    fit.startTemp = p[Start];
    fit.roomTemp = p[Room];
    fit.coolingCoeffAtBound = problem.transforms[Coeff].atBound(p[Coeff]);
    fit.startTempAtBound = problem.transforms[Start].atBound(p[Start]);
    fit.roomTempAtBound = problem.transforms[Room].atBound(p[Room]);
    fit.rmsResidual = std::sqrt(chi2 / static_cast<double>(n));

    // Standard errors from the Jacobian in the parameters themselves.
    std::array<double, ParameterCount> errors;
    errors.fill(std::numeric_limits<double>::quiet_NaN());
    if (n > ParameterCount) {
        const std::unique_ptr<gsl_matrix, MatrixDeleter> j(gsl_matrix_alloc(n, ParameterCount));
        const std::unique_ptr<gsl_matrix, MatrixDeleter> covariance(
            gsl_matrix_alloc(ParameterCount, ParameterCount));
        if (j && covariance) {
            parameterJacobian(problem, p, j.get());
            if (gsl_multifit_nlinear_covar(j.get(), 0.0, covariance.get()) == GSL_SUCCESS) {
                const double variance = chi2 / static_cast<double>(n - ParameterCount);
                for (std::size_t c = 0; c < ParameterCount; ++c) {
                    const double cii = gsl_matrix_get(covariance.get(), c, c);
                    if (std::isfinite(cii) && cii > 0)
                        errors[c] = std::sqrt(variance * cii);
                }
            }
        }
    }
    fit.coolingCoeffError = errors[Coeff];
    fit.startTempError = errors[Start];
    fit.roomTempError = errors[Room];
    return fit;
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
