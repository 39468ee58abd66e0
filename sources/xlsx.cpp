// Office Open XML workbooks (ECMA-376 SpreadsheetML): _rels/.rels names the workbook part, the
// workbook lists its sheets with relation ids, its relations file names each sheet's part, the
// shared strings and the styles. Only what a table of measurements needs is read: cell values,
// shared and inline strings (rich text runs joined, phonetic runs left out) and whether a cell's
// number format shows a date or a time.
#include "sources/workbooks.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace sources {

using model::measured::literal;
using model::measured::Message;
using model::measured::message;

// An exact lookup comes first. Only when it fails are the entry names compared one by one without
// regard to case, and the first match in the archive's order wins. A negative index afterwards
// means that neither found the part.
std::optional<std::string> readPart(ZipArchive& archive, std::string_view path, Message& error) {
    int index = archive.find(path);
    if (index < 0) {
        const QString wanted = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
        const auto& entries = archive.entries();
        for (std::size_t i = 0; i < entries.size() && index < 0; ++i) {
            if (QString::fromStdString(entries[i].name).compare(wanted, Qt::CaseInsensitive) == 0)
                index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        error =
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Im ZIP-Archiv fehlt „%1“."),
                    {literal(std::string(path))});
        return std::nullopt;
    }
    return archive.read(index, error);
}

// To be called while xml still stands at its error: line and reason come from the parser's current
// state.
Message xmlError(std::string_view path, const QXmlStreamReader& xml) {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "„%1“ im ZIP-Archiv ist beschädigt (XML, Zeile %2: %3)."),
                   {literal(std::string(path)), literal(static_cast<std::size_t>(xml.lineNumber())),
                    literal(xml.errorString().toStdString())});
}

namespace {

// The QByteArray shares the string's memory instead of copying it, so the string must outlive it
// and the parser reading from it. The callers pass strings that stay in place until their parser
// is gone.
QByteArray view(const std::string& bytes) {
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The target is already resolved by readRelations, so it can be handed to find and readPart as it
// is.
struct Relation {
    std::string type;
    std::string target; ///< the path inside the archive
};

// The slash stays at the end so that a name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a path without a folder gives an empty string.
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

/// target relative to the folder of the part whose relations name it, "/xl/…" from the root.
std::string resolve(std::string_view folder, std::string_view target) {
    // For the folder "xl/", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
    // and "../docs/a.xml" becomes "docs/a.xml".
    std::string joined = !target.empty() && target.front() == '/'
                             ? std::string(target.substr(1))
                             : std::string(folder) + std::string(target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= the text after the last slash is handled even when it is empty. The loop still ends,
    // because start is then one beyond the size.
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root is dropped, so the result has no ".." left in it.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& part : parts)
        path += (path.empty() ? "" : "/") + part;
    return path;
}

/// The relations of the part at partPath (from its _rels/<name>.rels), by id; empty if it has none.
std::map<QString, Relation> readRelations(ZipArchive& archive, std::string_view partPath) {
    std::map<QString, Relation> relations;
    // An empty partPath stands for the archive itself and gives "_rels/.rels"; "xl/workbook.xml"
    // gives "xl/_rels/workbook.xml.rels".
    const std::string folder = folderOf(partPath);
    const std::string relsPath =
        folder + "_rels/" + std::string(partPath.substr(folder.size())) + ".rels";
    // A part without relations is normal, so the message about the missing file is dropped and the
    // map stays empty.
    Message ignored;
    const std::optional<std::string> bytes = readPart(archive, relsPath, ignored);
    if (!bytes)
        return relations;
    QXmlStreamReader xml(view(*bytes));
    // atEnd is also true after a parse error, so a damaged file yields the relations read before
    // the damage.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const auto attributes = xml.attributes();
        // An external target is an address outside the archive; resolving it against the folder
        // would give a meaningless path.
        if (attributes.value("TargetMode"_L1) == u"External")
            continue;
        // If an id occurs twice, the later relation replaces the earlier one.
        relations[attributes.value("Id"_L1).toString()] =
            Relation{attributes.value("Type"_L1).toString().toStdString(),
                     resolve(folder, attributes.value("Target"_L1).toString().toStdString())};
    }
    return relations;
}

// Relation types are long URIs whose front part differs between the transitional and the strict
// form of the standard, so callers compare only the end, such as "/worksheet".
bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// What a cell's number shows.
enum class Shown { Number, DateTime, Time };

// Used only for ids that the styles do not define themselves. An id outside these ranges counts as
// a plain number, as does the 0 that toInt gives for a missing id.
Shown builtinFormat(int id) {
    if ((id >= 14 && id <= 17) || id == 22)
        return Shown::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Shown::Time;
    return Shown::Number;
}

/// A format code shows a date if it has year or day letters, a time if it has hour or second
/// letters ("m" alone is months or minutes) or an elapsed time "[h]", outside texts in quotes,
/// escaped characters and other brackets ("[Red]", "[$€-407]").
Shown customFormat(QStringView code) {
    const QString lower = code.toString().toLower();
    // These names must be caught before the scan: the letters s and d in "standard" would
    // otherwise make it a date.
    if (lower == u"general" || lower == u"standard" || lower == u"@")
        return Shown::Number;
    bool date = false;
    bool time = false;
    for (qsizetype i = 0; i < lower.size(); ++i) {
        const QChar c = lower[i];
        if (c == u'"') {
            // A quote that is not closed hides the rest of the code: i goes to the end and the
            // loop stops.
            const qsizetype end = lower.indexOf(u'"', i + 1);
            i = end < 0 ? lower.size() : end;
        } else if (c == u'[') {
            const qsizetype end = lower.indexOf(u']', i + 1);
            const QStringView inside =
                QStringView(lower).mid(i + 1, (end < 0 ? lower.size() : end) - i - 1);
            // Only one letter repeated counts, as in "[h]", "[mm]" or "[ss]". "[Red]" fails on its
            // first letter.
            if (!inside.isEmpty() &&
                (inside.front() == u'h' || inside.front() == u'm' || inside.front() == u's') &&
                inside.count(inside.front()) == inside.size())
                time = true;
            i = end < 0 ? lower.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // These three characters take the next one as a literal, a width or a filler, so it
            // must not be read as a date or time letter.
            ++i;
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    // A date wins over a time: "yyyy-mm-dd hh:mm" sets both flags and is a DateTime, "mm:ss" is a
    // Time because of its s, and "mmm" alone sets neither and stays a Number.
    return date ? Shown::DateTime : time ? Shown::Time : Shown::Number;
}

/// What each cell format (index s of a cell) shows, from xl/styles.xml.
std::vector<Shown> readStyles(const std::string& bytes) {
    std::map<int, Shown> custom;
    std::vector<Shown> formats;
    QXmlStreamReader xml(view(bytes));
    // Other parts of the styles, such as cellStyleXfs, have xf elements too. Counting them would
    // shift the indexes by which cells refer to their format.
    bool inCellFormats = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt") {
            custom[attributes.value("numFmtId"_L1).toInt()] =
                customFormat(attributes.value("formatCode"_L1));
        } else if (xml.name() == u"cellXfs") {
            inCellFormats = true;
        } else if (inCellFormats && xml.name() == u"xf") {
            // The id is looked up at once, which relies on the numFmt elements standing before
            // cellXfs, as the schema orders them. A definition in the file takes precedence over
            // the built-in meaning of the same id.
            const int id = attributes.value("numFmtId"_L1).toInt();
            const auto found = custom.find(id);
            formats.push_back(found != custom.end() ? found->second : builtinFormat(id));
        }
    }
    return formats;
}

/// Characters XML cannot hold written as "_x000D_" (ECMA-376 ST_Xstring), made characters again.
QString unescaped(QString text) {
    if (!text.contains(u"_x"))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        // The pattern is seven characters long, hence the check of i + 7 before any of them is
        // read. If the four in the middle are no hexadecimal number, ok stays false and the
        // underscore is copied like any other character.
        const ushort code =
            i + 7 <= text.size() && text[i] == u'_' && text[i + 1] == u'x' && text[i + 6] == u'_'
                ? QStringView(text).mid(i + 2, 4).toUShort(&ok, 16)
                : 0;
        if (ok) {
            out += QChar(code);
            // Six here and one from the loop step over the whole escape. What was decoded is not
            // scanned again: "_x005F_x000D_" gives an underscore followed by "x000D_", which is
            // the literal text "_x000D_".
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// The text of a shared or inline string up to the end of the element named end: its <t>
/// elements, also those of rich text runs, without phonetic runs.
QString stringItem(QXmlStreamReader& xml, QStringView end) {
    // The reader must stand on the start of the element named end. Afterwards it stands on its end
    // tag, so the caller's loop goes on with the next sibling.
    QString text;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == end)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The phonetic run has to be skipped as a whole, since it holds a t element of its own
        // that would be joined to the text.
        if (xml.name() == u"rPh")
            xml.skipCurrentElement();
        else if (xml.name() == u"t")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return unescaped(text);
}

std::optional<std::vector<std::string>> readSharedStrings(const std::string& bytes,
                                                          std::string_view path, Message& error) {
    std::vector<std::string> strings;
    QXmlStreamReader xml(view(bytes));
    while (!xml.atEnd()) {
        // Cells refer to a string by its position, so an empty si also adds an entry. Control
        // characters are replaced here once, and cellValue can return the entry unchanged.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.push_back(cellText(stringItem(xml, u"si")));
    }
    if (xml.hasError()) {
        error = xmlError(path, xml);
        return std::nullopt;
    }
    return strings;
}

/// "B3" as column 1 (0-based) and row 3 (1-based, 0 when missing); false if it is no reference.
bool cellReference(QStringView reference, std::size_t& column, std::size_t& row) {
    // The letters are digits from 1 to 26, without a zero: "AA" is 1 * 26 + 1 = 27, which is
    // column 26 counted from 0.
    std::size_t letters = 0;
    qsizetype at = 0;
    while (at < reference.size()) {
        const char16_t c = reference[at].unicode();
        if (c >= u'a' && c <= u'z')
            letters = letters * 26 + (c - u'a' + 1);
        else if (c >= u'A' && c <= u'Z')
            letters = letters * 26 + (c - u'A' + 1);
        else
            break;
        // The limit stops a long run of letters before the number can overflow.
        if (letters > 1'000'000)
            return false;
        ++at;
    }
    if (letters == 0)
        return false;
    // Both results are written before the digits are checked, so after a false they may hold part
    // of a bad reference. readWorksheet therefore sets its column again in that case.
    column = letters - 1;
    row = 0;
    for (; at < reference.size(); ++at) {
        const char16_t c = reference[at].unicode();
        // The bound is checked before the multiplication, which keeps row at about a thousand
        // million at most.
        if (c < u'0' || c > u'9' || row > 100'000'000)
            return false;
        row = row * 10 + (c - u'0');
    }
    return true;
}

// It only refers to the two vectors, which must outlive it; in readXlsx they are locals filled
// before it is made.
struct Context {
    const std::vector<std::string>& strings;
    const std::vector<Shown>& formats;
    bool date1904 = false;
};

std::string cellValue(const Context& context, QStringView type, int style, const QString& value,
                      const QString& inlineText) {
    if (type == u"inlineStr")
        return cellText(inlineText);
    if (type == u"s") {
        bool ok = false;
        const uint index = value.trimmed().toUInt(&ok);
        // An index that is no number or lies beyond the shared strings leaves the cell empty
        // instead of failing the sheet.
        return ok && index < context.strings.size() ? context.strings[index] : std::string();
    }
    if (type == u"str" || type == u"e")
        return cellText(value);
    if (type == u"b")
        return value.trimmed() == u"1" || value.trimmed() == u"true" ? "WAHR" : "FALSCH";
    if (type == u"d") {
        std::optional<std::string> stamp = isoDateTimeText(value);
        return stamp ? *stamp : cellText(value);
    }
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    // This also covers a cell with a format but no value: the empty text is no number and stays
    // empty.
    if (!ok)
        return cellText(value);
    // The style -1, given for a cell without one, and an index beyond the formats both show a
    // plain number.
    const Shown shown = style >= 0 && static_cast<std::size_t>(style) < context.formats.size()
                            ? context.formats[static_cast<std::size_t>(style)]
                            : Shown::Number;
    std::optional<std::string> text;
    if (shown == Shown::DateTime)
        text = serialDateTimeText(number, context.date1904);
    else if (shown == Shown::Time)
        text = serialTimeText(number);
    // A number with a date or time format that cannot be turned into one, such as a serial out of
    // range, is written as a plain number.
    return text ? *text : numberText(number);
}

/// The table of one worksheet part.
Sheet readWorksheet(const Context& context, const std::string& bytes, std::string_view path) {
    Sheet sheet;
    TableWriter table;
    QXmlStreamReader xml(view(bytes));
    // row is 0-based, while the file counts from 1. nextRow and nextColumn are the first positions
    // not yet passed, and output never goes back behind them.
    std::size_t row = 0;
    std::size_t nextRow = 0;
    std::size_t nextColumn = 0;
    bool inData = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData")
            inData = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"sheetData") {
            inData = true;
        } else if (inData && xml.name() == u"row") {
            bool ok = false;
            const qulonglong number = xml.attributes().value("r"_L1).toULongLong(&ok);
            // A row number that is missing, 0 or lower than expected falls back to the next row.
            // With nextRow 2, r="5" gives row 4, while r="1" gives row 2. The cap keeps a huge
            // number within range before the cast.
            row = ok && number >= 1 && number - 1 >= nextRow
                      ? static_cast<std::size_t>(std::min<qulonglong>(number - 1, MaxSheetRows))
                      : nextRow;
            nextRow = row + 1;
            nextColumn = 0;
        } else if (inData && xml.name() == u"c") {
            const auto attributes = xml.attributes();
            std::size_t column = nextColumn;
            std::size_t referencedRow = 0;
            // A missing, bad or backward reference puts the cell right after the previous one:
            // after "C3", both a cell without r and a "B3" go to column 3. The row in the
            // reference is ignored; the row element decides.
            if (!cellReference(attributes.value("r"_L1), column, referencedRow) ||
                column < nextColumn)
                column = nextColumn;
            nextColumn = column + 1;
            const QString type = attributes.value("t"_L1).toString();
            bool styled = false;
            const int style = attributes.value("s"_L1).toInt(&styled);
            QString value;
            QString inlineText;
            // This loop consumes everything up to the cell's end tag. Elements other than v and
            // is, such as a formula, are skipped whole so that their content is not taken for the
            // value.
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == u"c")
                    break;
                if (inner != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == u"v")
                    value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else if (xml.name() == u"is")
                    inlineText = stringItem(xml, u"is");
                else
                    xml.skipCurrentElement();
            }
            // A refusal ends the sheet at once, with an error and without the rows written so far.
            if (!table.put(row, column,
                           cellValue(context, type, styled ? style : -1, value, inlineText))) {
                sheet.error = sheetTooLarge();
                return sheet;
            }
        }
    }
    // The parse loop also ends on damage, so this must be checked before finish; otherwise a
    // cut-off table would pass for a complete one.
    if (xml.hasError()) {
        sheet.error = xmlError(path, xml);
        return sheet;
    }
    sheet.table = table.finish();
    return sheet;
}

} // namespace

std::string xlsxWorkbookPath(ZipArchive& archive) {
    // The relations come in the order of their ids, and the first one whose target is in the
    // archive is taken. A relation to a missing part does not prevent the usual path from being
    // tried.
    for (const auto& [id, relation] : readRelations(archive, "")) {
        if (endsWith(relation.type, "/officeDocument") && archive.find(relation.target) >= 0)
            return relation.target;
    }
    return archive.find("xl/workbook.xml") >= 0 ? "xl/workbook.xml" : std::string();
}

// Shared strings and formats must be complete before the first worksheet is read, because cells
// hold only indexes into them. Failing to read the workbook part or the shared strings fails the
// whole workbook, while a problem in one worksheet stays in that sheet's error.
Workbook readXlsx(ZipArchive& archive) {
    Workbook workbook;
    const std::string workbookPath = xlsxWorkbookPath(archive);
    if (workbookPath.empty()) {
        workbook.error =
            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Im ZIP-Archiv fehlt „%1“."),
                    {literal(std::string("xl/workbook.xml"))});
        return workbook;
    }
    const std::optional<std::string> workbookXml = readPart(archive, workbookPath, workbook.error);
    if (!workbookXml)
        return workbook;

    struct Listed {
        QString name;
        QString id;
    };
    std::vector<Listed> listed;
    bool date1904 = false;
    {
        QXmlStreamReader xml(view(*workbookXml));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto attributes = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const auto value = attributes.value("date1904"_L1);
                date1904 = value == u"1" || value == u"true";
            } else if (xml.name() == u"sheet") {
                Listed sheet{attributes.value("name"_L1).toString(), {}};
                for (const auto& attribute : attributes) {
                    // The relation id is the attribute with a namespace (usually written r:id).
                    // Any namespace is accepted, since its URI differs between the forms of the
                    // standard. Without it the id stays empty.
                    if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty())
                        sheet.id = attribute.value().toString();
                }
                listed.push_back(sheet);
            }
        }
        if (xml.hasError()) {
            workbook.error = xmlError(workbookPath, xml);
            return workbook;
        }
    }

    const std::map<QString, Relation> relations = readRelations(archive, workbookPath);
    // The usual names beside the workbook part serve when no relation names these parts.
    std::string stringsPath = folderOf(workbookPath) + "sharedStrings.xml";
    std::string stylesPath = folderOf(workbookPath) + "styles.xml";
    for (const auto& [id, relation] : relations) {
        if (endsWith(relation.type, "/sharedStrings"))
            stringsPath = relation.target;
        else if (endsWith(relation.type, "/styles"))
            stylesPath = relation.target;
    }
    std::vector<std::string> strings;
    // A workbook may have no shared strings, for example when it holds only numbers. If the part
    // exists but cannot be read, everything fails, since its text cells would come out empty.
    if (archive.find(stringsPath) >= 0) {
        const std::optional<std::string> bytes = readPart(archive, stringsPath, workbook.error);
        if (!bytes)
            return workbook;
        std::optional<std::vector<std::string>> read =
            readSharedStrings(*bytes, stringsPath, workbook.error);
        if (!read)
            return workbook;
        strings = std::move(*read);
    }
    std::vector<Shown> formats;
    if (archive.find(stylesPath) >= 0) {
        // Styles only decide how numbers are shown, so failing to read them is no error: dates
        // then appear as their serial numbers.
        Message ignored;
        if (const std::optional<std::string> bytes = readPart(archive, stylesPath, ignored))
            formats = readStyles(*bytes);
    }

    const Context context{strings, formats, date1904};
    for (const Listed& entry : listed) {
        Sheet sheet;
        const auto relation = relations.find(entry.id);
        // Entries such as chart sheets have a relation of another type. They stay in the list with
        // an error, so the sheets keep the workbook's order and number.
        if (relation == relations.end() || !endsWith(relation->second.type, "/worksheet")) {
            sheet.error = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                     "Das Tabellenblatt enthält keine Tabelle."));
        } else if (const std::optional<std::string> bytes =
                       readPart(archive, relation->second.target, sheet.error)) {
            sheet = readWorksheet(context, *bytes, relation->second.target);
        }
        // The name is set last because readWorksheet's result replaces the whole sheet; set
        // earlier, it would be lost.
        sheet.name = entry.name;
        workbook.sheets.push_back(std::move(sheet));
    }
    return workbook;
}

} // namespace sources
