// The .xls reader runs in a process of its own (brauntrunk-xls): the workbooks LibreOffice saves
// read through it; the damaged file on which libfreexl reads beyond its own stack buffer gives a
// German message; and a reader that crashes, fails, hangs, writes garbage, writes without end or
// is missing gives a German message quickly, never a crash or a hang of the program.
#include "sources/measurementfile.h"
#include "sources/workbooks.h"
#include "sources/xlsreader/xlsframing.h"
#include "tests/measured/messagecheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

using namespace std::chrono_literals;

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(MEASUREMENT_FILES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open test data %s", qPrintable(name));
    return file.readAll();
}

void number(QByteArray& out, std::uint32_t value) {
    for (int byte = 0; byte < 4; ++byte)
        out.append(static_cast<char>((value >> (8 * byte)) & 0xff));
}

void text(QByteArray& out, const QByteArray& value) {
    number(out, static_cast<std::uint32_t>(value.size()));
    out.append(value);
}

/// The reader's framing of one readable sheet, written here from xlsframing.h.
QByteArray framingOf(const QByteArray& name, const QByteArray& table) {
    QByteArray out("BTXLS001");
    number(out, 0); // read
    number(out, 1); // one sheet
    number(out, 0); // a table
    text(out, name);
    text(out, table);
    out.append("END.");
    return out;
}

/// The result is a refusal with a well-formed German message.
void checkMessage(const model::measured::ReadResult& result) {
    QVERIFY(!result.ok());
    QVERIFY(result.series.empty());
    QCOMPARE(messagecheck::flaw(result.message), QString());
    QCOMPARE(messagecheck::filled(result.message), QString::fromStdString(result.error));
}

} // namespace

class TestXlsReader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void theBuildFoldersReaderIsACandidate();
    void readsThroughTheReader_data();
    void readsThroughTheReader();
    void aDamagedFileGivesAMessage_data();
    void aDamagedFileGivesAMessage();
    void readsTheFramingOfTheReader();
    void aMisbehavingReaderGivesAMessage_data();
    void aMisbehavingReaderGivesAMessage();

private:
    /// An executable shell script in the test's folder.
    QString script(const QString& name, const QByteArray& body);
    QTemporaryDir m_dir;
};

void TestXlsReader::init() {
    QVERIFY(m_dir.isValid());
    sources::setXlsReaderPath(QStringLiteral(BRAUNTRUNK_XLS_READER));
    sources::setXlsReaderTimeout(sources::DefaultXlsReaderTimeout);
}

void TestXlsReader::cleanupTestCase() {
    sources::setXlsReaderPath({});
    sources::setXlsReaderTimeout(sources::DefaultXlsReaderTimeout);
}

QString TestXlsReader::script(const QString& name, const QByteArray& body) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body + "\n") < 0)
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestXlsReader::theBuildFoldersReaderIsACandidate() {
    // The program in build/ and a test in build/tests/<folder>/ both find the reader built in
    // build/modules/, as the ui tests that open .xls files do.
    const QFileInfo built(QStringLiteral(BRAUNTRUNK_XLS_READER));
    QVERIFY(built.isExecutable());
    const QDir modules = built.absoluteDir();
    for (const QString& programDir : {QDir::cleanPath(modules.filePath("..")),
                                      QDir::cleanPath(modules.filePath("../tests/x"))}) {
        const QStringList candidates = sources::xlsReaderCandidates(programDir);
        QVERIFY2(
            std::any_of(candidates.begin(), candidates.end(),
                        [&](const QString& candidate) { return QFileInfo(candidate) == built; }),
            qPrintable(programDir + ": " + candidates.join(' ')));
    }
    // Set no path, the test itself finds it that way.
    sources::setXlsReaderPath({});
    const sources::MeasurementFile file =
        sources::readMeasurementFile(fixture(QStringLiteral("libreoffice_quelle.xls")));
    QVERIFY2(file.result.ok(), file.result.error.c_str());
}

void TestXlsReader::readsThroughTheReader_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("numbers") << "libreoffice_quelle.xls" << QStringList{"libreoffice_quelle"} << 1
                             << "0\t85.2\t78.5";
    QTest::newRow("header") << "libreoffice_quelle.xls" << QStringList{"libreoffice_quelle"} << 0
                            << "Zeit (s)\tBecher A (°C)\tBecher B (°C)";
    QTest::newRow("date-time") << "libreoffice_zeitstempel.xls"
                               << QStringList{"libreoffice_zeitstempel"} << 1
                               << "2022-12-15 13:38:19\t85.2";
}

void TestXlsReader::readsThroughTheReader() {
    QFETCH(QString, name);
    QFETCH(QStringList, sheets);
    QFETCH(int, line);
    QFETCH(QString, text);
    const sources::Workbook workbook = sources::readXls(fixture(name));
    QVERIFY2(workbook.error.empty(), model::measured::german(workbook.error).c_str());
    QStringList names;
    for (const sources::Sheet& sheet : workbook.sheets)
        names << sheet.name;
    QCOMPARE(names, sheets);
    const QStringList lines = QString::fromStdString(workbook.sheets.front().table).split('\n');
    QVERIFY(line < lines.size());
    QCOMPARE(lines[line], text);

    // Without the reader the same file is refused with a message naming the missing reader.
    const QString missing = m_dir.filePath(QStringLiteral("nicht-da"));
    sources::setXlsReaderPath(missing);
    const sources::MeasurementFile file = sources::readMeasurementFile(fixture(name));
    checkMessage(file.result);
    QCOMPARE(QString::fromStdString(file.result.error),
             "Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm „" + missing +
                 "“ fehlt.");
}

void TestXlsReader::aDamagedFileGivesAMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    // On this file libfreexl 1.0.6 reads beyond a stack buffer of its own in freexl_open (found
    // by fuzz/read_measurement_file_fuzzer.cpp). Under the address sanitizer the reader ends on
    // it; without, it reports the file as unreadable.
    const QByteArray damaged = fixture(QStringLiteral("beschaedigt_freexl.xls"));
    QTest::newRow("libfreexl's overread") << damaged;
    const QByteArray good = fixture(QStringLiteral("libreoffice_quelle.xls"));
    QTest::newRow("truncated") << good.left(good.size() / 3);
    QTest::newRow("signature only") << good.left(8);
}

void TestXlsReader::aDamagedFileGivesAMessage() {
    QFETCH(QByteArray, bytes);
    const sources::MeasurementFile file = sources::readMeasurementFile(bytes);
    QCOMPARE(file.kind, sources::FileKind::Xls);
    checkMessage(file.result);
    const QString error = QString::fromStdString(file.result.error);
    QVERIFY2(error == "Die Excel-Datei (.xls) ist beschädigt oder in einer Form gespeichert, die "
                      "das Programm nicht lesen kann." ||
                 error.startsWith("Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                  "Leseprogramm "),
             qPrintable(error));
}

void TestXlsReader::readsTheFramingOfTheReader() {
    // A stand-in reader that writes a framing by hand: its sheet is read as the program's own.
    const QString data = m_dir.filePath(QStringLiteral("framing"));
    QFile frame(data);
    QVERIFY(frame.open(QIODevice::WriteOnly));
    frame.write(framingOf("Küche", "Zeit (min)\tTasse (°C)\n0\t80\n1\t70\n"));
    frame.close();
    sources::setXlsReaderPath(
        script(QStringLiteral("vorgabe"), "exec cat '" + data.toUtf8() + "'"));
    const sources::MeasurementFile file =
        sources::readMeasurementFile(fixture(QStringLiteral("libreoffice_quelle.xls")));
    QVERIFY2(file.result.ok(), file.result.error.c_str());
    QCOMPARE(file.sheets, QStringList{QStringLiteral("Küche")});
    QCOMPARE(file.result.series.size(), std::size_t{1});
    QCOMPARE(file.result.series[0].minutes, (std::vector<double>{0, 1}));
    QCOMPARE(file.result.series[0].celsius, (std::vector<double>{80, 70}));
}

void TestXlsReader::aMisbehavingReaderGivesAMessage_data() {
    // The stand-in reader writes output as it is, then runs the shell command then.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("then");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("Die Excel-Datei (.xls) lässt sich nicht lesen: das "
                                          "Leseprogramm ");
    const QString crashed = prefix + "ist abgestürzt.";
    const QString garbled = prefix + "hat unverständliche Daten geliefert.";
    const QString timedOut = prefix + "ist nicht fertig geworden und wurde beendet.";
    const int normal = int(sources::DefaultXlsReaderTimeout.count());
    const QByteArray good = framingOf("A", "1\t2\n");

    QTest::newRow("crashes") << QByteArray() << QByteArray("kill -SEGV $$") << normal << crashed;
    QTest::newRow("aborts after a good framing")
        << good << QByteArray("kill -ABRT $$") << normal << crashed;
    QTest::newRow("fails after a good framing")
        << good << QByteArray("exit 1") << normal << prefix + "hat mit dem Fehlercode 1 aufgehört.";
    QTest::newRow("hangs") << QByteArray() << QByteArray("exec sleep 600") << 300 << timedOut;
    QTest::newRow("hangs after closing its output")
        << QByteArray() << QByteArray("exec sleep 600 >&-") << 300 << timedOut;
    QTest::newRow("hangs after a good framing")
        << good << QByteArray("exec sleep 600") << 300 << timedOut;
    QTest::newRow("writes without end")
        << QByteArray() << QByteArray("exec cat /dev/zero") << normal
        << prefix + "hat mehr Daten geliefert, als eine Datei haben kann, und wurde beendet.";
    QTest::newRow("writes garbage") << QByteArray("Hallo\n") << QByteArray() << normal << garbled;
    QTest::newRow("writes nothing") << QByteArray() << QByteArray() << normal << garbled;
    QTest::newRow("misses the end") << good.chopped(4) << QByteArray() << normal << garbled;
    QTest::newRow("writes past the end") << good + "x" << QByteArray() << normal << garbled;
    QByteArray longName("BTXLS001");
    number(longName, 0);
    number(longName, 1);
    number(longName, 0);
    number(longName, 0xffffffffu); // a name longer than the output
    longName.append("Messung");
    QTest::newRow("claims a long name") << longName << QByteArray() << normal << garbled;
    QByteArray longTable("BTXLS001");
    number(longTable, 0);
    number(longTable, 1);
    number(longTable, 0);
    text(longTable, "Messung");
    number(longTable, 100); // a table longer than the output
    longTable.append("1\t2\nEND.");
    QTest::newRow("claims a long table") << longTable << QByteArray() << normal << garbled;
    QByteArray many("BTXLS001");
    number(many, 0);
    number(many, 0x10000); // more sheets than a workbook has
    many.append("END.");
    QTest::newRow("claims too many sheets") << many << QByteArray() << normal << garbled;
    QByteArray status("BTXLS001");
    number(status, 7);
    status.append("END.");
    QTest::newRow("unknown status") << status << QByteArray() << normal << garbled;
    QByteArray state("BTXLS001");
    number(state, 0);
    number(state, 1);
    number(state, 9);
    text(state, "A");
    text(state, "");
    state.append("END.");
    QTest::newRow("unknown sheet state") << state << QByteArray() << normal << garbled;
}

void TestXlsReader::aMisbehavingReaderGivesAMessage() {
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, then);
    QFETCH(int, timeoutMs);
    QFETCH(QString, message);
    const QString data = m_dir.filePath(QStringLiteral("ausgabe"));
    QFile file(data);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(output), output.size());
    file.close();
    sources::setXlsReaderPath(
        script(QStringLiteral("leser"), "cat '" + data.toUtf8() + "'\n" + then));
    sources::setXlsReaderTimeout(std::chrono::milliseconds(timeoutMs));
    QElapsedTimer clock;
    clock.start();
    const sources::MeasurementFile read =
        sources::readMeasurementFile(fixture(QStringLiteral("libreoffice_quelle.xls")));
    checkMessage(read.result);
    QCOMPARE(QString::fromStdString(read.result.error), message);
    // A hanging reader is ended at its time limit (less than the default's 20 s), not when it
    // would end by itself.
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_GUILESS_MAIN(TestXlsReader)
#include "tst_xlsreader.moc"
