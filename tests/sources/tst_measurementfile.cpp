// Opening the files that hold measurements: workbooks as LibreOffice saves them (.xlsx, .ods,
// .xls) give the same curves as the CSV they were made from; the awkward features of each format
// (rich text, sparse cells, date styles, the 1904 dates, repeated rows and columns, a second sheet
// holding the data) read right; phyphox's ZIP gives every data set with its own times; damaged,
// truncated, encrypted and bomb archives give a German message, never a crash.
#include "sources/measurementfile.h"
#include "sources/table.h"
#include "sources/workbooks.h"
#include "tests/measured/messagecheck.h"

#include <QFile>
#include <QTest>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Makes FileKind usable as a test data column and in QFETCH. The macro has to stand outside every
// namespace, and before the first addColumn that names the type.
Q_DECLARE_METATYPE(sources::FileKind)

namespace {

using sources::FileKind;

// The data functions call this while they build their rows, where a missing file can't be returned
// as an error. qFatal therefore ends the run, so that an unreadable fixture can't pass for an
// empty file, which is itself a test case.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(MEASUREMENT_FILES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open test data %s", qPrintable(name));
    return file.readAll();
}

// The CRC-32 that ZIP headers carry, computed bit by bit without a table. The register starts with
// all bits set and is inverted at the end, so empty data gives 0, the right value for an empty
// entry.
std::uint32_t crc32(const QByteArray& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte such as 0xff would otherwise widen to
        // 0xffffffff and disturb the upper 24 bits of the register.
        crc ^= static_cast<unsigned char>(byte);
        // 0u - (crc & 1u) is a mask: all ones when the lowest bit is set, otherwise 0. The
        // polynomial is thus applied only when a 1 is shifted out, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the lowest bytes of the value, least significant first, as ZIP wants its numbers: 20 in
// two bytes becomes 14 00 in hex. Higher bytes are dropped silently, so the value has to fit the
// width, and the width may be at most 4 because the shift works on 32 bits.
void little(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

/// A ZIP archive of uncompressed entries, written here from the format's description.
QByteArray storedZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries) {
    // The entries go straight into the archive, while their directory records collect separately,
    // because the central directory has to follow the last entry. Entries keep the order in which
    // the caller lists them.
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        // Taken before anything of this entry is appended, so that it points to the first byte of
        // the entry's local header. The directory record below stores it.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        out.append("PK\x03\x04", 4);
        little(out, 20, 2); // version needed
        little(out, 0, 2);  // flags
        little(out, 0, 2);  // stored
        little(out, 0, 4);  // time, date
        little(out, crc, 4);
        // Compressed and uncompressed size, in that order. They are equal because the data is
        // stored as it is.
        little(out, size, 4);
        little(out, size, 4);
        little(out, nameSize, 2);
        little(out, 0, 2);
        out.append(name);
        out.append(data);
        // The directory record repeats the method, checksum and sizes of the local header. The two
        // must agree, so a change to one block needs the same change in the other.
        directory.append("PK\x01\x02", 4);
        // Two version fields here, the version made by and the version needed; the local header
        // has only the second.
        little(directory, 20, 2);
        little(directory, 20, 2);
        little(directory, 0, 2);
        little(directory, 0, 2);
        little(directory, 0, 4);
        little(directory, crc, 4);
        little(directory, size, 4);
        little(directory, size, 4);
        little(directory, nameSize, 2);
        little(directory, 0, 2); // extra
        little(directory, 0, 2); // comment
        little(directory, 0, 2); // disk
        little(directory, 0, 2); // internal attributes
        little(directory, 0, 4); // external attributes
        little(directory, offset, 4);
        directory.append(name);
    }
    // Has to be read before the directory is appended; afterwards it would give the directory's
    // end instead of its start.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.append(directory);
    out.append("PK\x05\x06", 4);
    // Four zero bytes fill two fields of two bytes: the number of this disk and that of the disk
    // where the directory starts.
    little(out, 0, 4);
    // The count fields have 16 bits, so the count is capped at 65535 instead of wrapping round to
    // a small number. It is written twice, for this disk and for the whole archive.
    const auto count = static_cast<std::uint32_t>(std::min<std::size_t>(entries.size(), 0xffff));
    little(out, count, 2);
    little(out, count, 2);
    little(out, static_cast<std::uint32_t>(directory.size()), 4);
    little(out, directoryOffset, 4);
    // The length of the archive comment. With no entries at all, the end record makes up the whole
    // archive: 4+4+2+2+4+4+2 = 22 bytes.
    little(out, 0, 2);
    return out;
}

// Declares the prefixes that the table snippets in the tests use. Without the declarations a
// namespace-aware XML parser rejects the document.
const QByteArray OdsNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"";

/// An .ods archive whose spreadsheet holds the given tables (XML of table:table elements).
QByteArray odsOf(const QByteArray& tables) {
    const QByteArray content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content " + OdsNamespaces +
        "><office:body><office:spreadsheet>" + tables +
        "</office:spreadsheet></office:body></office:document-content>";
    // The OpenDocument format wants mimetype as the first entry and uncompressed. storedZip
    // fulfils both, as long as this entry stays at the front of the list.
    return storedZip(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}});
}

/// An .ods archive whose one table "T" holds the given rows (XML of table:table-row elements).
QByteArray odsWith(const QByteArray& rows) {
    // The fixed name T turns up again in the expected message „Tabellenblatt „T““, so renaming it
    // breaks that check.
    return odsOf("<table:table table:name=\"T\">" + rows + "</table:table>");
}

/// An .xlsx archive of one sheet "S" with the given rows (XML of row elements), its part named
/// from the archive's root.
QByteArray xlsxWith(const QByteArray& rows) {
    // The sheet is found in two steps: r:id in the workbook leads to the relationship with the
    // same Id, and its Target names the part. The leading slash makes the target count from the
    // archive's root; the row "xlsx sheet missing" covers a relative one.
    return storedZip(
        {{"xl/workbook.xml",
          "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/"
          "2006/relationships/worksheet\" Target=\"/xl/s.xml\"/></Relationships>"},
         {"xl/s.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
}

// A refused file must leave no series behind, and its translatable message, once filled in, must
// match the plain error text. A failing check returns from this helper only: the calling test is
// marked as failed but runs on.
void checkMessage(const model::measured::ReadResult& result) {
    QVERIFY(!result.ok());
    QVERIFY(result.series.empty());
    QCOMPARE(messagecheck::flaw(result.message), QString());
    QCOMPARE(messagecheck::filled(result.message), QString::fromStdString(result.error));
}

// Each note exists twice, as plain text and as a message, matched by index. The sizes are compared
// first because a mismatch returns here, before the loop could read past the end of noteMessages.
void checkNotes(const model::measured::ReadResult& result) {
    QCOMPARE(result.notes.size(), result.noteMessages.size());
    for (std::size_t i = 0; i < result.notes.size(); ++i) {
        QCOMPARE(messagecheck::flaw(result.noteMessages[i]), QString());
        QCOMPARE(messagecheck::filled(result.noteMessages[i]),
                 QString::fromStdString(result.notes[i]));
    }
}

} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase before the others. A
// slot with the suffix _data fills the table for the slot of the same name, which then runs once
// for each row and fetches the columns by name.
class TestMeasurementFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void recognisesFilesByContent_data();
    void recognisesFilesByContent();
    void readsFiles_data();
    void readsFiles();
    void writesCellsAsTableText_data();
    void writesCellsAsTableText();
    void repeatsToTheSheetsEndCostNothing();
    void choosesTheSheet();
    void appliesTheOptionsToTheSheet();
    void readsPhyphoxDataSetsEachWithItsTimes();
    void leavesOutADataSetThatDoesNotRead();
    void refusesWithAMessage_data();
    void refusesWithAMessage();
    void convertsSpreadsheetValues_data();
    void convertsSpreadsheetValues();
};

// Runs once before the tests, so the path is set before the first .xls file is read.
void TestMeasurementFile::initTestCase() {
    // The .xls files are read by the reader of the build folder, in its own process.
    sources::setXlsReaderPath(QStringLiteral(BRAUNTRUNK_XLS_READER));
}

// The reader gets bytes alone and no file name, so the content has to decide the kind.
void TestMeasurementFile::recognisesFilesByContent_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<FileKind>("kind");
    QTest::newRow("xlsx by LibreOffice") << fixture("libreoffice_quelle.xlsx") << FileKind::Xlsx;
    QTest::newRow("xlsx by hand") << fixture("reichtext_lueckenhaft.xlsx") << FileKind::Xlsx;
    QTest::newRow("ods by LibreOffice") << fixture("libreoffice_quelle.ods") << FileKind::Ods;
    QTest::newRow("ods by hand") << fixture("wiederholt.ods") << FileKind::Ods;
    QTest::newRow("xls") << fixture("libreoffice_quelle.xls") << FileKind::Xls;
    QTest::newRow("phyphox") << fixture("phyphox.zip") << FileKind::Zip;
    // A cut archive must still count as a ZIP; only then does the user get the message about a
    // damaged archive instead of one about unreadable text.
    QTest::newRow("damaged zip") << fixture("abgeschnitten.zip") << FileKind::Zip;
    QTest::newRow("other zip") << storedZip({{"word/document.xml", "<w/>"}}) << FileKind::Zip;
    QTest::newRow("csv") << fixture("libreoffice_quelle.csv") << FileKind::Text;
    // The letters PK alone don't make an archive: a CSV whose first header is PK has to stay text.
    QTest::newRow("csv named PK") << QByteArray("PK;T\n0;80\n") << FileKind::Text;
    QTest::newRow("empty") << QByteArray() << FileKind::Text;
}

void TestMeasurementFile::recognisesFilesByContent() {
    QFETCH(QByteArray, bytes);
    QFETCH(FileKind, kind);
    QCOMPARE(sources::fileKind(bytes), kind);
    // The full reading has to report the same kind, even for rows where it ends in an error, such
    // as the damaged ZIP.
    QCOMPARE(sources::readMeasurementFile(bytes).kind, kind);
}

// The sheet column is the zero-based index of the sheet that was read, or -1 where no single sheet
// was: for plain text and for a ZIP read whole. The two points pin down the start of the first
// series and the end of the last one.
void TestMeasurementFile::readsFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QPointF>("firstPoint"); // of the first series: minutes, °C
    QTest::addColumn<QPointF>("lastPoint");  // of the last series

    const QStringList cups{"Becher A", "Becher B"};
    // LibreOffice names the only sheet after the CSV it was opened from.
    const QStringList libreOffice{"libreoffice_quelle"};
    QTest::newRow("csv") << fixture("libreoffice_quelle.csv") << QStringList() << -1 << cups
                         << QPointF(0, 85.2) << QPointF(3, 73.9);
    QTest::newRow("xlsx") << fixture("libreoffice_quelle.xlsx") << libreOffice << 0 << cups
                          << QPointF(0, 85.2) << QPointF(3, 73.9);
    QTest::newRow("ods") << fixture("libreoffice_quelle.ods") << libreOffice << 0 << cups
                         << QPointF(0, 85.2) << QPointF(3, 73.9);
    QTest::newRow("xls") << fixture("libreoffice_quelle.xls") << libreOffice << 0 << cups
                         << QPointF(0, 85.2) << QPointF(3, 73.9);
    // Date-time cells become stamps the reader reads as the time since the first.
    for (const char* name : {"libreoffice_zeitstempel.xlsx", "libreoffice_zeitstempel.ods",
                             "libreoffice_zeitstempel.xls"})
        QTest::newRow(name) << fixture(name) << QStringList{"libreoffice_zeitstempel"} << 0
                            << QStringList{"Temperatur"} << QPointF(0, 85.2) << QPointF(1, 83);
    // The header "Zeit (s)" in two rich text runs and a phonetic run: seconds, not minutes.
    QTest::newRow("rich text, sparse, second sheet")
        << fixture("reichtext_lueckenhaft.xlsx") << QStringList{"Notizen", "Messung"} << 1
        << QStringList{"Becher"} << QPointF(0, 85.5) << QPointF(2, 77.5);
    // The last row of the sheet holds 180 s, 74.5 and 74. Becher B is the last series, so its last
    // point is 180 / 60 = 3 minutes and 74 °C.
    QTest::newRow("ods repeats") << fixture("wiederholt.ods") << QStringList{"Messung", "Zeiten"}
                                 << 0 << QStringList{"Becher  A", "Becher B"} << QPointF(0, 90.5)
                                 << QPointF(3, 74.0);
    // Both data sets have a column called Temperature. The second series carries the name of its
    // data set in front, which keeps the two apart.
    QTest::newRow("phyphox") << fixture("phyphox.zip") << QStringList{"Temperature", "Raw data"}
                             << -1 << QStringList{"Temperature", "Raw data: Temperature"}
                             << QPointF(0, 90) << QPointF(10, 65);
}

void TestMeasurementFile::readsFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, sheets);
    QFETCH(int, sheet);
    QFETCH(QStringList, names);
    QFETCH(QPointF, firstPoint);
    QFETCH(QPointF, lastPoint);

    const sources::MeasurementFile file = sources::readMeasurementFile(bytes);
    // Stops here with the reader's own message, before a failed result is searched for series.
    QVERIFY2(file.result.ok(), file.result.error.c_str());
    QCOMPARE(file.sheets, sheets);
    QCOMPARE(file.sheet, sheet);
    QStringList read;
    for (const auto& series : file.result.series) {
        read << QString::fromStdString(series.name);
        // The label is the translatable form of the name; its German text has to give the same
        // words.
        QCOMPARE(QString::fromStdString(model::measured::german(series.label)), read.back());
        QCOMPARE(series.minutes.size(), series.celsius.size());
    }
    // Each data row expects at least one series, so this comparison also keeps front() and back()
    // below from touching an empty list.
    QCOMPARE(read, names);
    const auto& first = file.result.series.front();
    const auto& last = file.result.series.back();
    QCOMPARE(first.minutes.front(), firstPoint.x());
    QCOMPARE(first.celsius.front(), firstPoint.y());
    QCOMPARE(last.minutes.back(), lastPoint.x());
    QCOMPARE(last.celsius.back(), lastPoint.y());
    checkNotes(file.result);

    // The table text reads again to the same series (a ZIP read whole has no single table).
    if (!file.tableText.empty()) {
        model::measured::ReadOptions options;
        // Sheets are turned into tab-separated text, so the second reading is told so. A CSV is
        // read again with default options, as it was the first time.
        if (file.kind != FileKind::Text && file.kind != FileKind::Zip)
            options.fieldSeparator = model::measured::FieldSeparator::Tab;
        const auto again = model::measured::readMeasurements(file.tableText, options);
        // Checked before back() is called on the second result, which could otherwise be empty.
        QCOMPARE(again.series.size(), file.result.series.size());
        QCOMPARE(again.series.back().celsius, last.celsius);
        QCOMPARE(again.series.back().minutes, last.minutes);
    } else {
        // Only a ZIP read whole may come without table text; for any other kind an empty text is a
        // failure.
        QCOMPARE(file.kind, FileKind::Zip);
    }
}

void TestMeasurementFile::writesCellsAsTableText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("line"); // 1-based: the sheet's row
    QTest::addColumn<QString>("text");

    // Date-time cells as stamps the text reader reads, in the 1900 system (LibreOffice) …
    QTest::newRow("xlsx date style")
        << fixture("libreoffice_zeitstempel.xlsx") << 0 << 2 << "2022-12-15 13:38:19\t85.2";
    // 60 seconds after the 13:38:19 of row 2, which is why readsFiles expects the last point of
    // this file at minute 1.
    QTest::newRow("xlsx date style, last")
        << fixture("libreoffice_zeitstempel.xlsx") << 0 << 4 << "2022-12-15 13:39:19\t83";
    QTest::newRow("ods date") << fixture("libreoffice_zeitstempel.ods") << 0 << 3
                              << "2022-12-15 13:38:49\t84.1";
    QTest::newRow("xls date") << fixture("libreoffice_zeitstempel.xls") << 0 << 3
                              << "2022-12-15 13:38:49\t84.1";
    // … and the 1904 system, with milliseconds; a time style; letters in quotes and brackets are
    // no date.
    QTest::newRow("xlsx 1904") << fixture("datum_1904.xlsx") << 0 << 2
                               << "2022-12-15 13:38:19.250\t13:38:19.250\t1.5\t80";
    // One minute after row 2, in the stamp and in the time of day alike, while 1.5 stays a plain
    // number.
    QTest::newRow("xlsx 1904, last")
        << fixture("datum_1904.xlsx") << 0 << 4 << "2022-12-15 13:39:19.250\t13:39:19.250\t1.5\t78";
    // Hours of a duration run on past 24: 26:05:03 must not become 02:05:03 or turn into a date.
    QTest::newRow("ods date and duration")
        << fixture("wiederholt.ods") << 1 << 2 << "2022-12-15 13:38:19.250\t26:05:03";
    // Inline strings with rich text runs; a missing row is an empty line.
    QTest::newRow("inline rich text")
        << fixture("reichtext_lueckenhaft.xlsx") << 0 << 3 << "Klasse 8b";
    // "_x000D_" is a carriage return (a space in the table), "_x005F_" the underscore itself.
    QTest::newRow("escaped characters")
        << fixture("reichtext_lueckenhaft.xlsx") << 0 << 4 << "Zeile Ende _x0041_";
    // The empty line keeps line numbers equal to row numbers; without it, each later row would
    // move up by one.
    QTest::newRow("missing row") << fixture("reichtext_lueckenhaft.xlsx") << 0 << 2 << "";
    // Shared strings: rich text runs joined, the phonetic run left out; a skipped column is an
    // empty field.
    QTest::newRow("shared strings, sparse")
        << fixture("reichtext_lueckenhaft.xlsx") << 1 << 1 << "Zeit (s)\t\tBecher (°C)";
    // The middle field holds a single space and is kept as such, unlike the empty field in the
    // formula row.
    QTest::newRow("cells without reference")
        << fixture("reichtext_lueckenhaft.xlsx") << 1 << 5 << "60\t \t81.125";
    // A formula cell gives its result, here 79, not the text of the formula.
    QTest::newRow("formula") << fixture("reichtext_lueckenhaft.xlsx") << 1 << 6 << "90\t\t79";
    // Spaces as text:s, the annotation left out, a cell repeated into two columns.
    QTest::newRow("ods header") << fixture("wiederholt.ods") << 0 << 1
                                << "Zeit (s)\tBecher  A (°C)\tBecher B (°C)";
    // ISO dates, booleans, errors, formula strings (a tab in them a space), a number with exponent.
    QTest::newRow("xlsx cell types")
        << xlsxWith("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2022-12-15T13:38:19.25</v></c>"
                    "<c r=\"B1\" t=\"b\"><v>1</v></c><c r=\"C1\" t=\"e\"><v>#DIV/0!</v></c>"
                    "<c r=\"D1\" t=\"str\"><v>a\tb</v></c><c r=\"E1\"><v>1.5E-3</v></c></row>")
        << 0 << 1 << "2022-12-15 13:38:19.250\tWAHR\t#DIV/0!\ta b\t0.0015";
    // Row 5 of the sheet, after the header, two empty rows and the row for 0 s. Both columns show
    // 84.25.
    QTest::newRow("ods repeated cell") << fixture("wiederholt.ods") << 0 << 5 << "60\t84.25\t84.25";
}

void TestMeasurementFile::writesCellsAsTableText() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, sheet);
    QFETCH(int, line);
    QFETCH(QString, text);
    // Whether the reading succeeded is deliberately left open here: the sheet "Notizen" gives no
    // series, yet its table text must still be filled in.
    const sources::MeasurementFile file = sources::readMeasurementFile(bytes, {}, sheet);
    QCOMPARE(file.sheet, sheet);
    const QStringList lines = QString::fromStdString(file.tableText).split(u'\n');
    // The comparison is strict because each row ends with a line break, so the split gives one
    // extra empty piece: seven rows make eight pieces. It also keeps the index below within the
    // list.
    QVERIFY2(lines.size() > line, qPrintable(QString::fromStdString(file.tableText)));
    QCOMPARE(lines[line - 1], text);
}

void TestMeasurementFile::repeatsToTheSheetsEndCostNothing() {
    // Every row padded to column 16384 and an empty row repeated to row 1048576: only the cells
    // with something in them become text.
    const sources::MeasurementFile file =
        sources::readMeasurementFile(fixture("wiederholt.ods"), {}, 0);
    QVERIFY2(file.result.ok(), file.result.error.c_str());
    // The two empty rows between header and data stay as empty lines, since they hold the row
    // numbers in place. The empty rows after the last data row and the padding columns leave no
    // trace.
    QCOMPARE(file.tableText,
             std::string("Zeit (s)\tBecher  A (°C)\tBecher B (°C)\n\n\n"
                         "0\t90.5\t90.5\n60\t84.25\t84.25\n120\t79\t78.5\n180\t74.5\t74\n"));

    // A row with something in it repeated beyond the sheet's last row is refused, not written out.
    const QByteArray endless =
        odsWith("<table:table-row table:number-rows-repeated=\"4000000000\">"
                "<table:table-cell office:value-type=\"float\" office:value=\"1\" "
                "table:number-columns-repeated=\"1000000\"/></table:table-row>");
    // Written out, this would be 4,000,000,000 rows of 1,000,000 cells. The row count also exceeds
    // a signed 32-bit number, so it must not wrap round to something harmless.
    const sources::MeasurementFile refused = sources::readMeasurementFile(endless);
    checkMessage(refused.result);
    QVERIFY2(refused.result.error.starts_with("Tabellenblatt „T“: Die Tabelle ist zu groß"),
             refused.result.error.c_str());
}

void TestMeasurementFile::choosesTheSheet() {
    const QByteArray bytes = fixture("reichtext_lueckenhaft.xlsx");
    // Without a choice the first sheet that reads, named in a note.
    const sources::MeasurementFile chosen = sources::readMeasurementFile(bytes);
    // Sheet 0, "Notizen", holds only text and is passed over.
    QCOMPARE(chosen.sheet, 1);
    QVERIFY(!chosen.result.notes.empty());
    QCOMPARE(chosen.result.notes.back(), std::string("Gelesen wurde das Tabellenblatt „Messung“."));
    checkNotes(chosen.result);

    // The text sheet chosen: its error names it.
    const sources::MeasurementFile text = sources::readMeasurementFile(bytes, {}, 0);
    // An explicit choice is kept even when it fails: the reader must not move on to "Messung" by
    // itself, as it does without a choice.
    QCOMPARE(text.sheet, 0);
    checkMessage(text.result);
    QVERIFY2(text.result.error.starts_with("Tabellenblatt „Notizen“: "), text.result.error.c_str());
    // The list of sheets is filled in despite the error, so another one can still be offered for
    // choice.
    QCOMPARE(text.sheets, (QStringList{"Notizen", "Messung"}));

    // Index 2 is one past the last of the two sheets. The message counts from 1 and therefore
    // speaks of the 3rd sheet.
    const sources::MeasurementFile none = sources::readMeasurementFile(bytes, {}, 2);
    checkMessage(none.result);
    QCOMPARE(none.result.error, std::string("Die Arbeitsmappe hat kein 3. Tabellenblatt."));

    // No sheet reads: the first sheet's error.
    const QByteArray onlyText = storedZip(
        {{"xl/workbook.xml",
          "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
          "<sheet name=\"Eins\" sheetId=\"1\" r:id=\"rId1\"/><sheet name=\"Zwei\" sheetId=\"2\" "
          "r:id=\"rId2\"/>"
          "</sheets></workbook>"}});
    // The workbook lists two sheets but has no relationships part, so neither r:id leads to any
    // data. The names still come from the workbook itself.
    const sources::MeasurementFile neither = sources::readMeasurementFile(onlyText);
    QCOMPARE(neither.kind, FileKind::Xlsx);
    QCOMPARE(neither.sheets, (QStringList{"Eins", "Zwei"}));
    QCOMPARE(neither.sheet, 0);
    checkMessage(neither.result);
    QCOMPARE(neither.result.error,
             std::string("Tabellenblatt „Eins“: Das Tabellenblatt enthält keine Tabelle."));
}

void TestMeasurementFile::appliesTheOptionsToTheSheet() {
    // Only the third column as a temperature: the import dialog's choice reaches the sheet's table.
    model::measured::ReadOptions options;
    // The roles go by position: the first column is the time in seconds, the second is dropped,
    // the third is a temperature. Becher A must therefore vanish, and Becher B become the only
    // series.
    options.columns = {{model::measured::ColumnRole::Time, model::measured::TimeUnit::Seconds},
                       {model::measured::ColumnRole::Ignored},
                       {model::measured::ColumnRole::Temperature}};
    const sources::MeasurementFile file =
        sources::readMeasurementFile(fixture("libreoffice_quelle.ods"), options);
    QVERIFY2(file.result.ok(), file.result.error.c_str());
    QCOMPARE(file.result.series.size(), std::size_t{1});
    QCOMPARE(file.result.series[0].name, std::string("Becher B"));
    QCOMPARE(file.result.series[0].celsius.front(), 78.5);
    // The options leave the separator alone; the result reports the tab of the text made from the
    // sheet.
    QCOMPARE(file.result.fieldSeparator, model::measured::FieldSeparator::Tab);
}

void TestMeasurementFile::readsPhyphoxDataSetsEachWithItsTimes() {
    const sources::MeasurementFile file = sources::readMeasurementFile(fixture("phyphox.zip"));
    QVERIFY2(file.result.ok(), file.result.error.c_str());
    // meta/device.csv and meta/time.csv are no data sets.
    QCOMPARE(file.sheets, (QStringList{"Temperature", "Raw data"}));
    QCOMPARE(file.result.series.size(), std::size_t{2});
    const auto& temperature = file.result.series[0];
    const auto& raw = file.result.series[1];
    // Every 30 s for 5 min, and every 60 s for 10 min: each on its own times.
    QCOMPARE(temperature.minutes.size(), std::size_t{11});
    QCOMPARE(temperature.minutes[1], 0.5);
    QCOMPARE(temperature.celsius[1], 89.5);
    // Both data sets have 11 samples, 5 min / 30 s + 1 and 10 min / 60 s + 1. The size alone would
    // not show it if one set had taken the other's times; the second time, 0.5 against 1.0
    // minutes, does.
    QCOMPARE(raw.minutes.size(), std::size_t{11});
    QCOMPARE(raw.minutes[1], 1.0);
    QCOMPARE(raw.celsius[1], 69.5);
    // Two data sets with different times don't fit into one table, so there is no table text.
    QVERIFY(file.tableText.empty());
    checkNotes(file.result);

    // One data set chosen: its CSV, its series' own names.
    const sources::MeasurementFile one =
        sources::readMeasurementFile(fixture("phyphox.zip"), {}, 1);
    QVERIFY2(one.result.ok(), one.result.error.c_str());
    QCOMPARE(one.sheet, 1);
    QCOMPARE(one.result.series.size(), std::size_t{1});
    // Read on its own, the data set needs no prefix: "Raw data: Temperature" becomes plain
    // "Temperature", with the same times as before.
    QCOMPARE(one.result.series[0].name, std::string("Temperature"));
    QCOMPARE(one.result.series[0].minutes, raw.minutes);
    // The table text is the CSV from the archive as it stands, with its quotes, commas and
    // exponents, not a tab-separated rewrite as for sheets.
    QVERIFY(one.tableText.starts_with("\"Time (s)\",\"Temperature (°C)\"\n0.000000000E+00,7"));
}

void TestMeasurementFile::leavesOutADataSetThatDoesNotRead() {
    // The first data set's compressed data is damaged: the second still reads, and a note says
    // which one was left out and why.
    const sources::MeasurementFile file = sources::readMeasurementFile(fixture("beschaedigt.zip"));
    QVERIFY2(file.result.ok(), file.result.error.c_str());
    QCOMPARE(file.result.series.size(), std::size_t{1});
    // The prefix stays although only one series is left, because the archive was read whole and
    // not by choosing this data set.
    QCOMPARE(file.result.series[0].name, std::string("Raw data: Temperature"));
    QVERIFY(!file.result.notes.empty());
    QVERIFY2(file.result.notes.back().starts_with("Ausgelassen: Datensatz „Temperature“: Das "
                                                  "ZIP-Archiv ist beschädigt oder unvollständig"),
             file.result.notes.back().c_str());
    checkNotes(file.result);
}

// The message column holds only the beginning of the expected text. Where it ends in an open
// bracket, a detail follows that the test leaves open.
void TestMeasurementFile::refusesWithAMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("truncated") << fixture("abgeschnitten.zip")
                               << "Das ZIP-Archiv ist beschädigt oder unvollständig (";
    // The error arises while one entry is unpacked, so the message names the data set and the file
    // within the archive, and not just the archive.
    QTest::newRow("bomb")
        << fixture("bombe.zip")
        << "Datensatz „Messung“: „Messung.csv“ im ZIP-Archiv ist entpackt größer als 64 MiB";
    QTest::newRow("encrypted")
        << fixture("verschluesselt.zip")
        << "Datensatz „Messung“: „Messung.csv“ im ZIP-Archiv ist verschlüsselt";
    // The length is given by hand: 4 signature bytes and 18 characters of text. The signature
    // makes it a ZIP, and everything after it is nonsense.
    QTest::newRow("garbage after the signature")
        << QByteArray("PK\x03\x04 no archive at all", 22)
        << "Das ZIP-Archiv ist beschädigt oder unvollständig (";
    QTest::newRow("empty archive") << storedZip({}) << "Das ZIP-Archiv enthält keine Tabelle";
    // A CSV below meta/ and a picture are both no data sets, so the archive counts as holding no
    // table.
    QTest::newRow("only meta") << storedZip({{"meta/time.csv", "a,b\n1,2\n"}, {"Bild.png", "x"}})
                               << "Das ZIP-Archiv enthält keine Tabelle";
    // The loop includes 10,000 and so makes 10,001 entries, one more than allowed. That still fits
    // the 16-bit count that storedZip writes.
    std::vector<std::pair<QByteArray, QByteArray>> many;
    for (int i = 0; i <= 10'000; ++i)
        many.emplace_back("e" + QByteArray::number(i) + ".csv", QByteArray());
    QTest::newRow("too many entries")
        << storedZip(many) << "Das ZIP-Archiv hat mehr als 10000 Einträge.";
    // The first 8 bytes are the signature of the compound files that hold .xls workbooks, followed
    // by 16 characters of text. The kind is recognised, and the error has to come from the
    // reading.
    QTest::newRow("xls damaged") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest of nothing",
                                               24)
                                 << "Die Excel-Datei (.xls) ist beschädigt";
    // The relationship exists but the part it names does not. The relative target counts from the
    // workbook's folder, so worksheets/sheet1.xml has to appear in the message as
    // xl/worksheets/sheet1.xml.
    QTest::newRow("xlsx sheet missing")
        << storedZip(
               {{"xl/workbook.xml",
                 "<workbook "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                 "<sheets><sheet name=\"A\" r:id=\"rId1\"/></sheets></workbook>"},
                {"xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" "
                 "Type=\"http://schemas.openxmlformats.org/"
                 "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "</Relationships>"}})
        << "Tabellenblatt „A“: Im ZIP-Archiv fehlt „xl/worksheets/sheet1.xml“.";
    QTest::newRow("xlsx broken xml")
        << storedZip({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\""}})
        << "„xl/workbook.xml“ im ZIP-Archiv ist beschädigt (XML, Zeile 1: ";
    // Only two rows are present, but the second calls itself row 2000000. The limit has to apply
    // to the row number, since filling the gap would mean writing almost two million empty lines.
    QTest::newRow("xlsx row beyond the sheet's end")
        << xlsxWith("<row r=\"1\"><c><v>1</v></c></row><row r=\"2000000\"><c><v>1</v></c></row>")
        << "Tabellenblatt „S“: Die Tabelle ist zu groß: mehr als 1048576 Zeilen";
    // With no sheet to name, the error speaks of the workbook and has no sheet name in front.
    QTest::newRow("ods without tables")
        << odsOf("") << "Die Arbeitsmappe enthält kein Tabellenblatt.";
}

// After the check of the message, the same bytes are read again cut short, at lengths 0 to 8 one
// by one, then 10, 12, 14, 16, 19 and so on in growing steps below 4096. This covers the headers
// densely and keeps the number of readings small. The results are ignored, because a cut file may
// fail in many ways.
void TestMeasurementFile::refusesWithAMessage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const sources::MeasurementFile file = sources::readMeasurementFile(bytes);
    checkMessage(file.result);
    QVERIFY2(QString::fromStdString(file.result.error).startsWith(message),
             file.result.error.c_str());

    // Cut anywhere, the bytes give a result, never a crash.
    for (qsizetype size = 0; size < bytes.size() && size < 4096; size += 1 + size / 8)
        (void)sources::readMeasurementFile(bytes.left(size));
}

// The kind column selects the conversion function, value is its input as text, and an empty text
// means that no conversion is expected.
void TestMeasurementFile::convertsSpreadsheetValues_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");

    // Both spellings stand for the same double, and the shortest one that reads back to it is
    // wanted.
    QTest::newRow("shortest number") << "number"
                                     << "85.299999999999997"
                                     << "85.3";
    // The neighbour of 0.3 among the doubles: with fewer than 17 digits it would read back as a
    // different number.
    QTest::newRow("17 digits") << "number"
                               << "0.30000000000000004"
                               << "0.30000000000000004";
    QTest::newRow("whole number") << "number"
                                  << "120"
                                  << "120";
    QTest::newRow("negative") << "number"
                              << "-12.5"
                              << "-12.5";
    // The 1900 system counts a 29 February 1900: serial 59 is the 28th, 61 the 1st of March.
    QTest::newRow("1900-01-01") << "serial1900"
                                << "1"
                                << "1900-01-01 00:00:00";
    QTest::newRow("1900-02-28") << "serial1900"
                                << "59"
                                << "1900-02-28 00:00:00";
    QTest::newRow("1900-03-01") << "serial1900"
                                << "61"
                                << "1900-03-01 00:00:00";
    // The fraction of the day times 86400 gives 49099.000003 seconds, which is 13:38:19. The tiny
    // remainder must not show up as milliseconds.
    QTest::newRow("stamp") << "serial1900"
                           << "44910.568275463"
                           << "2022-12-15 13:38:19";
    // Here the fraction gives 49099.2499999 seconds. Rounding to milliseconds makes .250 of it;
    // cutting off would give .249.
    QTest::newRow("stamp ms") << "serial1900"
                              << "44910.56827835648"
                              << "2022-12-15 13:38:19.250";
    // The 1904 system starts at serial 0, whereas the 1900 system has its first day at serial 1.
    QTest::newRow("1904 start") << "serial1904"
                                << "0"
                                << "1904-01-01 00:00:00";
    // The same moment as in the row "stamp", with a serial smaller by 44910 - 43448 = 1462 days,
    // the distance between the two systems.
    QTest::newRow("1904 stamp") << "serial1904"
                                << "43448.568275463"
                                << "2022-12-15 13:38:19";
    QTest::newRow("time") << "time"
                          << "0.568275463"
                          << "13:38:19";
    // One and a half days are 36 hours; the whole day must not be dropped as if this were a time
    // of day.
    QTest::newRow("duration") << "time"
                              << "1.5"
                              << "36:00:00";
    QTest::newRow("iso date") << "iso"
                              << "2022-12-15"
                              << "2022-12-15 00:00:00";
    // The fourth decimal is rounded, not cut off: .2509 s becomes .251.
    QTest::newRow("iso stamp") << "iso"
                               << "2022-12-15T13:38:19.2509"
                               << "2022-12-15 13:38:19.251";
    QTest::newRow("iso duration") << "duration"
                                  << "PT13H38M19.25S"
                                  << "13:38:19.250";
    // Days are counted into the hours: 1 * 24 + 2 = 26.
    QTest::newRow("iso duration days") << "duration"
                                       << "P1DT2H"
                                       << "26:00:00";
    // X is no unit of an ISO duration, so the conversion must give nothing rather than a part of
    // the value.
    QTest::newRow("no duration") << "duration"
                                 << "PT5X"
                                 << "";
}

// The last branch takes each kind not named before it, so a misspelt kind in the table would be
// read as an ISO duration.
void TestMeasurementFile::convertsSpreadsheetValues() {
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, text);
    std::optional<std::string> converted;
    if (kind == u"number")
        converted = sources::numberText(value.toDouble());
    else if (kind == u"serial1900")
        converted = sources::serialDateTimeText(value.toDouble(), false);
    else if (kind == u"serial1904")
        converted = sources::serialDateTimeText(value.toDouble(), true);
    else if (kind == u"time")
        converted = sources::serialTimeText(value.toDouble());
    else if (kind == u"iso")
        converted = sources::isoDateTimeText(value);
    else
        converted = sources::isoDurationText(value);
    // A missing result is compared as empty text, which is what the row "no duration" expects.
    QCOMPARE(QString::fromStdString(converted.value_or(std::string())), text);
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The .moc include
// after it is needed because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestMeasurementFile)
#include "tst_measurementfile.moc"
