/*
 * Turns model values into texts for people and spreadsheets: named values, a table over all
 * reading times, tab-separated or CSV text, a caption and a settings line. Slider positions are
 * first converted to parameters, so both kinds of input run through the same code. For the table,
 * valueTable() formats the numbers, valueRecords() lays names and texts out as equal-length
 * records, and recordsText() joins them with separators and line ends. Numbers become text before
 * any joining, so the decimal separator has to be chosen when the table is built; the later steps
 * only move strings. Nothing here keeps state between calls.
 */
#include "model/valuetable.h"

#include "model/numbertext.h"

#include <cstddef>

namespace model {

namespace {

constexpr std::string_view Minutes = ReadTimeScale.unit;
constexpr std::string_view Degrees = "\u00b0C"; ///< the readouts' unit

/// The readout box texts at p.ReadTime.
std::array<std::string, 4> readoutRow(const CoolingParameters& p,
                                      std::string_view decimalSeparator) {
    // The same p.ReadTime is printed and used for the computation, so a row's time and its
    // temperatures belong to the same moment.
    return readoutTexts(p.ReadTime, computeReadouts(p).readouts, decimalSeparator);
}

/// "name [unit]"
std::string headerText(std::string_view name, std::string_view unit) {
    std::string text(name);
    text += " [";
    text += unit;
    text += ']';
    return text;
}

// With quote false the texts go out as they stand, so a separator or line break inside one would
// shift the columns.
void appendRecord(std::string& out, const ValueRecord& record, char separator,
                  std::string_view lineEnd, bool quote) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        // The separator goes in front of every field but the first, so a record doesn't end in an
        // empty extra field.
        if (i > 0)
            out += separator;
        out += quote ? csvField(record[i], separator) : record[i];
    }
    out += lineEnd;
}

/// The layout shared by the clipboard text and the CSV file.
std::string recordsText(const ValueTable& table, char separator, std::string_view lineEnd,
                        bool quote) {
    // The reserve is only an estimate: 401 rows give 512 + 40100 = 40612 bytes. Longer texts make
    // the string grow without changing the result.
    std::string out;
    // A record takes about 30 bytes of readouts and 40 of parameters, some more when quoted.
    out.reserve(512 + table.rows.size() * 100);
    for (const ValueRecord& record : valueRecords(table))
        appendRecord(out, record, separator, lineEnd, quote);
    return out;
}

} // namespace

std::string legendText(const Curve& curve) {
    std::string text(curve.name);
    text += " (";
    text += curve.colour;
    text += ')';
    return text;
}

ChartValues chartValues(const SliderPositions& positions) {
    ChartValues values;
    values.parameters = parametersFromPositions(positions);
    values.readouts = computeReadouts(values.parameters).readouts;
    return values;
}

std::array<NamedValue, ParameterCount> namedParameters(const CoolingParameters& p,
                                                       std::string_view decimalSeparator,
                                                       const Wording& words) {
    // One index serves the texts, words.parameterNames and Quantities, so all three must list the
    // settings in the same order; a swapped entry would put a name to another setting's value.
    const auto texts = parameterTexts(p, decimalSeparator);
    std::array<NamedValue, ParameterCount> result;
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = {std::string(words.parameterNames[i]), texts[i],
                     std::string(Quantities[i].unit)};
    return result;
}

std::array<NamedValue, ParameterCount> namedParameters(const SliderPositions& positions,
                                                       std::string_view decimalSeparator,
                                                       const Wording& words) {
    return namedParameters(parametersFromPositions(positions), decimalSeparator, words);
}

// The readouts are taken as given, not checked against p: a caller that changes p.ReadTime has to
// compute them anew, or the temperatures stand beside the wrong time.
std::array<NamedValue, 4> namedReadouts(const CoolingParameters& p, const Readouts& readouts,
                                        std::string_view decimalSeparator, const Wording& words) {
    const auto texts = readoutTexts(p.ReadTime, readouts, decimalSeparator);
    std::array<NamedValue, 4> result;
    result[0] = {std::string(words.readTimeName), texts[0], std::string(Minutes)};
    // Text 0 is the reading time, so curve i takes text 1 + i: the black coffee text 1, the curve
    // mixed later text 3.
    for (std::size_t i = 0; i < words.curves.size(); ++i)
        result[1 + i] = {legendText(words.curves[i]), texts[1 + i], std::string(Degrees)};
    return result;
}

std::array<NamedValue, 4> namedReadouts(const SliderPositions& positions,
                                        std::string_view decimalSeparator, const Wording& words) {
    const ChartValues values = chartValues(positions);
    return namedReadouts(values.parameters, values.readouts, decimalSeparator, words);
}

ValueTable valueTable(const CoolingParameters& p, std::string_view decimalSeparator,
                      const Wording& words) {
    ValueTable table;
    table.parameters = namedParameters(p, decimalSeparator, words);
    table.columns[0] = headerText(words.time, Minutes);
    for (std::size_t i = 0; i < words.curves.size(); ++i)
        table.columns[1 + i] = headerText(words.curves[i].name, Degrees);

    table.rows.reserve(ValueTableRows);
    // Only the reading time changes in this copy; the other settings stay those of p, which is
    // what lets valueRecords() repeat one set of parameter texts in every record.
    CoolingParameters atReadTime = p;
    // Both ends are included, so positions 0 to 400 give the 401 rows reserved above.
    for (int position = ReadTimeScale.min; position <= ReadTimeScale.max; ++position) {
        // The reading time exactly as parametersFromPositions makes it from this position.
        atReadTime.ReadTime = positionValue(position, ReadTimeScale.divisor);
        table.rows.push_back(readoutRow(atReadTime, decimalSeparator));
    }
    return table;
}

ValueTable valueTable(const SliderPositions& positions, std::string_view decimalSeparator,
                      const Wording& words) {
    return valueTable(parametersFromPositions(positions), decimalSeparator, words);
}

std::vector<ValueRecord> valueRecords(const ValueTable& table) {
    std::vector<ValueRecord> records;
    records.reserve(1 + table.rows.size());

    ValueRecord header;
    ValueRecord constants; // the parameter texts after the readouts of every row
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        header[i] = table.columns[i];
    for (std::size_t i = 0; i < table.parameters.size(); ++i) {
        const NamedValue& parameter = table.parameters[i];
        // The parameters follow the four table columns: parameter 0 lands in field 4, parameter 5
        // in field 9, the last of the ten.
        header[table.columns.size() + i] = headerText(parameter.name, parameter.unit);
        constants[table.columns.size() + i] = parameter.value;
    }
    records.push_back(header);

    for (const auto& row : table.rows) {
        // Each record starts as a copy of constants, whose first four fields are still empty, and
        // the row then fills exactly those.
        ValueRecord& record = records.emplace_back(constants);
        for (std::size_t i = 0; i < row.size(); ++i)
            record[i] = row[i];
    }
    return records;
}

std::string tabSeparatedText(const ValueTable& table) {
    return recordsText(table, '\t', "\n", false);
}

CsvSpelling preselectedCsvSpelling(std::string_view localeDecimalSeparator) {
    // Only the exact text "," selects the semicolon; an empty or longer separator gets the comma
    // spelling.
    return localeDecimalSeparator == "," ? SemicolonDecimalComma : CommaDecimalPoint;
}

char csvFieldSeparator(std::string_view decimalSeparator) {
    return preselectedCsvSpelling(decimalSeparator).fieldSeparator;
}

std::string csvField(std::string_view text, char fieldSeparator) {
    // The braces build a string of these single characters; it doesn't matter that fieldSeparator
    // usually occurs twice. An empty text holds none of them and stays unquoted.
    if (text.find_first_of(std::string{fieldSeparator, '"', '\r', '\n', ',', ';', '\t'}) ==
        std::string_view::npos)
        return std::string(text);
    // Doubling keeps an inner quote from ending the field: a"b becomes "a""b".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string csvText(const ValueTable& table, char fieldSeparator) {
    return recordsText(table, fieldSeparator, "\r\n", true);
}

std::string csvText(const CoolingParameters& p, const CsvSpelling& spelling, const Wording& words) {
    // Number texts and field separator come from the same spelling, so the two can't be mixed up
    // here as they could be by a caller of the other overload.
    return csvText(valueTable(p, spelling.decimalSeparator, words), spelling.fieldSeparator);
}

std::string chartCaption(const CoolingParameters& p, const Readouts& readouts,
                         std::string_view decimalSeparator, const Wording& words) {
    std::string out(words.captionTitle);
    out += '\n';
    // Each line ends in a line feed, the last one too, so the caption can be extended without
    // checking for one.
    const auto line = [&out](const NamedValue& v) {
        out += v.name;
        out += ": ";
        out += v.value;
        out += ' ';
        out += v.unit;
        out += '\n';
    };
    for (const NamedValue& v : namedParameters(p, decimalSeparator, words))
        line(v);
    for (const NamedValue& v : namedReadouts(p, readouts, decimalSeparator, words))
        line(v);
    return out;
}

std::string chartCaption(const SliderPositions& positions, std::string_view decimalSeparator,
                         const Wording& words) {
    const ChartValues values = chartValues(positions);
    return chartCaption(values.parameters, values.readouts, decimalSeparator, words);
}

std::string settingsLine(const CoolingParameters& p, std::string_view decimalSeparator,
                         const Wording& words) {
    const auto texts = parameterTexts(p, decimalSeparator);
    std::string out;
    const auto item = [&out](std::string_view word, std::string_view value, std::string_view unit) {
        // An empty out marks the first item; since an item adds at least its two spaces, every
        // later one gets the comma.
        if (!out.empty())
            out += ", ";
        out += word;
        out += ' ';
        out += value;
        out += ' ';
        out += unit;
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        item(words.settingsWords[i], texts[i], Quantities[i].unit);
    // parameterTexts() covers just the six settings, so the reading time is formatted here, in the
    // general format that its box also uses.
    item(words.readTimeName, formatGeneral(p.ReadTime, decimalSeparator), Minutes);
    return out;
}

} // namespace model
