/*
 * Turns the bytes of a file into a MeasurementFile. The leading bytes, and for a ZIP its entries,
 * decide the kind, and the kind decides whether readWorkbook, readArchive or the text reader does
 * the work. The two helpers fill the caller's MeasurementFile step by step: the names in sheets
 * come first, because later messages quote them, then sheet, result and tableText. A step that
 * fails stores a result built by failure and returns. fileKind runs the same tests in the same
 * order, so both entry points agree on the kind.
 */
#include "sources/measurementfile.h"

#include "sources/workbooks.h"
#include "sources/ziparchive.h"

#include <string_view>
#include <utility>

namespace sources {

using model::measured::german;
using model::measured::literal;
using model::measured::Message;
using model::measured::message;
using model::measured::ReadOptions;
using model::measured::ReadResult;

namespace {

constexpr std::string_view OleSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};

// The second signature is the end record, with which an archive without entries begins; an empty
// ZIP is thus handled as an archive and not as text.
bool isZip(QByteArrayView bytes) {
    return bytes.startsWith(QByteArrayView("PK\x03\x04", 4)) ||
           bytes.startsWith(QByteArrayView("PK\x05\x06", 4));
}

FileKind zipKind(ZipArchive& archive) {
    // A damaged archive stays Zip, which leads to readArchive, where its error is reported.
    if (!archive.ok())
        return FileKind::Zip;
    const int mimetype = archive.find("mimetype");
    if (mimetype >= 0) {
        Message ignored;
        const std::optional<std::string> type = archive.read(mimetype, ignored);
        // Comparing only the start also accepts longer types such as the spreadsheet template. If
        // the entry can't be read, its error is dropped and the workbook test below still gets its
        // turn.
        if (type && type->starts_with("application/vnd.oasis.opendocument.spreadsheet"))
            return FileKind::Ods;
    } else if (archive.find("content.xml") >= 0 && archive.find("META-INF/manifest.xml") >= 0) {
        // This guess from the entries is made only when there is no mimetype entry; one that names
        // another type is not overruled.
        return FileKind::Ods;
    }
    if (!xlsxWorkbookPath(archive).empty())
        return FileKind::Xlsx;
    return FileKind::Zip;
}

ReadResult failure(Message why) {
    ReadResult result;
    // The German text has to be made before why is moved into the result.
    result.error = german(why);
    result.message = std::move(why);
    return result;
}

/// Puts "<part „name“>: " in front of the result's error.
void nameThePart(ReadResult& result, const char* pattern, const QString& name) {
    // The old message becomes %2 of the new one, so the error text must be rebuilt from the whole
    // afterwards.
    result.message = message(pattern, {literal(name.toStdString()), std::move(result.message)});
    result.error = german(result.message);
}

const char* const SheetPattern =
    BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Tabellenblatt „%1“: %2");
const char* const DataSetPattern =
    BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Datensatz „%1“: %2");

// Pushes to both lists, so that entry i of notes and entry i of noteMessages stay the same note.
void addNote(ReadResult& result, Message note) {
    result.notes.push_back(german(note));
    result.noteMessages.push_back(std::move(note));
}

// Takes the workbook by value, because the table that is read is moved out of it into tableText.
void readWorkbook(MeasurementFile& file, Workbook workbook, const ReadOptions& options, int sheet) {
    if (!workbook.error.empty()) {
        file.result = failure(std::move(workbook.error));
        return;
    }
    for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
        // A sheet without a name gets its position counted from 1, so the first becomes "1". This
        // precedes the reading because notes and errors quote the name.
        if (workbook.sheets[i].name.isEmpty())
            workbook.sheets[i].name = QString::number(i + 1);
        file.sheets.append(workbook.sheets[i].name);
    }
    if (workbook.sheets.empty()) {
        file.result = failure(message(BRAUNTRUNK_TR_NOOP(
            "model::measured::Messages", "Die Arbeitsmappe enthält kein Tabellenblatt.")));
        return;
    }
    ReadOptions tableOptions = options;
    // The sheets' text is separated by tabs, so Tab fills in for a separator left open; one set by
    // the caller stays.
    if (!tableOptions.fieldSeparator)
        tableOptions.fieldSeparator = model::measured::FieldSeparator::Tab;
    // Refers to the workbook without copying it, so it must run before the sheet's table is moved
    // away. A sheet that already carries an error skips the text reader and passes that error on.
    const auto readSheet = [&](std::size_t index) {
        const Sheet& read = workbook.sheets[index];
        ReadResult result = read.error.empty()
                                ? model::measured::readMeasurements(read.table, tableOptions)
                                : failure(read.error);
        if (!result.ok())
            nameThePart(result, SheetPattern, read.name);
        return result;
    };

    if (sheet >= 0) {
        if (static_cast<std::size_t>(sheet) >= workbook.sheets.size()) {
            // The message counts from 1: sheet 3 of a workbook with three sheets is reported as
            // the missing 4th. file.sheet keeps its -1 here.
            file.result =
                failure(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "Die Arbeitsmappe hat kein %1. Tabellenblatt."),
                                {literal(static_cast<std::size_t>(sheet) + 1)}));
            return;
        }
        file.sheet = sheet;
    } else {
        // Prepares the fallback: if no sheet in the loop reads, the code after it takes sheet 0.
        file.sheet = 0;
        for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
            ReadResult result = readSheet(i);
            if (result.ok()) {
                if (workbook.sheets.size() > 1)
                    addNote(result,
                            message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                       "Gelesen wurde das Tabellenblatt „%1“."),
                                    {literal(workbook.sheets[i].name.toStdString())}));
                file.sheet = static_cast<int>(i);
                file.result = std::move(result);
                // Moved only now, since the result was read from this table.
                file.tableText = std::move(workbook.sheets[i].table);
                return;
            }
        }
    }
    // Reached with the chosen sheet, or with sheet 0 after all have failed; sheet 0 is then read a
    // second time to get its error back. The text is kept even if reading failed.
    const auto index = static_cast<std::size_t>(file.sheet);
    file.result = readSheet(index);
    file.tableText = std::move(workbook.sheets[index].table);
}

bool isDataSet(const ZipEntry& entry) {
    if (entry.directory)
        return false;
    // The folder test covers meta/ at the top and deeper down: "export/meta/device.csv" is
    // refused, "export/Temperature.CSV" accepted.
    const QString path = QString::fromStdString(entry.name);
    const QString fileName = path.section(u'/', -1);
    if (path.startsWith(u"meta/", Qt::CaseInsensitive) ||
        path.contains(u"/meta/", Qt::CaseInsensitive) || path.startsWith(u"__MACOSX/") ||
        fileName.startsWith(u'.'))
        return false;
    for (const QStringView suffix : {u".csv", u".txt", u".tsv", u".dat"}) {
        if (fileName.endsWith(suffix, Qt::CaseInsensitive) && fileName.size() > suffix.size())
            return true;
    }
    return false;
}

void readArchive(MeasurementFile& file, ZipArchive& archive, const ReadOptions& options,
                 int sheet) {
    if (!archive.ok()) {
        file.result = failure(archive.error());
        return;
    }
    // Holds entry indexes in step with file.sheets. With the entries meta/device.csv,
    // Temperature.csv and Pressure.csv it becomes {1, 2} and the names are "Temperature" and
    // "Pressure".
    std::vector<int> dataSets;
    for (std::size_t i = 0; i < archive.entries().size(); ++i) {
        if (isDataSet(archive.entries()[i])) {
            dataSets.push_back(static_cast<int>(i));
            const QString fileName =
                QString::fromStdString(archive.entries()[i].name).section(u'/', -1);
            // Only the last suffix goes: "run.1.csv" is named "run.1". isDataSet has made sure
            // that there is a dot.
            file.sheets.append(fileName.left(fileName.lastIndexOf(u'.')));
        }
    }
    if (dataSets.empty()) {
        file.result = failure(message(BRAUNTRUNK_TR_NOOP(
            "model::measured::Messages",
            "Das ZIP-Archiv enthält keine Tabelle (keine CSV- oder Textdatei).")));
        return;
    }
    // A lone data set is treated as if it had been chosen, so the caller's column choices apply
    // and its text is kept.
    if (sheet < 0 && dataSets.size() == 1)
        sheet = 0;
    if (sheet >= 0) {
        if (static_cast<std::size_t>(sheet) >= dataSets.size()) {
            file.result =
                failure(message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                   "Das ZIP-Archiv hat keinen %1. Datensatz."),
                                {literal(static_cast<std::size_t>(sheet) + 1)}));
            return;
        }
        file.sheet = sheet;
        Message error;
        std::optional<std::string> text =
            archive.read(dataSets[static_cast<std::size_t>(sheet)], error);
        // Reads from text before it is moved into tableText below.
        file.result =
            text ? model::measured::readMeasurements(*text, options) : failure(std::move(error));
        if (!file.result.ok())
            nameThePart(file.result, DataSetPattern, file.sheets[sheet]);
        if (text)
            file.tableText = std::move(*text);
        return;
    }

    // Every data set together: the options' column choices belong to one table.
    ReadOptions shared = options;
    shared.columns.clear();
    ReadResult merged;
    // A fresh result counts as ok(), which is how the loop tells that no failure has been stored
    // yet.
    ReadResult firstFailure;
    std::vector<Message> leftOut;
    bool anyRead = false;
    for (std::size_t i = 0; i < dataSets.size(); ++i) {
        const QString& name = file.sheets[static_cast<qsizetype>(i)];
        Message error;
        const std::optional<std::string> text = archive.read(dataSets[i], error);
        ReadResult result =
            text ? model::measured::readMeasurements(*text, shared) : failure(std::move(error));
        if (!result.ok()) {
            nameThePart(result, DataSetPattern, name);
            if (firstFailure.ok())
                firstFailure = result;
            leftOut.push_back(
                message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Ausgelassen: %1"),
                        {result.message}));
            continue;
        }
        // Taken out first, so that the assignment to merged below doesn't copy the curves.
        std::vector<model::measured::Series> series = std::move(result.series);
        if (!anyRead) {
            // The first data set that reads supplies the remaining fields. Its notes and
            // uncertainties are cleared because they are added again below with the data set's
            // name; the columns stay empty, as they describe a single table.
            merged = result;
            merged.series.clear();
            merged.notes.clear();
            merged.noteMessages.clear();
            merged.uncertainties.clear();
            merged.columns.clear();
            merged.columnNames.clear();
            anyRead = true;
        } else {
            merged.uncertain = merged.uncertain || result.uncertain;
            merged.rows += result.rows;
        }
        for (model::measured::Series& one : series) {
            // In data set "Temperature" a series "Temperatur" becomes "Temperature: Temperatur",
            // while one called "temperature" keeps its name, as case is ignored. The name is then
            // made from the label, so the two agree.
            if (QString::fromStdString(one.name).compare(name, Qt::CaseInsensitive) != 0) {
                Message label = one.label.empty() ? literal(one.name) : std::move(one.label);
                one.label = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "%1: %2"),
                                    {literal(name.toStdString()), std::move(label)});
                one.name = german(one.label);
            }
            merged.series.push_back(std::move(one));
        }
        for (Message& note : result.noteMessages)
            addNote(merged,
                    message(DataSetPattern, {literal(name.toStdString()), std::move(note)}));
        for (Message& uncertainty : result.uncertainties)
            merged.uncertainties.push_back(
                message(DataSetPattern, {literal(name.toStdString()), std::move(uncertainty)}));
    }
    if (!anyRead) {
        // This error already names its data set.
        file.result = std::move(firstFailure);
        return;
    }
    // Added after the loop, because the first success clears merged's notes and would lose those
    // about data sets that failed before it.
    for (Message& note : leftOut)
        addNote(merged, std::move(note));
    file.result = std::move(merged);
}

} // namespace

FileKind fileKind(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView(OleSignature.data(), 8)))
        return FileKind::Xls;
    if (!isZip(bytes))
        return FileKind::Text;
    // Opens the archive to look at its entries; no table is read.
    ZipArchive archive(bytes);
    return zipKind(archive);
}

MeasurementFile readMeasurementFile(const QByteArray& bytes, const ReadOptions& options,
                                    int sheet) {
    MeasurementFile file;
    if (bytes.startsWith(QByteArrayView(OleSignature.data(), 8))) {
        file.kind = FileKind::Xls;
        readWorkbook(file, readXls(bytes), options, sheet);
        return file;
    }
    if (isZip(bytes)) {
        // Opened once and shared by the test for the kind and the reader that follows.
        ZipArchive archive(bytes);
        file.kind = zipKind(archive);
        switch (file.kind) {
        case FileKind::Xlsx:
            readWorkbook(file, readXlsx(archive), options, sheet);
            break;
        case FileKind::Ods:
            readWorkbook(file, readOds(archive), options, sheet);
            break;
        default:
            readArchive(file, archive, options, sheet);
            break;
        }
        return file;
    }
    file.kind = FileKind::Text;
    // Stored first and then read from there, so result and tableText come from the same text.
    file.tableText = bytes.toStdString();
    file.result = model::measured::readMeasurements(file.tableText, options);
    return file;
}

} // namespace sources
