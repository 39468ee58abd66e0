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
                      std::string_view unit, std::string_view separator,
                      std::string_view atBoundText) {
    std::string line(name);
    line += " = ";
    line += fixedText(value, decimals, separator);
    line += " \u00b1 ";
    line += fixedText(error, decimals, separator);
    line += ' ';
    line += unit;
    if (atBound)
        line += atBoundText;
    return line;
}

/// text with every "%s" replaced by name and every "%n" by the number.
std::string filledIn(std::string_view text, std::string_view name, std::size_t number) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'n')) {
            out += text[i + 1] == 's' ? std::string(name) : std::to_string(number);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// Why the report gives no errors: "three points" only where there are exactly three.
std::string_view missingErrorsText(const CoolingFit& fit, const FitReportWording& words) {
    if (fit.points == 3)
        return words.noErrors;
    return fit.missingErrors == MissingErrors::CloseTimes ? words.closeTimes : words.undetermined;
}

} // namespace

std::string fitReport(const CoolingFit& fit, const SliderFit& set, std::string_view seriesName,
                      std::string_view decimalSeparator, const FitReportWording& words) {
    const auto sep = decimalSeparator;
    std::string report = filledIn(words.heading, seriesName, fit.points);
    report += '\n';
    report += valueLine(words.coolingCoeff, fit.coolingCoeff, fit.coolingCoeffError,
                        fit.coolingCoeffAtBound, 4, "1/min", sep, words.atBound);
    report += '\n';
    report += valueLine(words.startTemp, fit.startTemp, fit.startTempError, fit.startTempAtBound, 1,
                        "\u00b0C", sep, words.atBound);
    report += '\n';
    report += valueLine(words.roomTemp, fit.roomTemp, fit.roomTempError, fit.roomTempAtBound, 1,
                        "\u00b0C", sep, words.atBound);
    report += '\n';
    report += words.rms;
    report += fixedText(fit.rmsResidual, 2, sep);
    report += " \u00b0C\n";
    if (!std::isfinite(fit.coolingCoeffError) || !std::isfinite(fit.startTempError) ||
        !std::isfinite(fit.roomTempError)) {
        report += missingErrorsText(fit, words);
        report += '\n';
    }
    report += '\n';
    report += words.setHeading;
    report += '\n';
    report += words.setCoffee;
    report += fixedText(set.startTemp, 0, sep);
    report += " \u00b0C, ";
    report += words.setRoom;
    report += fixedText(set.roomTemp, 0, sep);
    report += " \u00b0C, k = ";
    report += fixedText(set.coolingCoeff, 4, sep);
    report += " 1/min";
    return report;
}

} // namespace model::measured
