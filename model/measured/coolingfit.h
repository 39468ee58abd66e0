// Fitting Newton's law of cooling to a measured curve of black coffee.
//
// The model is the program's own: T(t) = Tr + e^(−k·t) · (T0 − Tr) with t in minutes from the
// start of the measurement, three parameters fitted together by least squares: the cooling
// coefficient k, the start temperature T0 (at minute 0, extrapolated if the first point is
// later) and the room temperature Tr.
//
// The fit is free: its optimum is that of the points alone, whatever the sliders can show. Only
// what the physics asks is kept, k > 0: the solver works on ln k (with a cap far beyond any cup,
// 1000 per minute, so that points too close in time for the law to tell apart do not drive k on
// without end). It does not work on T0 either,
// but on the temperature at the earliest time fitted, so that a span that starts late (the part
// after a probe's warming up, a run from minute 20 on) is as well conditioned as one from minute
// 0; T0 follows from the law. A value outside its slider's range is flagged (the slider then
// stops at the end of its range). The solver is GSL's gsl_multifit_nlinear (trust region,
// Levenberg–Marquardt); since a start far off can stall on a plateau of the law (k so large that
// every later point is at room temperature, or so small that the law is a straight line), it
// runs from six starts (k estimated from the data, 0.05 and 0.3; Tr a little below the coolest
// point and mid-range of its slider; the temperature at the earliest point) and keeps the least
// sum of squares. The standard errors come from the Jacobian with respect to k, T0 and Tr
// themselves, σ_i = sqrt(χ² / (n − 3) · C_ii) with C = (JᵀJ)⁻¹ from gsl_multifit_nlinear_covar.
//
// The residuals are evaluated in double (a logger's million points would take almost three times
// as long with the model's extended-precision law); they agree with the extended-precision law to
// about 1e-15 relative, far below any measurement.
//
// By default every point is fitted; FitOptions::span limits the fit to a time span, and
// defaultFitSpan() gives the span the window suggests: from the series' maximum on, which leaves
// out the points of a probe still warming up.
//
// GSL's default error handler aborts the program; while a fit runs, the handler is switched
// off (and restored afterwards, under a lock), and every GSL status is checked instead.
//
// A fit of a long logger series takes seconds, so it runs on a thread of its own in the window:
// FitOptions::progress tells how far it has got and FitOptions::cancel stops it within one
// evaluation of the residuals (the solver is stepped here, not by GSL's driver, so that it can
// stop between any two steps).
#pragma once

#include "model/cooling.h"
#include "model/measured/measurements.h"
#include "model/measured/messagetext.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <string>

namespace model::measured {

/// A parameter's range as a model value: that of its slider.
struct ParameterRange {
    double min = 0;
    double max = 0;
};

/// The range of the model value of a slider: positionValue of its min and max.
ParameterRange sliderRange(const QuantityScale& scale);

/// A span of time to fit, minutes, both ends included; by default every time.
struct FitSpan {
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();

    bool contains(double minutes) const { return from <= minutes && minutes <= to; }
    friend bool operator==(const FitSpan&, const FitSpan&) = default;
};

struct FitOptions {
    std::size_t maxIterations = 200;
    /// Only the points within this span are fitted.
    FitSpan span;
    /// Set (from any thread) to stop the fit as soon as it can; the fit then ends cancelled.
    const std::atomic<bool>* cancel = nullptr;
    /// Called on the fitting thread after each step of the solver with the share of the work
    /// done, from 0 to 1 (1 once the fit is complete). A rough measure: a step of each of the six
    /// starts counts more the fewer steps that start has taken.
    std::function<void(double share)> progress;
};

/// Why a fit gives no standard errors.
enum class MissingErrors {
    None,         ///< all three are given
    ThreePoints,  ///< exactly three points: no degree of freedom left
    CloseTimes,   ///< fewer than three of the times can be told apart, as numbers or by the law
    Undetermined, ///< the points do not pin down all three parameters (singular covariance)
};

/// The fitted parameters, or why there are none.
struct CoolingFit {
    /// A German sentence; empty when the fit succeeded.
    std::string error;
    /// The same as a template with its arguments (messagetext.h): german(message) == error.
    Message message;

    double coolingCoeff = 0; ///< k, 1/min
    double startTemp = 0;    ///< T0, °C at minute 0
    double roomTemp = 0;     ///< Tr, °C

    /// Standard errors of the three; NaN where there is none, missingErrors says why.
    double coolingCoeffError = 0;
    double startTempError = 0;
    double roomTempError = 0;
    MissingErrors missingErrors = MissingErrors::None;

    /// The fitted value lies outside its slider's range (sliderRange): the slider stops at the
    /// end of its range, the value itself is the fit's.
    bool coolingCoeffAtBound = false;
    bool startTempAtBound = false;
    bool roomTempAtBound = false;

    double rmsResidual = 0;     ///< root mean square of the residuals, °C
    std::size_t points = 0;     ///< points used (both numbers finite, the time within the span)
    std::size_t leftOut = 0;    ///< points with both numbers finite but outside the span
    double firstMinute = 0;     ///< the earliest time fitted, min
    double lastMinute = 0;      ///< the latest time fitted, min
    int status = 0;             ///< GSL status of the solver, GSL_SUCCESS (0) on success
    std::size_t iterations = 0; ///< solver iterations
    bool cancelled = false;     ///< stopped through FitOptions::cancel; error says so

    bool ok() const { return error.empty(); }
    /// A fit to take with care: a standard error is missing, or at least as large as the
    /// magnitude of its value.
    bool doubtful() const;
};

/// The span the window suggests for a fit: from the time of the series' highest temperature (the
/// earliest, if it is reached more than once) to its latest time, which leaves out the points
/// of a probe still warming up. Where fewer than three points lie in that span (a series that
/// rises to its end), every point: the fit then says what is wrong with the series.
FitSpan defaultFitSpan(std::span<const double> minutes, std::span<const double> celsius);
FitSpan defaultFitSpan(const Series& series);

/// Fits the cooling law to the points (minutes[i], celsius[i]) within options.span; pairs with a
/// non-finite number are left out, and a longer span's extra entries too. The order of the
/// points does not matter.
/// Times so far from minute 0 that e^(−k·t) is 0 or no number for every k of the slider (about
/// 37,000 minutes after it or 35,000 before) are refused with a message that says so.
CoolingFit fitCooling(std::span<const double> minutes, std::span<const double> celsius,
                      const FitOptions& options = {});

/// The same for a measured series.
CoolingFit fitCooling(const Series& series, const FitOptions& options = {});

/// Fitted values moved onto the sliders.
struct SliderFit {
    SliderPositions positions; ///< the base with coffeeTemp, roomTemp and coolingCoeff replaced
    double startTemp = 0;      ///< °C at positions.coffeeTemp
    double roomTemp = 0;       ///< °C at positions.roomTemp
    double coolingCoeff = 0;   ///< 1/min at positions.coolingCoeff
};

/// The nearest slider positions of the fitted start temperature, room temperature and cooling
/// coefficient (QuantityScale::positionOf), in base; the other four positions stay as they are.
SliderFit nearestSliderPositions(const CoolingFit& fit, const SliderPositions& base = {});

} // namespace model::measured
