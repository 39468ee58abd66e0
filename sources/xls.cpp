// Excel 97–2003 workbooks. libfreexl reads them in a process of its own, brauntrunk-xls
// (sources/xlsreader/), which writes the sheets as text tables in the framing of
// sources/xlsreader/xlsframing.h: libfreexl 1.0.6 reads beyond a stack buffer of its own while
// converting the strings of some damaged files, and such a file must never endanger the program
// (a teacher may be recording measurements while opening it). freexl opens files by path only,
// so the bytes are written to a temporary file first.
//
// Whatever the reader does (crash, hang, write garbage or without end) ends in a German message:
// it runs without a shell, for at most a time limit, and no more of its output is read than its
// honest output can be.
#include "sources/workbooks.h"
#include "sources/xlsreader/xlsframing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace sources {

using model::measured::literal;
using model::measured::Message;
using model::measured::message;
using namespace xlsframing;

namespace {

QString& readerPath() {
    static QString path;
    return path;
}

std::chrono::milliseconds& readerTimeout() {
    static std::chrono::milliseconds timeout = DefaultXlsReaderTimeout;
    return timeout;
}

Message unreadable() {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) ist beschädigt oder in einer Form "
                                      "gespeichert, die das Programm nicht lesen kann."));
}

Message readerCrashed() {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                      "Leseprogramm ist abgestürzt."));
}

Message readerFailed(int code) {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                      "Leseprogramm hat mit dem Fehlercode %1 aufgehört."),
                   {literal(std::to_string(code))});
}

Message readerTimedOut() {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                      "Leseprogramm ist nicht fertig geworden und wurde "
                                      "beendet."));
}

Message readerTooMuch() {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                      "Leseprogramm hat mehr Daten geliefert, als eine Datei "
                                      "haben kann, und wurde beendet."));
}

Message readerGarbled() {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                      "Leseprogramm hat unverständliche Daten geliefert."));
}

Message readerMissing(const QString& path) {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                      "Leseprogramm „%1“ fehlt."),
                   {literal(QDir::toNativeSeparators(path).toStdString())});
}

Message readerNotStarted(const QString& path, const QString& reason) {
    return message(
        BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                           "Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                           "Leseprogramm „%1“ lässt sich nicht starten (%2)."),
        {literal(QDir::toNativeSeparators(path).toStdString()), literal(reason.toStdString())});
}

/// The reader to run: the one set for tests, else the first of the candidates there is (the
/// first candidate, to be named as missing, when there is none).
QString reader() {
    if (!readerPath().isEmpty())
        return readerPath();
    if (QCoreApplication::instance() == nullptr)
        return {};
    const QStringList candidates = xlsReaderCandidates(QCoreApplication::applicationDirPath());
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return candidates.constFirst();
}

/// Reads the framing of xlsframing.h; every length is checked against what is left.
class FrameReader {
public:
    explicit FrameReader(const QByteArray& bytes)
        : rest_(bytes.constData(), bytes.size()) {}

    bool literal(std::string_view expected) {
        if (!rest_.starts_with(expected))
            return false;
        rest_.remove_prefix(expected.size());
        return true;
    }
    bool number(std::uint32_t& value) {
        if (rest_.size() < 4)
            return false;
        value = 0;
        for (int byte = 0; byte < 4; ++byte)
            value |= std::uint32_t{static_cast<unsigned char>(rest_[byte])} << (8 * byte);
        rest_.remove_prefix(4);
        return true;
    }
    bool text(std::string_view& value, std::size_t limit) {
        std::uint32_t length = 0;
        if (!number(length) || length > limit || length > rest_.size())
            return false;
        value = rest_.substr(0, length);
        rest_.remove_prefix(length);
        return true;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

/// The workbook in the reader's output; false when the output is not in its framing.
bool parse(const QByteArray& output, Workbook& workbook) {
    FrameReader frame(output);
    std::uint32_t status = 0;
    if (!frame.literal(Magic) || !frame.number(status))
        return false;
    switch (static_cast<XlsStatus>(status)) {
    case XlsStatus::Read:
        break;
    case XlsStatus::Unreadable:
        workbook.error = unreadable();
        return frame.literal(End) && frame.atEnd();
    case XlsStatus::Password:
        workbook.error = message(BRAUNTRUNK_TR_NOOP(
            "model::measured::Messages", "Die Excel-Datei (.xls) ist mit einem Kennwort "
                                         "geschützt; das Programm kann sie nicht lesen."));
        return frame.literal(End) && frame.atEnd();
    default:
        return false;
    }
    std::uint32_t count = 0;
    if (!frame.number(count) || count > MaxXlsSheets)
        return false;
    std::size_t tableBytes = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint32_t state = 0;
        std::string_view name;
        std::string_view table;
        if (!frame.number(state) || !frame.text(name, MaxXlsSheetNameBytes) ||
            !frame.text(table, model::measured::MaxInputBytes - tableBytes))
            return false;
        tableBytes += table.size();
        Sheet sheet;
        sheet.name = QString::fromUtf8(name.data(), qsizetype(name.size()));
        switch (static_cast<XlsSheetState>(state)) {
        case XlsSheetState::Table:
            sheet.table = std::string(table);
            break;
        case XlsSheetState::Unreadable:
            sheet.error = unreadable();
            break;
        case XlsSheetState::TooLarge:
            sheet.error = sheetTooLarge();
            break;
        default:
            return false;
        }
        if (state != static_cast<std::uint32_t>(XlsSheetState::Table) && !table.empty())
            return false;
        workbook.sheets.push_back(std::move(sheet));
    }
    return frame.literal(End) && frame.atEnd();
}

/// Stops the reader and waits for it to be gone.
void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(-1);
}

} // namespace

QStringList xlsReaderCandidates(const QString& programDir) {
    // Installed, where the printing and SVG module lies; in the build folder beside the module,
    // seen from the program there and from a test in build/tests/<folder>/.
    return {QDir::cleanPath(programDir + QStringLiteral("/" BRAUNTRUNK_XLS_READER_INSTALLED)),
            QDir::cleanPath(programDir + QStringLiteral("/modules/brauntrunk-xls")),
            QDir::cleanPath(programDir + QStringLiteral("/../../modules/brauntrunk-xls"))};
}

void setXlsReaderPath(const QString& path) {
    readerPath() = path;
}

void setXlsReaderTimeout(std::chrono::milliseconds timeout) {
    readerTimeout() = timeout;
}

Workbook readXls(const QByteArray& bytes) {
    Workbook workbook;
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        workbook.error = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                    "Die Excel-Datei (.xls) konnte nicht "
                                                    "zwischengespeichert werden: %1"),
                                 {literal(file.errorString().toStdString())});
        return workbook;
    }
    const QString program = reader();
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        workbook.error = readerMissing(program);
        return workbook;
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments({file.fileName()});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(readerTimeout());
    const auto remaining = [&] {
        return int(std::clamp<qint64>(deadline.remainingTime(), 0, 1 << 30));
    };
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(std::max(remaining(), 1000))) {
        workbook.error = readerNotStarted(program, process.errorString());
        stop(process);
        return workbook;
    }

    // Read while it runs, never more than its honest output can be.
    QByteArray output;
    const auto take = [&] {
        // As much as there is (read(n) makes room for n bytes first), up to one byte too
        // many.
        output += process.read(
            std::min(process.bytesAvailable(), qint64(MaxXlsOutputBytes) + 1 - output.size()));
        return output.size() <= qsizetype(MaxXlsOutputBytes);
    };
    while (process.state() != QProcess::NotRunning) {
        if (!process.waitForReadyRead(remaining()) && process.state() != QProcess::NotRunning) {
            // Its output closed, or the time is up: it has till then to end.
            if (!deadline.hasExpired())
                process.waitForFinished(remaining());
            if (process.state() != QProcess::NotRunning) {
                stop(process);
                workbook.error = readerTimedOut();
                return workbook;
            }
        }
        if (!take()) {
            stop(process);
            workbook.error = readerTooMuch();
            return workbook;
        }
    }
    if (!take()) {
        workbook.error = readerTooMuch();
        return workbook;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        workbook.error = readerCrashed();
        return workbook;
    }
    if (process.exitCode() != 0) {
        workbook.error = readerFailed(process.exitCode());
        return workbook;
    }
    if (!parse(output, workbook)) {
        workbook = {};
        workbook.error = readerGarbled();
    }
    return workbook;
}

} // namespace sources
