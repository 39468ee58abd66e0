// Number texts of the value and readout boxes.
//
// Both formats round on the exact decimal expansion of the value, judged on the first dropped
// digit alone (5 or more rounds the magnitude up, ties away from zero), which differs from
// printf, std::to_chars and QString::number (round half to even on the binary value).
#pragma once

#include "model/cooling.h"

#include <array>
#include <string>
#include <string_view>

namespace model {

/// General format: at most 15 significant digits, no trailing zeros, no decimal separator for
/// whole numbers, no thousands separator.
std::string formatGeneral(long double value, std::string_view decimalSeparator = ".");

/// Fixed format: rounded once to two decimals but to no more than five significant digits,
/// printed with exactly two digits after the separator (4.00, 48.52, 100.00).
std::string formatFixed2(long double value, std::string_view decimalSeparator = ".");

/// Texts of the parameter boxes Edit1 … Edit6, one for each setting of Quantities: coffee, milk
/// and room temperature, mixing time, milk share in percent, and the coefficient with its sign
/// inverted (each value times its row's box factor and sign).
std::array<std::string, ParameterCount> parameterTexts(const CoolingParameters& p,
                                                       std::string_view decimalSeparator = ".");

/// Texts of the four readout boxes Edit7 … Edit10: reading time (general format) and the three
/// readouts (fixed format).
std::array<std::string, 4> readoutTexts(double readTime, const Readouts& r,
                                        std::string_view decimalSeparator = ".");

} // namespace model
