#include "model/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace model {

namespace {

/// The leading decimal digits of a finite, non-zero value, taken from its exact expansion.
struct DecimalDigits {
    static constexpr int Count = 20; ///< more than any format keeps plus the first dropped digit
    bool negative = false;
    int exponent = 0;                 ///< power of ten of digits[0]
    std::array<char, Count> digits{}; ///< '0' … '9'; zeros beyond the end of the expansion
};

/// How many digits after the first one a scientific printout needs to show the value exactly.
/// The value is fraction · 2^binaryExponent with a 64-bit fraction, so its lowest bit weighs
/// 2^(binaryExponent − 64) and its expansion ends at most 64 − binaryExponent places after the
/// decimal point; the leading digit stands at most at 10^(floor(binaryExponent · log10 2)).
/// An exact printout leaves the conversion nothing to round.
int exactPrecision(long double magnitude) {
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int leadingUpper =
        static_cast<int>(std::floor(static_cast<double>(binaryExponent) * 0.30103)) + 1;
    const int fractionPlaces = std::max(0, 64 - binaryExponent);
    return std::max(DecimalDigits::Count, leadingUpper + fractionPlaces + 1);
}

DecimalDigits exactDigits(long double value) {
    DecimalDigits result;
    result.negative = std::signbit(value);
    const long double magnitude = std::fabs(value);
    const int precision = exactPrecision(magnitude);

    // Sign-free text "d.ddd…e±x", independent of the C library's locale (the application sets
    // LC_NUMERIC from the user's environment, which would change printf's radix character).
    const std::size_t size = static_cast<std::size_t>(precision) + 32;
    std::array<char, 192> small{};
    std::vector<char> large;
    char* text = small.data();
    if (size > small.size()) {
        large.resize(size);
        text = large.data();
    }
    const std::to_chars_result written =
        std::to_chars(text, text + size - 1, magnitude, std::chars_format::scientific, precision);
    *written.ptr = '\0';

    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    result.digits[0] = text[0];
    const char* c = text + 1;
    while (*c != 'e' && !isDigit(*c))
        ++c; // the radix character
    for (std::size_t i = 1; i < result.digits.size(); ++i)
        result.digits[i] = *c++; // precision ≥ Count − 1 digits follow
    while (*c != 'e')
        ++c;
    result.exponent = static_cast<int>(std::strtol(c + 1, nullptr, 10));
    return result;
}

/// A rounded decimal: the digits 'digits' stand for 0.d1d2… · 10^(exponent + 1), i.e. the
/// first digit at 10^exponent. Empty digits mean zero. No trailing zeros.
struct Rounded {
    bool negative = false;
    int exponent = 0;
    std::string digits;
};

/// Keeps 'keep' leading digits; the first dropped digit alone decides: 5 or more rounds the
/// magnitude up, less truncates.
Rounded roundDigits(const DecimalDigits& d, int keep) {
    Rounded r;
    r.negative = d.negative;
    r.exponent = d.exponent;
    if (keep < 0)
        return r; // the first dropped digit is a leading zero
    if (keep == 0) {
        if (d.digits[0] >= '5') {
            r.digits = "1";
            r.exponent = d.exponent + 1;
        }
        return r;
    }
    r.digits.assign(d.digits.data(), static_cast<std::size_t>(keep));
    if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
        int i = keep - 1;
        while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
            r.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[static_cast<std::size_t>(i)];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            ++r.exponent;
        }
    }
    const auto last = r.digits.find_last_not_of('0');
    r.digits.erase(last == std::string::npos ? 0 : last + 1);
    return r;
}

std::string nonFinite(long double value) {
    if (std::isnan(value))
        return "NAN";
    return std::signbit(value) ? "-INF" : "INF";
}

/// Mantissa with one digit before the separator, then "E" and the exponent (1E15, -2.5E-7).
std::string scientific(const Rounded& r, std::string_view separator) {
    std::string text;
    if (r.negative)
        text += '-';
    text += r.digits[0];
    if (r.digits.size() > 1) {
        text += separator;
        text.append(r.digits, 1);
    }
    text += 'E';
    text += std::to_string(r.exponent);
    return text;
}

/// Plain positional notation of a non-zero rounded value with at least 'decimals' digits
/// after the separator (none at all when the value is whole and decimals is 0).
std::string positional(const Rounded& r, int decimals, std::string_view separator) {
    std::string text;
    if (r.negative)
        text += '-';
    const int count = static_cast<int>(r.digits.size());
    if (r.exponent >= 0) {
        const int integerDigits = r.exponent + 1;
        for (int i = 0; i < integerDigits; ++i)
            text += i < count ? r.digits[static_cast<std::size_t>(i)] : '0';
    } else {
        text += '0';
    }
    std::string fraction;
    for (int place = 1; place <= -r.exponent - 1 && count > 0; ++place)
        fraction += '0';
    if (count > r.exponent + 1)
        fraction.append(r.digits, static_cast<std::size_t>(std::max(0, r.exponent + 1)));
    if (static_cast<int>(fraction.size()) < decimals)
        fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
    if (!fraction.empty()) {
        text += separator;
        text += fraction;
    }
    return text;
}

constexpr int GeneralDigits = 15;
constexpr int FixedDigits = 5;
constexpr int FixedDecimals = 2;

} // namespace

std::string formatGeneral(long double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return "0";
    const Rounded r = roundDigits(exactDigits(value), GeneralDigits);
    if (r.exponent < -5 || r.exponent >= GeneralDigits)
        return scientific(r, decimalSeparator);
    return positional(r, 0, decimalSeparator);
}

std::string formatFixed2(long double value, std::string_view decimalSeparator) {
    std::string zero = "0";
    zero += decimalSeparator;
    zero += "00";
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return zero;
    const DecimalDigits d = exactDigits(value);
    // Digits from 10^exponent down to 10^−2, but no more than five.
    const int keep = std::min(FixedDigits, d.exponent + 1 + FixedDecimals);
    const Rounded r = roundDigits(d, keep);
    if (r.digits.empty())
        return zero;
    if (r.exponent >= FixedDigits) // more whole digits than significant ones
        return scientific(r, decimalSeparator);
    return positional(r, FixedDecimals, decimalSeparator);
}

std::array<std::string, ParameterCount> parameterTexts(const CoolingParameters& p,
                                                       std::string_view decimalSeparator) {
    std::array<std::string, ParameterCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QuantityScale& q = Quantities[i];
        texts[i] = formatGeneral(q.boxValueOf(p.*q.parameter), decimalSeparator);
    }
    return texts;
}

std::array<std::string, 4> readoutTexts(double readTime, const Readouts& r,
                                        std::string_view decimalSeparator) {
    return {
        formatGeneral(readTime, decimalSeparator),
        formatFixed2(r.BlackTemp, decimalSeparator),
        formatFixed2(r.MixFirstTemp, decimalSeparator),
        formatFixed2(r.CoolFirstTemp, decimalSeparator),
    };
}

} // namespace model
