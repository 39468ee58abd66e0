// The report shown after fitting the cooling law to a measured series: the fitted values with
// their standard errors, the root mean square of the residuals, and the values the sliders were
// set to, in German and with the decimal separator of the boxes.
#pragma once

#include "model/measured/coolingfit.h"
#include "model/translatable.h"

#include <string>
#include <string_view>

namespace model::measured {

/// The translation context of the report's words.
inline constexpr char FitReportContext[] = "model::measured::FitReport";

/// The report's words: German unless the caller brings those of another language. "%n" stands
/// for the number of points, "%s" for the series' name. Each German word is marked for the
/// catalogue here, where it is defined.
struct FitReportWording {
    std::string_view heading =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Angepasst an „%s“ (%n Messpunkte):");
    std::string_view coolingCoeff =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Abkühlungskoeffizient k");
    std::string_view startTemp =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Anfangstemperatur");
    std::string_view roomTemp = BRAUNTRUNK_TR_NOOP("model::measured::FitReport", "Raumtemperatur");
    std::string_view atBound =
        BRAUNTRUNK_TR_NOOP("model::measured::FitReport", " (am Rand des Reglerbereichs)");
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
    &FitReportWording::heading,    &FitReportWording::coolingCoeff, &FitReportWording::startTemp,
    &FitReportWording::roomTemp,   &FitReportWording::atBound,      &FitReportWording::rms,
    &FitReportWording::noErrors,   &FitReportWording::closeTimes,   &FitReportWording::undetermined,
    &FitReportWording::setHeading, &FitReportWording::setCoffee,    &FitReportWording::setRoom,
};

/// The report of a successful fit of the series seriesName, and of the slider positions set.
/// Temperatures with one decimal, the coefficient with four, the residual with two. A standard
/// error that is not finite is shown as "–", with a remark on why (noErrors for exactly three
/// points, else the reason of fit.missingErrors); a parameter at the edge of its slider's range
/// is marked.
std::string fitReport(const CoolingFit& fit, const SliderFit& set, std::string_view seriesName,
                      std::string_view decimalSeparator, const FitReportWording& words = {});

/// value with decimals digits after the separator; "–" when it is not finite.
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);

} // namespace model::measured
