// Fitting Newton's law of cooling to a measured curve of black coffee.
//
// The model is the program's own: T(t) = Tr + e^(−k·t) · (T0 − Tr) with t in minutes from the
// start of the measurement, three parameters fitted together by least squares: the cooling
// coefficient k, the start temperature T0 (at minute 0, extrapolated if the first point is
// later) and the room temperature Tr.
//
// The solver is GSL's gsl_multifit_nlinear (trust region, Levenberg–Marquardt). Each parameter
// stays within the range of its slider (model/cooling.h) by a transform, not by clamping: the
// solver works on an unbounded u and the parameter is lo + (hi − lo) / (1 + e^(−u)), so every
// step of the solver is a valid parameter and the least-squares optimum within the ranges is
// found, not an outside optimum cut back. A parameter that ends at the edge of its range is
// flagged. Since the transform is flat near the edges, a start that runs into one can stall in a
// poor local minimum; the solver therefore runs from six starts (k estimated from the data, 0.05
// and 0.3; Tr a little below the coolest point and mid-range; T0 the earliest point) and keeps
// the least sum of squares. The standard errors come from the Jacobian with respect to the
// parameters themselves (not u), σ_i = sqrt(χ² / (n − 3) · C_ii) with C = (JᵀJ)⁻¹ from
// gsl_multifit_nlinear_covar. The clamp in the transform only guards against the last bit of
// rounding in lo + (hi − lo) · 1.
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

struct FitOptions {
    std::size_t maxIterations = 200;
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

    /// The parameter ended at the edge of its slider's range: the data would rather have it
    /// outside, and its standard error says little.
    bool coolingCoeffAtBound = false;
    bool startTempAtBound = false;
    bool roomTempAtBound = false;

    double rmsResidual = 0;     ///< root mean square of the residuals, °C
    std::size_t points = 0;     ///< points used (both numbers finite)
    int status = 0;             ///< GSL status of the solver, GSL_SUCCESS (0) on success
    std::size_t iterations = 0; ///< solver iterations
    bool cancelled = false;     ///< stopped through FitOptions::cancel; error says so

    bool ok() const { return error.empty(); }
};

/// Fits the cooling law to the points (minutes[i], celsius[i]); pairs with a non-finite number
/// are left out, and a longer span's extra entries too. The order of the points does not matter.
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
