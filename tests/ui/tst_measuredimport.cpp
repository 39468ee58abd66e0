// Loading measurements in the window the way a teacher does: from the file dialog, a drop or the
// clipboard the import dialog opens when the reader had to guess or refused a table that other
// choices may read, and its choice is what gets loaded; cancelled, nothing changes.
// "Einlesen anpassen …" reads the same table again with other choices. Workbooks and phyphox's
// ZIP open through the same command.
#include "formfixture.h"
#include "testfiles.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using model::measured::ColumnChoice;
using model::measured::ColumnRole;
using model::measured::ReadOptions;
using model::measured::ReadResult;
using model::measured::TemperatureUnit;
using model::measured::TimeUnit;
using Ask = ui::measured::MeasuredCommands::Ask;

/// A table without a header: the reader guesses minutes and °C, and says it guessed.
const QByteArray Headerless = "0\t85.2\n30\t83.9\n60\t82.7\n90\t81.6\n";
/// The same table as a file that leaves nothing to guess.
const QByteArray HeaderlessInSeconds = "Zeit (s)\tBecher (\xc2\xb0"
                                       "C)\n0\t85.2\n30\t83.9\n60\t82.7\n90\t81.6\n";

/// The options that read Headerless as HeaderlessInSeconds.
ReadOptions secondsAndCelsius() {
    ReadOptions options;
    // One choice per column, left to right. The values stay as they are in the file; only their
    // unit changes, so the last row's 90 becomes 1.5 minutes instead of 90.
    options.columns = {
        ColumnChoice{ColumnRole::Time, TimeUnit::Seconds, TemperatureUnit::Celsius},
        ColumnChoice{ColumnRole::Temperature, TimeUnit::Minutes, TemperatureUnit::Celsius}};
    return options;
}

// The path starts from this source file's folder, so the data is found whatever folder the test
// runs in, as long as the compiler was given an absolute path. A file that cannot be opened gives
// an empty array, which callers check before they import it.
QByteArray filesData(const QString& name) {
    QFile file(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
               QStringLiteral("/../data/measurements/files/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Runs the import commands of a real window with the two dialogs replaced by recorders: the tests
// set m_answer, call a command and then look at m_shown, m_errors and data(). Each test gets a new
// window, while the folder for its files is shared by all of them.
class MeasuredImportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    QTemporaryDir m_dir;
    // Only the message texts are kept; the titles are dropped.
    QStringList m_errors;
    /// What the import dialog was shown, and what it answers.
    struct Shown {
        // An owned copy, because the dialog callback is handed a view that need not outlive the
        // call.
        std::string text;
        ReadResult guess;
        QString source;
    };
    // One entry per opening of the dialog, in order, so its size tells how often the user was
    // asked.
    std::vector<Shown> m_shown;
    // Empty means the user cancels. It is read when the dialog opens, so a test sets it before the
    // command that may ask.
    std::optional<ReadOptions> m_answer;

    // Both accessors go through m_form and hold only between init() and cleanup().
    ui::measured::MeasuredCommands& commands() { return *m_form->measuredCommands(); }
    const ui::measured::MeasuredData& data() { return m_form->measuredData(); }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        return writeTestFile(m_dir, name, bytes);
    }

private slots:
    // The handlers belong to the window's commands, so they are installed again for every new
    // window. The lists outlive a window and are emptied here, or counts from one test would reach
    // the next.
    void init() {
        m_form = makeActivatedForm();
        m_errors.clear();
        m_shown.clear();
        // Cancelling is the default: a test that expects no question also fails at openFile() if
        // the dialog opens after all.
        m_answer.reset();
        // Without this, an error would come up as a modal message box and hold the test until
        // someone closed it.
        commands().setErrorReport(
            [this](const QString&, const QString& text) { m_errors << text; });
        commands().setImportDialog(
            [this](std::string_view text, const ReadResult& guess, const QString& source) {
                // Recorded before answering, so a cancelled dialog leaves its entry too.
                m_shown.push_back({std::string(text), guess, source});
                return m_answer;
            });
    }
    void cleanup() { m_form.reset(); }

    void anUnsureFileAsksAndLoadsTheChoice() {
        m_answer = secondsAndCelsius();
        QVERIFY(commands().openFile(writeFile(QStringLiteral("ohne.txt"), Headerless),
                                    Ask::WhenUnsure));
        QCOMPARE(m_shown.size(), std::size_t(1));
        QCOMPARE(m_shown[0].source, QStringLiteral("ohne.txt"));
        QCOMPARE(m_shown[0].text, Headerless.toStdString());
        // The flag and the reasons are separate: the dialog needs at least one reason to show
        // beside the guess.
        QVERIFY(m_shown[0].guess.uncertain);
        QVERIFY(!m_shown[0].guess.uncertainties.empty());

        // The same series as the file that needs no guess.
        const ReadResult expected = model::measured::readMeasurements(
            std::string_view(HeaderlessInSeconds.constData(), HeaderlessInSeconds.size()));
        // Checked before series[0] is used, since a refused table need not have a series.
        QVERIFY(expected.ok());
        QCOMPARE(data().series().size(), std::size_t(1));
        // Both sides come from the same numbers with seconds as the unit, 0, 0.5, 1 and 1.5
        // minutes, so they must be equal exactly.
        QCOMPARE(data().series()[0].minutes, expected.series[0].minutes);
        QCOMPARE(data().series()[0].celsius, expected.series[0].celsius);
        // The choice is kept with the data; a later adjustment starts from it.
        QCOMPARE(data().readOptions(), *m_answer);
        QVERIFY(m_errors.isEmpty());
        QVERIFY(commands().adjustAction()->isEnabled());
    }

    void cancellingTheDialogChangesNothing() {
        QVERIFY(commands().openFile(writeFile(QStringLiteral("sicher.csv"), HeaderlessInSeconds)));
        // A copy, not a reference: it must keep the old values even if the second import replaces
        // the series.
        const auto before = data().series()[0].minutes;
        // m_answer is still empty from init(), so the dialog opens and is cancelled, and
        // openFile() returns false without an error being reported.
        QVERIFY(!commands().openFile(writeFile(QStringLiteral("ohne.txt"), Headerless),
                                     Ask::WhenUnsure));
        QCOMPARE(m_shown.size(), std::size_t(1));
        QCOMPARE(data().source(), QStringLiteral("sicher.csv"));
        QCOMPARE(data().series()[0].minutes, before);
        QVERIFY(m_errors.isEmpty());
    }

    // The header names both units, which leaves the reader nothing to ask even though asking is
    // allowed.
    void aSureFileDoesNotAsk() {
        QVERIFY(commands().openFile(writeFile(QStringLiteral("sicher.csv"), HeaderlessInSeconds),
                                    Ask::WhenUnsure));
        QVERIFY(m_shown.empty());
        QCOMPARE(data().series().size(), std::size_t(1));
    }

    void withoutAskingTheGuessIsTaken() {
        // Without the second argument openFile() does not ask, however unsure the reader is.
        QVERIFY(commands().openFile(writeFile(QStringLiteral("ohne.txt"), Headerless)));
        QVERIFY(m_shown.empty());
        QCOMPARE(data().series()[0].minutes.back(), 90.0); // read as minutes
    }

    void aRefusedTableOpensTheDialogWithTheReadersMessage() {
        // A time going back is refused; the dialog sees the refusal and can read the file from
        // its second part on.
        const QByteArray bytes = "Zeit (min);Becher\n0;80\n1;79\n0,5;70\n";
        m_answer = std::nullopt;
        QVERIFY(
            !commands().openFile(writeFile(QStringLiteral("zurueck.csv"), bytes), Ask::WhenUnsure));
        QCOMPARE(m_shown.size(), std::size_t(1));
        // Refused, yet the columns were recognised. That is what sets this table apart from a file
        // with nothing to choose, which is reported instead of opening the dialog.
        QVERIFY(!m_shown[0].guess.ok());
        QVERIFY(!m_shown[0].guess.columns.empty());
        QVERIFY(m_errors.isEmpty()); // cancelled: no second report over the dialog
        QVERIFY(data().isEmpty());
    }

    void aFileThatIsNoTableIsOnlyReported() {
        // Two empty lines hold no columns, so no choice could help: the dialog stays closed and
        // the error is reported exactly once.
        QVERIFY(!commands().openFile(writeFile(QStringLiteral("leer.csv"), QByteArray("\n\n")),
                                     Ask::WhenUnsure));
        QVERIFY(m_shown.empty());
        QCOMPARE(m_errors.size(), 1);
    }

    void adjustReadsTheSameTableAgain() {
        QVERIFY(commands().openFile(writeFile(QStringLiteral("ohne.txt"), Headerless)));
        QCOMPARE(data().series()[0].minutes.back(), 90.0);
        // Set only after loading, so the first reading is the reader's own guess in minutes.
        m_answer = secondsAndCelsius();
        QVERIFY(commands().actions().contains(commands().adjustAction()));
        commands().adjustAction()->trigger();
        QCOMPARE(m_shown.size(), std::size_t(1));
        // The dialog gets the table's text as it was read, not numbers already converted to
        // minutes; otherwise a second choice of unit would build on the first.
        QCOMPARE(m_shown[0].text, Headerless.toStdString());
        // The dialog starts from how the table was read.
        QCOMPARE(m_shown[0].guess.columns.size(), std::size_t(2));
        QCOMPARE(m_shown[0].guess.columns[0].role, ColumnRole::Time);
        QCOMPARE(m_shown[0].guess.columns[0].timeUnit, TimeUnit::Minutes);
        // 90 read as seconds is 90 / 60 = 1.5 minutes.
        QCOMPARE(data().series()[0].minutes.back(), 1.5);
        QCOMPARE(data().source(), QStringLiteral("ohne.txt"));

        // Opened again, the dialog starts from the choice.
        m_answer.reset();
        // The empty answer cancels, so this returns false and the earlier choice stays in force,
        // with 1.5 still the last minute.
        QVERIFY(!commands().adjustReading());
        QCOMPARE(m_shown.size(), std::size_t(2));
        QCOMPARE(m_shown[1].guess.columns[0].timeUnit, TimeUnit::Seconds);
        QCOMPARE(data().series()[0].minutes.back(), 1.5);
    }

    void aBadAdjustmentKeepsWhatWasLoaded() {
        QVERIFY(commands().openFile(writeFile(QStringLiteral("ohne.txt"), Headerless)));
        ReadOptions nothing;
        // Two default choices make no readable table of these columns, so the new reading fails
        // after the dialog was accepted. Unlike cancelling, that is reported.
        nothing.columns = {ColumnChoice{}, ColumnChoice{}};
        m_answer = nothing;
        QVERIFY(!commands().adjustReading());
        QCOMPARE(m_errors.size(), 1);
        // Still the first reading in minutes: the loaded series is replaced only once the new
        // reading has succeeded.
        QCOMPARE(data().series()[0].minutes.back(), 90.0);
    }

    void theAdjustCommandIsInTheChartMenuAndNeedsATable() {
        QVERIFY(m_form->chartMenu()->actions().contains(commands().adjustAction()));
        QVERIFY(!commands().adjustAction()->isEnabled());
        QVERIFY(commands().openFile(writeFile(QStringLiteral("sicher.csv"), HeaderlessInSeconds)));
        QVERIFY(commands().adjustAction()->isEnabled());
        commands().removeAction()->trigger();
        // Removing the data takes away the table to read again, so the command goes back to its
        // state in a new window.
        QVERIFY(!commands().adjustAction()->isEnabled());
    }

    void workbooksAndArchivesOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("series");
        QTest::addColumn<bool>("adjustable");
        QTest::newRow("xlsx") << QStringLiteral("libreoffice_quelle.xlsx") << 2 << true;
        QTest::newRow("ods") << QStringLiteral("libreoffice_quelle.ods") << 2 << true;
        QTest::newRow("xls") << QStringLiteral("libreoffice_quelle.xls") << 2 << true;
    }
    void workbooksAndArchivesOpen() {
        QFETCH(QString, file);
        QFETCH(int, series);
        QFETCH(bool, adjustable);
        const QByteArray bytes = filesData(file);
        // Stops here if the test data is missing, instead of failing later with a misleading
        // import error.
        QVERIFY(!bytes.isEmpty());
        // A question would be cancelled and return false, so success also shows that the workbook
        // was read without one.
        QVERIFY(commands().openFile(writeFile(file, bytes), Ask::WhenUnsure));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QCOMPARE(int(data().series().size()), series);
        QCOMPARE(data().source(), file);
        // The same points as the CSV the workbook was made from.
        const QByteArray csv = filesData(QStringLiteral("libreoffice_quelle.csv"));
        const ReadResult expected =
            model::measured::readMeasurements(std::string_view(csv.constData(), csv.size()));
        QVERIFY(expected.ok());
        for (std::size_t i = 0; i < expected.series.size(); ++i) {
            // Compared without a tolerance: a workbook's cells must give the very same doubles as
            // the text of the CSV.
            QCOMPARE(data().series()[i].minutes, expected.series[i].minutes);
            QCOMPARE(data().series()[i].celsius, expected.series[i].celsius);
        }
        QCOMPARE(commands().adjustAction()->isEnabled(), adjustable);
    }

    void theLegendTellsOfASkippedPreamble_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note");
        QTest::newRow("a logger's block")
            << QByteArray("Logger TL-2\nStart: 15.12.2022 13:38\nIntervall: 30 s\n"
                          "Zeit (s);Becher (\xc2\xb0"
                          "C)\n0;85,2\n30;83,9\n")
            << QStringLiteral("Zeilen 1 bis 3 vor der Tabelle \u00fcbersprungen");
        QTest::newRow("one line") << QByteArray("Messung Klasse 9b\nZeit (s);Becher (\xc2\xb0"
                                                "C)\n0;85,2\n30;83,9\n")
                                  << QStringLiteral("Zeile 1 vor der Tabelle \u00fcbersprungen");
        // An empty first line is passed over without a note; the empty string stands for no note
        // expected.
        QTest::newRow("nothing skipped") << QByteArray("\nZeit (s);Becher (\xc2\xb0"
                                                       "C)\n0;85,2\n30;83,9\n")
                                         << QString();
    }
    void theLegendTellsOfASkippedPreamble() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("logger.csv"), bytes)));
        QStringList skipped;
        // The legend may hold other notes, so only those about skipped lines are picked out.
        // Comparing the whole list then also catches a note that appears twice.
        for (const QString& line : data().overlay()->notes)
            if (line.contains(QStringLiteral("vor der Tabelle")))
                skipped << line;
        QCOMPARE(skipped, note.isEmpty() ? QStringList() : QStringList{note});
        commands().removeAction()->trigger();
        // The overlay is still there after the data is removed, but none of its notes may remain.
        QVERIFY(data().overlay()->notes.empty());
    }

    void phyphoxArchiveOpensEveryDataSet() {
        const QByteArray bytes = filesData(QStringLiteral("phyphox.zip"));
        QVERIFY(!bytes.isEmpty());
        // Saved under another name than the test data has, so the source shown must come from the
        // opened file.
        QVERIFY(commands().openFile(writeFile(QStringLiteral("Temperatur.zip"), bytes),
                                    Ask::WhenUnsure));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
        QVERIFY(!data().series().empty());
        QCOMPARE(data().source(), QStringLiteral("Temperatur.zip"));
    }
};

// Makes the application object the window needs and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MeasuredImportTest)
#include "tst_measuredimport.moc"
