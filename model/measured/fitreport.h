// The report shown after fitting the cooling law to a measured series: the fitted values with
// their standard errors, the root mean square of the residuals, and the values the sliders were
// set to, in German and with the decimal separator of the boxes.
#pragma once

#include "model/measured/coolingfit.h"

#include <string>
#include <string_view>

namespace model::measured {

/// The report's words: German unless the caller brings those of another language. "%n" stands
/// for the number of points, "%s" for the series' name.
struct FitReportWording {
    std::string_view heading = "Angepasst an \u201e%s\u201c (%n Messpunkte):";
    std::string_view coolingCoeff = "Abk\u00fchlungskoeffizient k";
    std::string_view startTemp = "Anfangstemperatur";
    std::string_view roomTemp = "Raumtemperatur";
    std::string_view atBound = " (am Rand des Reglerbereichs)";
    std::string_view rms = "Mittlere Abweichung (RMS): ";
    std::string_view noErrors = "Bei drei Messpunkten bleibt keine Angabe des Fehlers.";
    /// No errors with more than three points, since fewer than three times can be told apart.
    std::string_view closeTimes = "Die Messzeiten liegen zu dicht beieinander; eine Angabe des "
                                  "Fehlers ist nicht m\u00f6glich.";
    /// No errors with more than three points for another reason: the points leave the three
    /// values undetermined.
    std::string_view undetermined = "Die Messpunkte legen die drei Werte nicht eindeutig fest; "
                                    "eine Angabe des Fehlers ist nicht m\u00f6glich.";
    std::string_view setHeading = "Eingestellt (n\u00e4chste Reglerstellungen):";
    std::string_view setCoffee = "Kaffee schwarz ";
    std::string_view setRoom = "Raumtemperatur ";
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
