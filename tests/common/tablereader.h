// Reading tables back as a spreadsheet would: tab-separated lines and strict RFC 4180 CSV, for
// the tests of the value table and of the chart commands.
#pragma once

#include <string>
#include <vector>

namespace tablereader {

using Fields = std::vector<std::string>;
using Records = std::vector<Fields>;

/// Splits lines on lineEnd; the text must end with one. A lone CR or LF inside a line is kept.
inline std::vector<std::string> splitLines(const std::string& text, const std::string& lineEnd) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(lineEnd, start);
        if (end == std::string::npos) {
            lines.push_back("<missing line end>" + text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + lineEnd.size();
    }
    return lines;
}

inline Records parseTabSeparated(const std::string& text) {
    Records records;
    for (const std::string& line : splitLines(text, "\n")) {
        Fields fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        records.push_back(fields);
    }
    return records;
}

/// A strict RFC 4180 reader: records end in CRLF, quoted fields may hold anything with quotes
/// doubled. Throws nothing; a malformed text yields a record holding "<malformed>".
inline Records parseCsv(const std::string& text, char separator) {
    Records records;
    Fields fields;
    std::string field;
    std::size_t i = 0;
    bool fieldStarted = false;
    while (i < text.size()) {
        const char c = text[i];
        if (!fieldStarted && c == '"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return {{"<malformed: open quote>"}};
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            fieldStarted = true;
            if (i < text.size() && text[i] != separator && text[i] != '\r')
                return {{"<malformed: text after closing quote>"}};
            continue;
        }
        if (c == separator) {
            fields.push_back(field);
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (c == '\r') {
            if (i + 1 >= text.size() || text[i + 1] != '\n')
                return {{"<malformed: CR without LF>"}};
            fields.push_back(field);
            records.push_back(fields);
            fields.clear();
            field.clear();
            fieldStarted = false;
            i += 2;
        } else if (c == '\n' || c == '"') {
            return {{"<malformed: bare LF or quote>"}};
        } else {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    if (fieldStarted || !fields.empty())
        return {{"<malformed: last record without CRLF>"}};
    return records;
}

} // namespace tablereader
