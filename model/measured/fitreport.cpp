#include "model/measured/fitreport.h"

#include <cmath>
#include <cstdio>

namespace model::measured {

std::string fixedText(double value, int decimals, std::string_view decimalSeparator) {
    if (!std::isfinite(value))
        return "\u2013";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    // A small negative value rounded to zero is shown as zero, not "-0,0".
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

namespace {

std::string valueLine(std::string_view name, double value, double error, bool atBound, int decimals,
                      std::string_view unit, std::string_view separator) {
    std::string line(name);
    line += " = ";
    line += fixedText(value, decimals, separator);
    line += " \u00b1 ";
    line += fixedText(error, decimals, separator);
    line += ' ';
    line += unit;
    if (atBound)
        line += " (am Rand des Reglerbereichs)";
    return line;
}

} // namespace

std::string fitReport(const CoolingFit& fit, const SliderFit& set, std::string_view seriesName,
                      std::string_view decimalSeparator) {
    const auto sep = decimalSeparator;
    std::string report = "Angepasst an \u201e";
    report += seriesName;
    report += "\u201c (";
    report += std::to_string(fit.points);
    report += " Messpunkte):\n";
    report += valueLine("Abk\u00fchlungskoeffizient k", fit.coolingCoeff, fit.coolingCoeffError,
                        fit.coolingCoeffAtBound, 4, "1/min", sep);
    report += '\n';
    report += valueLine("Anfangstemperatur", fit.startTemp, fit.startTempError,
                        fit.startTempAtBound, 1, "\u00b0C", sep);
    report += '\n';
    report += valueLine("Raumtemperatur", fit.roomTemp, fit.roomTempError, fit.roomTempAtBound, 1,
                        "\u00b0C", sep);
    report += '\n';
    report += "Mittlere Abweichung (RMS): ";
    report += fixedText(fit.rmsResidual, 2, sep);
    report += " \u00b0C\n";
    if (!std::isfinite(fit.coolingCoeffError))
        report += "Bei drei Messpunkten bleibt keine Angabe des Fehlers.\n";
    report += "\nEingestellt (n\u00e4chste Reglerstellungen):\n";
    report += "Kaffee schwarz ";
    report += fixedText(set.startTemp, 0, sep);
    report += " \u00b0C, Raumtemperatur ";
    report += fixedText(set.roomTemp, 0, sep);
    report += " \u00b0C, k = ";
    report += fixedText(set.coolingCoeff, 4, sep);
    report += " 1/min";
    return report;
}

} // namespace model::measured
