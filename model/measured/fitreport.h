// The report shown after fitting the cooling law to a measured series: the span fitted where
// points were left out, the fitted values with their standard errors, the root mean square of
// the residuals, whether the fit is doubtful, and the values the sliders were set to, in German
// and in the spelling of the value boxes: their decimal separator, and the cooling coefficient
// with the box's sign.
#pragma once

#include "model/measured/coolingfit.h"
#include "model/translatable.h"

#include <string>
#include <string_view>
#include <utility>

namespace model::measured {

/// The translation context of the report's words.
inline constexpr char FitReportContext[] = "model::measured::FitReport";

/// The report's words: German unless the caller brings those of another language. "%n" stands
/// for a number of points, "%s" for the series' name (or a parameter's), "%a" and "%b" for two
/// times, "%v" for a value with its unit. Each German word is marked for the catalogue here,
/// where it is defined.
struct FitReportWording {
    std::string_view heading =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Angepasst an „%s“ (%n Messpunkte):");
    /// Where points of the series lie outside the span fitted.
    std::string_view span =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport",
                           "Angepasst ab Minute %a bis Minute %b; %n Messpunkte außerhalb "
                           "sind ausgelassen.");
    std::string_view coolingCoeff =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Abkühlungskoeffizient");
    std::string_view startTemp =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Anfangstemperatur");
    std::string_view roomTemp = BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Raumtemperatur");
    /// After a value outside its slider's range; %v is the end the slider stops at.
    std::string_view atBound = BRAUNTRUNK_TR_NOOP(
        "model::measured::FitReport", "; der Regler steht am Ende seines Bereichs (%v)");
    /// A line for each value whose error is at least as large as the value itself.
    std::string_view doubtful =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport",
                           "Unsicher: %s – der Fehler ist so groß wie der Wert oder größer.");
    std::string_view rms =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Mittlere Abweichung (RMS): ");
    std::string_view noErrors = BRAUNTRUNK_TR_NOOP(
        "model::measured::FitReport", "Bei drei Messpunkten bleibt keine Angabe des Fehlers.");
    /// No errors with more than three points, since fewer than three times can be told apart.
    std::string_view closeTimes = BRAUNTRUNK_TR_NOOP(
        "model::measured::FitReport", "Die Messzeiten liegen zu dicht beieinander; eine Angabe des "
                                      "Fehlers ist nicht möglich.");
    /// No errors with more than three points for another reason: the points leave the three
    /// values undetermined.
    std::string_view undetermined =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport",
                           "Die Messpunkte legen die drei Werte nicht eindeutig fest; eine "
                           "Angabe des Fehlers ist nicht möglich.");
    std::string_view setHeading =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Eingestellt (nächste Reglerstellungen):");
    std::string_view setCoffee =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Kaffee schwarz ");
    std::string_view setRoom = BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Raumtemperatur ");
};

/// Every word of FitReportWording, for a caller that translates them one by one.
inline constexpr std::string_view FitReportWording::*FitReportWords[] = {
    &FitReportWording::heading,    &FitReportWording::span,         &FitReportWording::coolingCoeff,
    &FitReportWording::startTemp,  &FitReportWording::roomTemp,     &FitReportWording::atBound,
    &FitReportWording::doubtful,   &FitReportWording::rms,          &FitReportWording::noErrors,
    &FitReportWording::closeTimes, &FitReportWording::undetermined, &FitReportWording::setHeading,
    &FitReportWording::setCoffee,  &FitReportWording::setRoom,
};

/// The fit of the series seriesName without the slider positions: the heading; the span where
/// points were left out; a line for each value with its standard error, the error to two
/// significant digits and the value rounded to the error's last digit (without an error the
/// coefficient with four decimals, the temperatures with one), the coefficient with the sign of
/// its box; the residual with two decimals. A standard error that is not finite is shown as "–",
/// with a remark on why (noErrors for exactly three points, else the reason of
/// fit.missingErrors); a value outside its slider's range is marked with the end its slider
/// stops at; a value whose error is at least as large gets a line that says so.
std::string fitSummary(const CoolingFit& fit, std::string_view seriesName,
                       std::string_view decimalSeparator, const FitReportWording& words = {});

/// The report of a successful fit and of the slider positions set: fitSummary, an empty line,
/// and the values set as their boxes show them.
std::string fitReport(const CoolingFit& fit, const SliderFit& set, std::string_view seriesName,
                      std::string_view decimalSeparator, const FitReportWording& words = {});

/// value ± error as the report writes them: the error to two significant digits, the value
/// rounded to the same place; without a finite positive error, the value with
/// decimalsWithoutError decimals and "–" (a zero error as 0 with those decimals).
std::pair<std::string, std::string> valueWithError(double value, double error,
                                                   int decimalsWithoutError,
                                                   std::string_view decimalSeparator);

/// value with decimals digits after the separator; "–" when it is not finite.
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);

} // namespace model::measured
