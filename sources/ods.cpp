// OpenDocument spreadsheets: the tables of content.xml. A row or cell may stand for many
// (table:number-rows-repeated, table:number-columns-repeated); LibreOffice ends each table with
// empty rows and cells repeated to the sheet's end, which cost nothing here: empty cells are only
// counted, and a row is written only as often as it has something in it.
#include "sources/workbooks.h"

#include "model/measured/measurements.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace sources {

using model::measured::Message;

namespace {

// Elements are matched by namespace address, since a document may choose its prefixes freely.
constexpr QLatin1StringView TableNs("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
constexpr QLatin1StringView OfficeNs("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
constexpr QLatin1StringView TextNs("urn:oasis:names:tc:opendocument:xmlns:text:1.0");

bool is(const QXmlStreamReader& xml, QLatin1StringView ns, QStringView name) {
    return xml.name() == name && xml.namespaceUri() == ns;
}

std::size_t repeats(const QXmlStreamAttributes& attributes, QLatin1StringView name) {
    bool ok = false;
    const qulonglong count = attributes.value(TableNs, name).toULongLong(&ok);
    // A missing, unreadable or zero count means one. The cap at a quarter of the range lets two
    // such values be added without overflow; callers cap the sum again.
    if (!ok || count == 0)
        return 1;
    return static_cast<std::size_t>(
        std::min<qulonglong>(count, std::numeric_limits<std::size_t>::max() / 4));
}

/// The paragraphs of a cell up to its end, joined by spaces; annotations left out.
QString cellParagraphs(QXmlStreamReader& xml) {
    QString text;
    // The cell itself is the first level, as the reader is already past its start. The loop thus
    // ends right after consuming the cell's end, which readTable relies on.
    int depth = 1;
    int inParagraph = 0;
    int paragraphs = 0;
    while (!xml.atEnd() && depth > 0) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            if ((xml.name() == u"p" || xml.name() == u"h") && xml.namespaceUri() == TextNs)
                inParagraph = std::max(0, inParagraph - 1);
        } else if (token == QXmlStreamReader::StartElement) {
            if (is(xml, OfficeNs, u"annotation")) {
                // Consumes the annotation with its end, so depth must not be raised for it.
                xml.skipCurrentElement();
                continue;
            }
            // Counted before the namespace is checked, because the end of a foreign element lowers
            // depth too.
            ++depth;
            if (xml.namespaceUri() != TextNs)
                continue;
            if (xml.name() == u"p" || xml.name() == u"h") {
                if (paragraphs++ > 0)
                    text += u' ';
                ++inParagraph;
            } else if (xml.name() == u"s") {
                bool ok = false;
                const int count = xml.attributes().value(TextNs, "c"_L1).toInt(&ok);
                // A run of spaces is stored as one element with a count. Without a count it is one
                // space, and the limit of 1000 keeps a huge count from filling memory.
                text += QString(ok ? std::clamp(count, 0, 1000) : 1, u' ');
            } else if (xml.name() == u"tab" || xml.name() == u"line-break") {
                text += u' ';
            }
        } else if (token == QXmlStreamReader::Characters && inParagraph > 0) {
            // Text outside paragraphs, such as the indentation between elements, is left out.
            text += xml.text();
        }
    }
    return text;
}

/// The value of the cell whose start the reader is at, as text; reads to the cell's end.
std::string cellValue(QXmlStreamReader& xml) {
    // Fetched before the reader moves on: the exact value stands in the attributes, while the
    // paragraphs hold only the displayed, perhaps rounded text.
    const QXmlStreamAttributes attributes = xml.attributes();
    const QStringView type = attributes.value(OfficeNs, "value-type"_L1);
    std::optional<std::string> text;
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        bool ok = false;
        const double number = attributes.value(OfficeNs, "value"_L1).toDouble(&ok);
        if (ok)
            text = numberText(number);
    } else if (type == u"date") {
        text = isoDateTimeText(attributes.value(OfficeNs, "date-value"_L1));
    } else if (type == u"time") {
        text = isoDurationText(attributes.value(OfficeNs, "time-value"_L1));
    } else if (type == u"boolean") {
        text = attributes.value(OfficeNs, "boolean-value"_L1) == u"true" ? "WAHR" : "FALSCH";
    }
    // A typed value wins and the displayed text is skipped. Strings, and typed cells whose value
    // can't be converted, fall through to the paragraphs. Both ways leave the reader at the cell's
    // end.
    if (text) {
        xml.skipCurrentElement();
        return *text;
    }
    return cellText(cellParagraphs(xml));
}

/// The table whose start the reader is at, read to its end.
Sheet readTable(QXmlStreamReader& xml) {
    Sheet sheet;
    sheet.name = xml.attributes().value(TableNs, "name"_L1).toString();
    TableWriter table;
    std::size_t row = 0;
    bool tooLarge = false;
    std::vector<std::pair<std::size_t, std::string>> cells;
    // Looks for rows at whatever depth they come, so rows inside header or group elements are
    // found without handling those elements.
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && is(xml, TableNs, u"table"))
            break;
        if (token != QXmlStreamReader::StartElement || !is(xml, TableNs, u"table-row"))
            continue;
        const std::size_t rowRepeats = repeats(xml.attributes(), "number-rows-repeated"_L1);
        cells.clear();
        std::size_t column = 0;
        while (!xml.atEnd()) {
            const auto inner = xml.readNext();
            if (inner == QXmlStreamReader::EndElement)
                break; // the row's end: its cells are read to their ends
            if (inner != QXmlStreamReader::StartElement)
                continue;
            // A cell covered by a merged neighbour still takes up its column; skipping it would
            // shift the cells after it to the left.
            if (!is(xml, TableNs, u"table-cell") && !is(xml, TableNs, u"covered-table-cell")) {
                xml.skipCurrentElement();
                continue;
            }
            const std::size_t columnRepeats =
                repeats(xml.attributes(), "number-columns-repeated"_L1);
            const std::string text = cellValue(xml);
            if (!text.empty()) {
                // A text at column 2 repeated 3 times is stored for columns 2, 3 and 4, and column
                // moves on to 5. Empty cells only move column, so a long empty tail costs nothing.
                for (std::size_t k = 0;
                     k < columnRepeats && column + k < model::measured::MaxColumns; ++k)
                    cells.emplace_back(column + k, text);
            }
            column = std::min(column + columnRepeats, std::numeric_limits<std::size_t>::max() / 4);
        }
        // Empty rows just advance the row number. Once the table is too large, the remaining rows
        // are still parsed, so that the reader arrives at the table's end and the next table can
        // be read.
        if (cells.empty() || tooLarge) {
            row = std::min(row + rowRepeats, std::numeric_limits<std::size_t>::max() / 4);
            continue;
        }
        // However large the repeat count, the loop ends at the first put that reports a limit.
        // Within a row the cells are in ascending column order, as put needs them.
        for (std::size_t k = 0; k < rowRepeats && !tooLarge; ++k, ++row) {
            for (const auto& [at, text] : cells) {
                if (!table.put(row, at, text)) {
                    tooLarge = true;
                    break;
                }
            }
        }
    }
    // A table that is too large gives no text at all, only the error.
    if (tooLarge)
        sheet.error = sheetTooLarge();
    else
        sheet.table = table.finish();
    return sheet;
}

// Makes no copy, so the string must outlive the result; in readOds, content lives until the reader
// is done.
QByteArray view(const std::string& bytes) {
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

Workbook readOds(ZipArchive& archive) {
    Workbook workbook;
    const std::optional<std::string> content = readPart(archive, "content.xml", workbook.error);
    if (!content)
        return workbook;
    QXmlStreamReader xml(view(*content));
    while (!xml.atEnd()) {
        // readTable stops at the table's end, and the search goes on from there with the next
        // sheet.
        if (xml.readNext() == QXmlStreamReader::StartElement && is(xml, TableNs, u"table"))
            workbook.sheets.push_back(readTable(xml));
    }
    if (xml.hasError()) {
        workbook.error = xmlError("content.xml", xml);
        // Tables read before the XML broke off are dropped, so that part of a document isn't taken
        // for the whole.
        workbook.sheets.clear();
    }
    return workbook;
}

} // namespace sources
