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

// The reading time and the three readouts, named after the curves they are read from.
constexpr std::array<std::string_view, 4> ReadoutNames{
    "Ablesezeitpunkt",
    "Kaffee schwarz (grau)",
    "sofort gemischt (rot)",
    "sp\u00e4ter gemischt (blau)",
};
constexpr std::array<std::string_view, 4> ReadoutUnits{"min", "\u00b0C", "\u00b0C", "\u00b0C"};

constexpr std::array<std::string_view, 4> ColumnHeader{
    "Zeit [min]",
    "Kaffee schwarz [\u00b0C]",
    "sofort gemischt [\u00b0C]",
    "sp\u00e4ter gemischt [\u00b0C]",
};

constexpr std::string_view CaptionTitle = "Brauntrunk \u2013 Kaffee mit Milch";

/// The four readout box texts with the reading-time slider at position, through the same model
/// functions the window uses.
std::array<std::string, 4> readoutRow(const SliderPositions& positions,
                                      std::string_view decimalSeparator) {
    const CoolingParameters p = parametersFromPositions(positions);
    return readoutTexts(p.ReadTime, computeReadouts(p).readouts, decimalSeparator);
}

template <std::size_t N>
void appendLine(std::string& out, const std::array<std::string, N>& fields, char separator,
                std::string_view lineEnd, bool quote) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0)
            out += separator;
        out += quote ? csvField(fields[i], separator) : fields[i];
    }
    out += lineEnd;
}

std::array<std::string, 3> fieldsOf(const NamedValue& v) {
    return {v.name, v.value, v.unit};
}

/// The layout shared by the clipboard text and the CSV file.
std::string tableText(const ValueTable& table, char separator, std::string_view lineEnd,
                      bool quote) {
    std::string out;
    out.reserve(512 + table.rows.size() * 40); // a row of readouts takes about 30 bytes
    for (const NamedValue& parameter : table.parameters)
        appendLine(out, fieldsOf(parameter), separator, lineEnd, quote);
    out += lineEnd;
    appendLine(out, table.columns, separator, lineEnd, quote);
    for (const auto& row : table.rows)
        appendLine(out, row, separator, lineEnd, quote);
    return out;
}

} // namespace

std::array<NamedValue, 6> namedParameters(const SliderPositions& positions,
                                          std::string_view decimalSeparator) {
    const auto texts = parameterTexts(parametersFromPositions(positions), decimalSeparator);
    std::array<NamedValue, 6> result;
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = {std::string(ParameterNames[i]), texts[i], std::string(ParameterUnits[i])};
    return result;
}

std::array<NamedValue, 4> namedReadouts(const SliderPositions& positions,
                                        std::string_view decimalSeparator) {
    const auto texts = readoutRow(positions, decimalSeparator);
    std::array<NamedValue, 4> result;
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i] = {std::string(ReadoutNames[i]), texts[i], std::string(ReadoutUnits[i])};
    return result;
}

ValueTable valueTable(const SliderPositions& positions, std::string_view decimalSeparator) {
    ValueTable table;
    table.parameters = namedParameters(positions, decimalSeparator);
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        table.columns[i] = std::string(ColumnHeader[i]);

    table.rows.reserve(ValueTableRows);
    SliderPositions atReadTime = positions;
    for (int position = ReadTimeScale.min; position <= ReadTimeScale.max; ++position) {
        atReadTime.*ReadTimeScale.position = position;
        table.rows.push_back(readoutRow(atReadTime, decimalSeparator));
    }
    return table;
}

std::string tabSeparatedText(const ValueTable& table) {
    return tableText(table, '\t', "\n", false);
}

char csvFieldSeparator(std::string_view decimalSeparator) {
    return decimalSeparator == "," ? ';' : ',';
}

std::string csvField(std::string_view text, char fieldSeparator) {
    if (text.find_first_of(std::string{fieldSeparator, '"', '\r', '\n'}) == std::string_view::npos)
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
    return tableText(table, fieldSeparator, "\r\n", true);
}

std::string chartCaption(const SliderPositions& positions, std::string_view decimalSeparator) {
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
    for (const NamedValue& v : namedParameters(positions, decimalSeparator))
        line(v);
    for (const NamedValue& v : namedReadouts(positions, decimalSeparator))
        line(v);
    return out;
}

} // namespace model
