// The table of values that "Werte kopieren" and the CSV file hand to spreadsheets, and the texts
// that go with a chart: its caption, its legend and its settings line.
//
// Every number in them is a box text: the parameters are formatted by parameterTexts and every row
// of readouts by readoutTexts of computeReadouts, with the decimal separator the window uses (or
// the one of the chosen CSV spelling), so the table and the boxes can never disagree.
//
// Every function exists for computed values (CoolingParameters, Readouts), so that one command
// computes them once and hands them to all its texts; the overloads taking SliderPositions compute
// them on the spot.
#pragma once

#include "model/cooling.h"
#include "model/translatable.h"

#include <array>
#include <cstddef>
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

/// One curve of the chart: its name and the German name of its colour. The one source of the
/// curve names in the table's header, the readout names, the caption and the legend.
struct Curve {
    std::string_view name;
    std::string_view colour;
};

/// The catalogue's context of the curves' names and colours.
inline constexpr char CurvesContext[] = "model::Curves";

/// The three curves in the order of the readouts: black coffee, mixed at once, mixed later.
inline constexpr std::array<Curve, 3> Curves{{
    {BRAUNTRUNK_TR_NOOP("model::Curves", "Kaffee schwarz"),
     BRAUNTRUNK_TR_NOOP("model::Curves", "grau")},
    {BRAUNTRUNK_TR_NOOP("model::Curves", "sofort gemischt"),
     BRAUNTRUNK_TR_NOOP("model::Curves", "rot")},
    {BRAUNTRUNK_TR_NOOP("model::Curves", "später gemischt"),
     BRAUNTRUNK_TR_NOOP("model::Curves", "blau")},
}};

/// The legend entry of a curve: "Kaffee schwarz (grau)".
std::string legendText(const Curve& curve);

/// One word of each setting of Quantities, in their order: namesOf(&QuantityScale::name).
constexpr std::array<std::string_view, ParameterCount> namesOf(const char* QuantityScale::*word) {
    std::array<std::string_view, ParameterCount> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = Quantities[i].*word;
    return words;
}

/// The words of the table, the caption and the settings line: the window's German ones unless a
/// caller brings those of another language. Units and numbers are not words: they stay.
struct Wording {
    /// The model's settings as the window's labels name them.
    std::array<std::string_view, ParameterCount> parameterNames = namesOf(&QuantityScale::name);
    /// The same in the settings line, short enough for one line under a picture.
    std::array<std::string_view, ParameterCount> settingsWords =
        namesOf(&QuantityScale::settingsWord);
    std::string_view readTimeName = ReadTimeScale.name;
    std::string_view time =
        BRAUNTRUNK_TR_NOOP("model::Wording", "Zeit"); ///< the table's first column
    std::string_view captionTitle =
        BRAUNTRUNK_TR_NOOP("model::Wording", "Brauntrunk – Kaffee mit Milch");
    std::array<Curve, 3> curves = Curves;
};

/// The German wording, which every function below uses unless it is given another.
inline constexpr Wording GermanWording{};

/// The wording of the English window: the catalogue's (i18n/brauntrunk_en.ts) translation of each
/// word of GermanWording. The window takes its words from the catalogue; the model keeps them too
/// so that the reader of measured curves knows the program's English tables (tst_valuetable holds
/// each word to the catalogue's).
inline constexpr Wording EnglishWording{
    .parameterNames = {"Initial coffee temperature (black)", "Milk temperature", "Room temperature",
                       "Time of mixing", "Milk share", "Cooling coefficient"},
    .settingsWords = {"Coffee", "Milk", "Room temperature", "Mixed after", "Milk share",
                      "Cooling coefficient"},
    .readTimeName = "Reading time",
    .time = "Time",
    .captionTitle = "Brauntrunk \u2013 coffee with milk",
    .curves = {{{"Black coffee", "grey"}, {"Mixed at once", "red"}, {"Mixed later", "blue"}}},
};

/// Every wording the program writes its tables in, German first.
inline constexpr std::array<const Wording*, 2> ExportWordings{&GermanWording, &EnglishWording};

/// The parameters and the readouts at their reading time, computed once for one command.
struct ChartValues {
    CoolingParameters parameters;
    Readouts readouts;
};

/// parametersFromPositions and the readouts of computeReadouts.
ChartValues chartValues(const SliderPositions& positions);

/// Rows of the table: one per position of the reading-time slider (0 … 400, 0 … 40 min).
inline constexpr int ValueTableRows = ReadTimeScale.max - ReadTimeScale.min + 1;

/// Fields of every record of the table: the reading time and the three readouts, then the
/// model's settings as constant columns.
inline constexpr int ValueTableColumns = 1 + static_cast<int>(Curves.size() + ParameterCount);

/// The table of values for one setting of the model's sliders.
struct ValueTable {
    /// The model's settings (Edit1 … Edit6) with their names and units.
    std::array<NamedValue, ParameterCount> parameters;
    /// "Zeit [min]", "Kaffee schwarz [°C]", "sofort gemischt [°C]", "später gemischt [°C]".
    std::array<std::string, 4> columns;
    /// One row per reading-time position, in slider order: the texts of Edit7 … Edit10 with the
    /// reading-time slider at that position.
    std::vector<std::array<std::string, 4>> rows;
};

/// One record of the table as a spreadsheet gets it.
using ValueRecord = std::array<std::string, ValueTableColumns>;

/// German names and units of the model's settings, in the order of Edit1 … Edit6.
std::array<NamedValue, ParameterCount> namedParameters(const CoolingParameters& p,
                                                       std::string_view decimalSeparator = ".",
                                                       const Wording& words = GermanWording);
std::array<NamedValue, ParameterCount> namedParameters(const SliderPositions& positions,
                                                       std::string_view decimalSeparator = ".",
                                                       const Wording& words = GermanWording);

/// The reading time and the three readouts (Edit7 … Edit10) with German names and units; the
/// readouts are those at p.ReadTime.
std::array<NamedValue, 4> namedReadouts(const CoolingParameters& p, const Readouts& readouts,
                                        std::string_view decimalSeparator = ".",
                                        const Wording& words = GermanWording);
std::array<NamedValue, 4> namedReadouts(const SliderPositions& positions,
                                        std::string_view decimalSeparator = ".",
                                        const Wording& words = GermanWording);

/// The table for the six model values of p; p.ReadTime is ignored, every position of the
/// reading-time slider gets its own row.
ValueTable valueTable(const CoolingParameters& p, std::string_view decimalSeparator = ".",
                      const Wording& words = GermanWording);
ValueTable valueTable(const SliderPositions& positions, std::string_view decimalSeparator = ".",
                      const Wording& words = GermanWording);

/// The records a spreadsheet gets: first the header, the four column names followed by the six
/// model values' names with their units in brackets ("Milchanteil [%]"); then one record per
/// row, its four readout texts followed by the six parameter texts, the same in every record.
std::vector<ValueRecord> valueRecords(const ValueTable& table);

/// Tab-separated text for the clipboard: the records of valueRecords, one line each, without
/// quotes. Every line ends in "\n" (spreadsheets accept either line end when they paste, and
/// "\n" is what text editors on this platform expect).
std::string tabSeparatedText(const ValueTable& table);

/// How a CSV file spells its numbers: the character between fields, the decimal separator of its
/// number texts, and the name the save dialog gives the file type.
struct CsvSpelling {
    char fieldSeparator;
    std::string_view decimalSeparator;
    std::string_view name;

    friend constexpr bool operator==(const CsvSpelling&, const CsvSpelling&) = default;
};

/// The translation context of the spellings' names.
inline constexpr char CsvSpellingContext[] = "model::CsvSpelling";

/// The spelling of spreadsheets in German and other decimal-comma locales.
inline constexpr CsvSpelling SemicolonDecimalComma{
    ';', ",", BRAUNTRUNK_TR_NOOP("model::CsvSpelling", "CSV (Semikolon, Dezimalkomma)")};
/// The spelling of spreadsheets in English and other decimal-point locales.
inline constexpr CsvSpelling CommaDecimalPoint{
    ',', ".", BRAUNTRUNK_TR_NOOP("model::CsvSpelling", "CSV (Komma, Dezimalpunkt)")};
/// Both, in the order the save dialog lists them.
inline constexpr std::array<CsvSpelling, 2> CsvSpellings{SemicolonDecimalComma, CommaDecimalPoint};

/// The spelling to preselect for the locale's decimal separator: SemicolonDecimalComma for a
/// comma, CommaDecimalPoint for anything else.
CsvSpelling preselectedCsvSpelling(std::string_view localeDecimalSeparator);

/// Field separator of the CSV file for a decimal separator: that of preselectedCsvSpelling.
char csvFieldSeparator(std::string_view decimalSeparator);

/// One CSV field, with every double quote doubled and the whole field in double quotes when it
/// holds the field separator, a double quote, CR, LF, or any of the characters that a
/// spreadsheet's import splits fields on by default (',', ';' and tab, all ticked in
/// LibreOffice Calc's import dialog). A decimal comma is therefore always quoted: "36,35".
std::string csvField(std::string_view text, char fieldSeparator);

/// The records of valueRecords as CSV with fieldSeparator, every field through csvField and every
/// record ending in "\r\n". Plain UTF-8 without a byte-order mark: whoever writes the file puts
/// that in front.
std::string csvText(const ValueTable& table, char fieldSeparator);

/// The CSV text of the table for p in spelling: the number texts with its decimal separator,
/// the fields between its field separators.
std::string csvText(const CoolingParameters& p, const CsvSpelling& spelling,
                    const Wording& words = GermanWording);

/// Short plain text to go with a copied chart: a title line, then one line "name: value unit"
/// for each of the six model values, the reading time and the three readouts.
std::string chartCaption(const CoolingParameters& p, const Readouts& readouts,
                         std::string_view decimalSeparator = ".",
                         const Wording& words = GermanWording);
std::string chartCaption(const SliderPositions& positions, std::string_view decimalSeparator = ".",
                         const Wording& words = GermanWording);

/// One line naming the six settings and the reading time with their box texts and units, for a
/// saved, printed or copied picture:
/// "Kaffee 100 °C, Milch 4 °C, Raumtemperatur 22 °C, Mischung nach 5 min, Milchanteil 33,33 %,
/// Abkühlungskoeffizient -0,0939 1/min, Ablesezeitpunkt 5 min".
std::string settingsLine(const CoolingParameters& p, std::string_view decimalSeparator = ".",
                         const Wording& words = GermanWording);

} // namespace model
