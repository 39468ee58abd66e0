// The table of values that "Werte kopieren" and the CSV file hand to spreadsheets, and the short
// caption that goes with a copied chart.
//
// Every text in it is a box text: the parameters are formatted by parameterTexts and every row of
// readouts by readoutTexts of computeReadouts, with the decimal separator the window uses, so the
// table and the boxes can never disagree.
#pragma once

#include "model/cooling.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace model {

/// One named quantity as the window shows it: German name, box text, unit.
struct NamedValue {
    std::string name;
    std::string value;
    std::string unit;

    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

/// Rows of the table: one per position of the reading-time slider (0 … 400, 0 … 40 min).
inline constexpr int ValueTableRows = ReadTimeScale.max - ReadTimeScale.min + 1;

/// The table of values for one setting of the six model sliders.
struct ValueTable {
    /// The six model values (Edit1 … Edit6) with their names and units.
    std::array<NamedValue, 6> parameters;
    /// "Zeit [min]", "Kaffee schwarz [°C]", "sofort gemischt [°C]", "später gemischt [°C]".
    std::array<std::string, 4> columns;
    /// One row per reading-time position, in slider order: the texts of Edit7 … Edit10 with the
    /// reading-time slider at that position.
    std::vector<std::array<std::string, 4>> rows;
};

/// German names and units of the six model values, in the order of Edit1 … Edit6.
std::array<NamedValue, 6> namedParameters(const SliderPositions& positions,
                                          std::string_view decimalSeparator = ".");

/// The reading time and the three readouts (Edit7 … Edit10) with German names and units.
std::array<NamedValue, 4> namedReadouts(const SliderPositions& positions,
                                        std::string_view decimalSeparator = ".");

/// The table for the six model positions in positions; its reading-time position is ignored,
/// every position of that slider gets its own row.
ValueTable valueTable(const SliderPositions& positions, std::string_view decimalSeparator = ".");

/// Tab-separated text for the clipboard: the parameters as name, value, unit; an empty line; the
/// column header; the rows. Every line ends in "\n" (spreadsheets accept either line end when
/// they paste, and "\n" is what text editors on this platform expect).
std::string tabSeparatedText(const ValueTable& table);

/// Field separator of the CSV file: ';' when the decimal separator is a comma (as spreadsheets in
/// such locales expect), ',' otherwise.
char csvFieldSeparator(std::string_view decimalSeparator);

/// One CSV field: quoted only when it holds the field separator, a double quote, CR or LF, with
/// every double quote doubled.
std::string csvField(std::string_view text, char fieldSeparator);

/// The table as CSV in the layout of tabSeparatedText, every record ending in "\r\n". Plain
/// UTF-8 without a byte-order mark: whoever writes the file puts that in front.
std::string csvText(const ValueTable& table, char fieldSeparator);

/// Short plain text to go with a copied chart: a title line, then one line "name: value unit"
/// for each of the six model values, the reading time and the three readouts.
std::string chartCaption(const SliderPositions& positions, std::string_view decimalSeparator = ".");

} // namespace model
