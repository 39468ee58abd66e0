#include "model/valuetable.h"

#include "model/numbertext.h"

#include <cstddef>

namespace model {

namespace {

// Names as the window's labels give them, units as the boxes' labels state them.
constexpr std::array<std::string_view, 6> ParameterNames{
    "Start-Temperatur Kaffee (schwarz)",
    "Milchtemperatur",
    "Raumtemperatur",
    "Zeitpunkt der Mischung",
    "Milchanteil",
    "Abk\u00fchlungskoeffizient",
};
constexpr std::array<std::string_view, 6> ParameterUnits{
    "\u00b0C", "\u00b0C", "\u00b0C", "min", "%", "1/min",
};

// The same six in the settings line, short enough for one line under a picture.
constexpr std::array<std::string_view, 6> SettingsWords{
    "Kaffee",        "Milch",       "Raumtemperatur",
    "Mischung nach", "Milchanteil", "Abk\u00fchlungskoeffizient",
};

constexpr std::string_view ReadTimeName = "Ablesezeitpunkt";
constexpr std::string_view Minutes = "min";
constexpr std::string_view Degrees = "\u00b0C";

constexpr std::string_view CaptionTitle = "Brauntrunk \u2013 Kaffee mit Milch";

/// The readout box texts at p.ReadTime.
std::array<std::string, 4> readoutRow(const CoolingParameters& p,
                                      std::string_view decimalSeparator) {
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

void appendRecord(std::string& out, const ValueRecord& record, char separator,
                  std::string_view lineEnd, bool quote) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0)
            out += separator;
        out += quote ? csvField(record[i], separator) : record[i];
    }
    out += lineEnd;
}

/// The layout shared by the clipboard text and the CSV file.
std::string recordsText(const ValueTable& table, char separator, std::string_view lineEnd,
                        bool quote) {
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

std::array<NamedValue, 6> namedParameters(const CoolingParameters& p,
                                          std::string_view decimalSeparator) {
    const auto texts = parameterTexts(p, decimalSeparator);
    std::array<NamedValue, 6> result;
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = {std::string(ParameterNames[i]), texts[i], std::string(ParameterUnits[i])};
    return result;
}

std::array<NamedValue, 6> namedParameters(const SliderPositions& positions,
                                          std::string_view decimalSeparator) {
    return namedParameters(parametersFromPositions(positions), decimalSeparator);
}

std::array<NamedValue, 4> namedReadouts(const CoolingParameters& p, const Readouts& readouts,
                                        std::string_view decimalSeparator) {
    const auto texts = readoutTexts(p.ReadTime, readouts, decimalSeparator);
    std::array<NamedValue, 4> result;
    result[0] = {std::string(ReadTimeName), texts[0], std::string(Minutes)};
    for (std::size_t i = 0; i < Curves.size(); ++i)
        result[1 + i] = {legendText(Curves[i]), texts[1 + i], std::string(Degrees)};
    return result;
}

std::array<NamedValue, 4> namedReadouts(const SliderPositions& positions,
                                        std::string_view decimalSeparator) {
    const ChartValues values = chartValues(positions);
    return namedReadouts(values.parameters, values.readouts, decimalSeparator);
}

ValueTable valueTable(const CoolingParameters& p, std::string_view decimalSeparator) {
    ValueTable table;
    table.parameters = namedParameters(p, decimalSeparator);
    table.columns[0] = headerText("Zeit", Minutes);
    for (std::size_t i = 0; i < Curves.size(); ++i)
        table.columns[1 + i] = headerText(Curves[i].name, Degrees);

    table.rows.reserve(ValueTableRows);
    CoolingParameters atReadTime = p;
    for (int position = ReadTimeScale.min; position <= ReadTimeScale.max; ++position) {
        // The reading time exactly as parametersFromPositions makes it from this position.
        atReadTime.ReadTime = positionValue(position, ReadTimeScale.divisor);
        table.rows.push_back(readoutRow(atReadTime, decimalSeparator));
    }
    return table;
}

ValueTable valueTable(const SliderPositions& positions, std::string_view decimalSeparator) {
    return valueTable(parametersFromPositions(positions), decimalSeparator);
}

std::vector<ValueRecord> valueRecords(const ValueTable& table) {
    std::vector<ValueRecord> records;
    records.reserve(1 + table.rows.size());

    ValueRecord header;
    ValueRecord constants; // the six parameter texts after the readouts of every row
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        header[i] = table.columns[i];
    for (std::size_t i = 0; i < table.parameters.size(); ++i) {
        const NamedValue& parameter = table.parameters[i];
        header[table.columns.size() + i] = headerText(parameter.name, parameter.unit);
        constants[table.columns.size() + i] = parameter.value;
    }
    records.push_back(header);

    for (const auto& row : table.rows) {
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
    return localeDecimalSeparator == "," ? SemicolonDecimalComma : CommaDecimalPoint;
}

char csvFieldSeparator(std::string_view decimalSeparator) {
    return preselectedCsvSpelling(decimalSeparator).fieldSeparator;
}

std::string csvField(std::string_view text, char fieldSeparator) {
    if (text.find_first_of(std::string{fieldSeparator, '"', '\r', '\n', ',', ';', '\t'}) ==
        std::string_view::npos)
        return std::string(text);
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

std::string csvText(const CoolingParameters& p, const CsvSpelling& spelling) {
    return csvText(valueTable(p, spelling.decimalSeparator), spelling.fieldSeparator);
}

std::string chartCaption(const CoolingParameters& p, const Readouts& readouts,
                         std::string_view decimalSeparator) {
    std::string out(CaptionTitle);
    out += '\n';
    const auto line = [&out](const NamedValue& v) {
        out += v.name;
        out += ": ";
        out += v.value;
        out += ' ';
        out += v.unit;
        out += '\n';
    };
    for (const NamedValue& v : namedParameters(p, decimalSeparator))
        line(v);
    for (const NamedValue& v : namedReadouts(p, readouts, decimalSeparator))
        line(v);
    return out;
}

std::string chartCaption(const SliderPositions& positions, std::string_view decimalSeparator) {
    const ChartValues values = chartValues(positions);
    return chartCaption(values.parameters, values.readouts, decimalSeparator);
}

std::string settingsLine(const CoolingParameters& p, std::string_view decimalSeparator) {
    const auto texts = parameterTexts(p, decimalSeparator);
    std::string out;
    const auto item = [&out](std::string_view word, std::string_view value, std::string_view unit) {
        if (!out.empty())
            out += ", ";
        out += word;
        out += ' ';
        out += value;
        out += ' ';
        out += unit;
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        item(SettingsWords[i], texts[i], ParameterUnits[i]);
    item(ReadTimeName, formatGeneral(p.ReadTime, decimalSeparator), Minutes);
    return out;
}

} // namespace model
