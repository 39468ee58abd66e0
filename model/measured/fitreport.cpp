#include "model/measured/fitreport.h"

#include "model/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace model::measured {

std::string fixedText(double value, int decimals, std::string_view decimalSeparator) {
    if (!std::isfinite(value))
        return "\u2013";
    // std::to_chars, not printf: printf writes the C library's radix character, which the
    // application sets from the user's environment (a comma on a German system, also where the
    // program speaks English). Both round the exact binary value to the nearest, ties to even.
    decimals = std::max(decimals, 0);
    std::string text(std::size_t(decimals) + 330, '\0');
    const std::to_chars_result written = std::to_chars(text.data(), text.data() + text.size(),
                                                       value, std::chars_format::fixed, decimals);
    text.resize(std::size_t(written.ptr - text.data()));
    // A small negative value rounded to zero is shown as zero, not "-0,0".
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

namespace {

/// value with decimals digits after the separator; from 10^15 on, where whole numbers would
/// run to hundreds of digits (a start temperature extrapolated far back), in the general format
/// of the boxes ("3,9E41").
std::string numberText(double value, int decimals, std::string_view separator) {
    if (std::isfinite(value) && std::fabs(value) >= 1e15)
        return formatGeneral(static_cast<long double>(value), separator);
    return fixedText(value, decimals, separator);
}

/// value rounded to 10^(−place) and written with max(place, 0) decimals: place 2 gives
/// hundredths, place −1 tens.
std::string roundedText(double value, int place, std::string_view separator) {
    if (place >= 0 || !std::isfinite(value))
        return numberText(value, place, separator);
    const double unit = std::pow(10.0, -place);
    return numberText(std::nearbyint(value / unit) * unit, 0, separator);
}

/// A time in minutes with at most four decimals and no trailing zeros: "1", "1,5", "1,0167".
std::string minutesText(double minutes, std::string_view separator) {
    std::string text = fixedText(minutes, 4, separator);
    if (const auto point = text.find(separator);
        point != std::string::npos && std::isfinite(minutes)) {
        while (text.back() == '0')
            text.pop_back();
        if (text.size() == point + separator.size())
            text.erase(point);
    }
    return text;
}

/// text with "%" followed by one of the keys replaced by its value, in one pass: text from the
/// values is never read for keys again.
std::string filledIn(std::string_view text,
                     std::initializer_list<std::pair<char, std::string_view>> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool replaced = false;
        if (text[i] == '%' && i + 1 < text.size()) {
            for (const auto& [key, value] : values) {
                if (text[i + 1] == key) {
                    out += value;
                    ++i;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i];
    }
    return out;
}

/// Why the report gives no errors: "three points" only where there are exactly three.
std::string_view missingErrorsText(const CoolingFit& fit, const FitReportWording& words) {
    if (fit.points == 3)
        return words.noErrors;
    return fit.missingErrors == MissingErrors::CloseTimes ? words.closeTimes : words.undetermined;
}

/// One fitted value as the report shows it.
struct ValueLine {
    std::string_view name;
    const QuantityScale& scale;
    double value; ///< the model's value
    double error;
    bool outsideRange;
    int decimalsWithoutError;
};

std::string valueLine(const ValueLine& v, std::string_view separator,
                      const FitReportWording& words) {
    const double sign = v.scale.boxSign * v.scale.boxFactor;
    const auto [value, error] = valueWithError(sign * v.value, std::fabs(sign) * v.error,
                                               v.decimalsWithoutError, separator);
    std::string line(v.name);
    line += ' ';
    line += value;
    line += " \u00b1 ";
    line += error;
    line += ' ';
    line += v.scale.unit;
    if (v.outsideRange) {
        const ParameterRange range = sliderRange(v.scale);
        const double end = v.value < range.min ? range.min : range.max;
        const std::string endText =
            formatGeneral(v.scale.boxValueOf(end), separator) + ' ' + v.scale.unit;
        line += filledIn(words.atBound, {{'v', endText}});
    }
    return line;
}

} // namespace

std::pair<std::string, std::string> valueWithError(double value, double error,
                                                   int decimalsWithoutError,
                                                   std::string_view decimalSeparator) {
    if (!std::isfinite(error) || error <= 0)
        return {numberText(value, decimalsWithoutError, decimalSeparator),
                error == 0 ? fixedText(0, decimalsWithoutError, decimalSeparator)
                           : fixedText(error, 0, decimalSeparator)};
    // The place of the error's second significant digit, after the error is rounded to two
    // (0.0999 becomes 0.10, whose second digit is the hundredths).
    char buffer[32] = {};
    std::to_chars(buffer, buffer + sizeof buffer - 1, error, std::chars_format::scientific, 1);
    const char* exponent = std::strchr(buffer, 'e');
    // Beyond the fifteenth decimal no measured value has a digit to show.
    const int place = exponent ? std::min(1 - std::atoi(exponent + 1), 15) : decimalsWithoutError;
    return {roundedText(value, place, decimalSeparator),
            roundedText(error, place, decimalSeparator)};
}

std::string fitSummary(const CoolingFit& fit, std::string_view seriesName,
                       std::string_view decimalSeparator, const FitReportWording& words) {
    const auto sep = decimalSeparator;
    const std::string points = std::to_string(fit.points);
    std::string report = filledIn(words.heading, {{'s', seriesName}, {'n', points}});
    report += '\n';
    if (fit.leftOut > 0) {
        const std::string leftOut = std::to_string(fit.leftOut);
        const std::string from = minutesText(fit.firstMinute, sep);
        const std::string to = minutesText(fit.lastMinute, sep);
        report += filledIn(words.span, {{'a', from}, {'b', to}, {'n', leftOut}});
        report += '\n';
    }
    const ValueLine lines[] = {
        {words.coolingCoeff, CoolingCoeffScale, fit.coolingCoeff, fit.coolingCoeffError,
         fit.coolingCoeffAtBound, 4},
        {words.startTemp, CoffeeTempScale, fit.startTemp, fit.startTempError, fit.startTempAtBound,
         1},
        {words.roomTemp, RoomTempScale, fit.roomTemp, fit.roomTempError, fit.roomTempAtBound, 1},
    };
    for (const ValueLine& line : lines) {
        report += valueLine(line, sep, words);
        report += '\n';
    }
    report += words.rms;
    report += fixedText(fit.rmsResidual, 2, sep);
    report += " \u00b0C";
    if (!std::isfinite(fit.coolingCoeffError) || !std::isfinite(fit.startTempError) ||
        !std::isfinite(fit.roomTempError)) {
        report += '\n';
        report += missingErrorsText(fit, words);
    }
    for (const ValueLine& line : lines) {
        if (std::isfinite(line.error) && std::fabs(line.error) >= std::fabs(line.value)) {
            report += '\n';
            report += filledIn(words.doubtful, {{'s', line.name}});
        }
    }
    return report;
}

std::string fitReport(const CoolingFit& fit, const SliderFit& set, std::string_view seriesName,
                      std::string_view decimalSeparator, const FitReportWording& words) {
    const auto sep = decimalSeparator;
    std::string report = fitSummary(fit, seriesName, sep, words);
    report += "\n\n";
    report += words.setHeading;
    report += '\n';
    report += words.setCoffee;
    report += formatGeneral(CoffeeTempScale.boxValueOf(set.startTemp), sep);
    report += " \u00b0C, ";
    report += words.setRoom;
    report += formatGeneral(RoomTempScale.boxValueOf(set.roomTemp), sep);
    report += " \u00b0C, ";
    report += words.coolingCoeff;
    report += ' ';
    report += formatGeneral(CoolingCoeffScale.boxValueOf(set.coolingCoeff), sep);
    report += ' ';
    report += CoolingCoeffScale.unit;
    return report;
}

} // namespace model::measured
