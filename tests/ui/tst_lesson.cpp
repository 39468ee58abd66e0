// Lessons in the window: a lesson saved and opened in a new window shows the same chart pixels,
// boxes, markers, legend and fit report, in its language and presentation mode; a damaged file
// is reported with what is wrong and leaves the window exactly as it was; a newer version's file
// opens with its note; Ctrl+O, a drop and the command line open lessons; "Zuletzt geöffnet" keeps
// the last five, newest first, and forgets a file that is gone with a note.
#include "formfixture.h"
#include "model/cooling.h"
#include "sources/lessonfile.h"
#include "testfiles.h"
#include "ui/language/language.h"
#include "ui/lesson/lessoncommands.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cstdint>
#include <memory>

#include <sys/stat.h>

namespace lf = sources::lessonfile;
using ui::language::Language;

// Lets Language stand as a column type in addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stay at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ui::language::Language)

namespace {

/// What the commands would have shown in message boxes.
struct Messages {
    // Lesson and measurement commands both report here, so one comparison with an empty list
    // covers the two.
    QStringList errors;
    QStringList notes;
    QStringList results;
    // The callbacks capture this object's address, so it must stay in place for as long as the
    // form can report. They belong to one form's commands: a new form needs a new attach.
    void attach(TForm1& form) {
        form.lessonCommands()->setErrorReport(
            [this](const QString&, const QString& text) { errors << text; });
        form.lessonCommands()->setNoteReport(
            [this](const QString&, const QString& text) { notes << text; });
        form.measuredCommands()->setErrorReport(
            [this](const QString&, const QString& text) { errors << text; });
        form.measuredCommands()->setResultReport(
            [this](const QString&, const QString& text) { results << text; });
        // Answers yes at once, so that a fit runs through without waiting for a dialog.
        form.measuredCommands()->setFitQuestion(
            [](const QString&, const QString&) { return true; });
    }
};

/// A cooling curve by the model's law with a fixed pseudo-noise, times in minutes, with a second
/// series that is the first shifted, below a two-line preamble and without a time unit.
QByteArray classTable() {
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^32, give the same table on each
    // run.
    std::uint32_t state = 2025u;
    QByteArray text = "Messung 7b\nGruppe 3\nZeit;Becher;Tasse\n";
    for (int i = 0; i <= 30; ++i) {
        state = state * 1664525u + 1013904223u;
        // The shift leaves 24 bits, so the quotient lies in [0, 1), the bracket in [-1, 1) and the
        // noise in [-0.3, 0.3) degrees.
        const double noise = 0.3 * (2.0 * (state >> 8) / double(1u << 24) - 1.0);
        // 31 rows from 0 to 37.5 minutes. The fit in prepareLesson asks for 2.5 to 40, so it
        // begins at the third row (i = 2) and its end lies past the last one.
        const double t = 1.25 * i;
        const double celsius = double(model::coolingLaw(21.0, 84.0, 0.071, t)) + noise;
        // The semicolon separates the columns, which leaves the comma free for decimals: 1.25 is
        // written as "1,25".
        text += QByteArray::number(t, 'f', 2).replace('.', ',') + ';' +
                QByteArray::number(celsius, 'f', 3).replace('.', ',') + ';' +
                QByteArray::number(celsius - 6.5, 'f', 3).replace('.', ',') + '\n';
    }
    return text;
}

/// Everything of the window a lesson sets, as it shows it.
struct Shown {
    // Compared pixel by pixel, so it may only be taken once settle() has seen the redraw finish.
    QImage chart;
    QStringList boxes;
    model::SliderPositions positions;
    QString legendTitle;
    // Holds the entries first and the notes after them, so its size counts both.
    QStringList legend;
    // Curve number and points of each shown series; as plain pairs in a vector, two windows
    // compare with one ==.
    std::vector<std::pair<int, std::vector<QPointF>>> markers;
    std::size_t outside = 0;
    Language language = Language::German;
    bool presentation = false;

    static Shown of(TForm1& form) {
        Shown shown;
        // One fixed pixel format, so that the comparison of two grabs does not depend on the
        // format the grab came in.
        shown.chart = form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.boxes = boxTexts(form);
        shown.positions = positionsOf(form);
        // Used without a null check: a window with nothing loaded must have an overlay too, since
        // the round trip takes a Shown of a fresh form.
        const auto overlay = form.measuredData().overlay();
        shown.legendTitle = overlay->title;
        for (const auto& entry : overlay->entries)
            shown.legend << entry.text;
        for (const QString& note : overlay->notes)
            shown.legend << note;
        for (const auto& series : overlay->markers.series)
            shown.markers.emplace_back(int(series.curve), series.points);
        shown.outside = overlay->markers.outside;
        // The language belongs to the whole program and not to the form, so it must be read before
        // another one is installed.
        shown.language = ui::language::current();
        shown.presentation = form.isPresentation();
        return shown;
    }
};

/// A lesson file's object with value at the keys of path.
QJsonValue setAt(QJsonValue node, QStringList path, const QJsonValue& value) {
    // Takes one key off the path and recurses with the rest. JSON values are copies, so each level
    // changes its own copy and hands it back for its parent to store; the tree passed in stays as
    // it was. For "measurements.series.0.minutes.2" the calls go object, object, array, object,
    // array. The path must hold at least one key.
    const QString key = path.takeFirst();
    bool isIndex = false;
    // A key that reads as a number is taken as an array index, so an object field named with
    // digits only cannot be reached.
    const int index = key.toInt(&isIndex);
    if (isIndex) {
        QJsonArray array = node.toArray();
        // The index must already exist in the array; nothing is appended here.
        array[index] = path.isEmpty() ? value : setAt(array[index], path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    // A missing key is created by operator[]. That is how "sliders.sugar" adds a field instead of
    // changing one.
    object[key] = path.isEmpty() ? value : setAt(object[key], path, value);
    return object;
}

/// A lesson of other sliders and one measured series: the start of the damaged files.
QJsonObject otherLesson() {
    lf::Lesson lesson;
    // Values that the tests look for again after opening: 30 and 321 show that this lesson's
    // sliders have arrived.
    lesson.sliders.milkTemp = 30;
    lesson.sliders.readTime = 321;
    lf::Measurements m;
    m.source = QStringLiteral("andere.csv");
    model::measured::Series series;
    series.name = "Glas";
    // The damaged rows build on these numbers: minutes[2] becomes 4, earlier than the 5 before it,
    // and the text "52" of the last temperature becomes NaN. Change them only together with
    // damagedFileChangesNothing_data.
    series.minutes = {0, 5, 10};
    series.celsius = {70, 60, 52};
    m.series = {series};
    // Slot 1 takes series 0, which is why a test can ask for seriesOf(1) after opening.
    m.assignment = {-1, 0, -1};
    lesson.measurements = m;
    // Goes through the program's own writer, so an edited file differs from a valid one just at
    // the place that was edited.
    return QJsonDocument::fromJson(lf::write(lesson)).object();
}

// The path is split at dots, with array positions as plain numbers:
// "measurements.series.0.minutes.2" is minutes[2] of the first series.
QByteArray edited(const QString& path, const QJsonValue& value) {
    return QJsonDocument(setAt(otherLesson(), path.split(QLatin1Char('.')), value).toObject())
        .toJson();
}

} // namespace

// Each test gets a fresh form from init(), while the temporary folder is shared by them all.
// Language and settings file outlive a form, so cleanup() has to put them back.
class LessonTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    Messages m_messages;
    QTemporaryDir m_dir;

    ui::lesson::LessonCommands& lessons() { return *m_form->lessonCommands(); }
    ui::measured::MeasuredCommands& measured() { return *m_form->measuredCommands(); }

    // Stands for a restart of the program. The settings file keeps its path and is not deleted
    // here, so the recent lessons carry over to the new form; the language carries over too, and a
    // test that needs German must install it.
    void newForm() {
        // The old form goes first: assigning the new one directly would have both windows alive
        // while the second is made.
        m_form.reset();
        m_form = makeActivatedForm();
        // Emptied by assignment, which keeps the address that attach() hands to the callbacks.
        // Whatever the lists hold later was reported by this form.
        m_messages = {};
        m_messages.attach(*m_form);
        lessons().setRecentFile(m_dir.filePath(QStringLiteral("lessons.conf")));
    }

    /// Waits until the window shows the finished chart of its state.
    void settle() {
        // The window system may resize the window some time after the switch, and the chart would
        // be grabbed at the wrong size before that.
        if (m_form->isPresentation())
            QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        // Gives the event loop time to start a redraw that is still pending. Without it the gate
        // could look idle because the work has not begun yet.
        QTest::qWait(50);
        QTRY_VERIFY(!m_form->redrawGate().isRunning());
    }

    /// A window prepared as a teacher does: measurements with two series, the second shown as
    /// the black coffee and the first as the cooled-first curve, a fit of the black coffee from
    /// minute 2.5 on, the milk and the mixing time moved after it.
    void prepareLesson(Language language, bool presentation) {
        // A failing check in here leaves just this helper, not the test that called it. Callers
        // therefore ask currentTestFailed() right after it.
        if (language != ui::language::current())
            ui::language::install(*QCoreApplication::instance(), language);
        m_form->setPresentation(presentation);
        QVERIFY(measured().openFile(
            writeTestFile(m_dir, QStringLiteral("klasse 7b.csv"), classTable())));
        // One entry per curve, each the index of a series: the first curve gets "Tasse" (1), the
        // second none, the third "Becher" (0). The crossed order would show a lesson that restores
        // the series but not their assignment.
        m_form->measuredData().setAssignment({1, ui::measured::NoSeries, 0});
        QVERIFY(measured().fit(model::measured::FitSpan{2.5, 40}));
        QCOMPARE(m_messages.results.size(), 1);
        // Read after the fit, so that whatever the fit set is kept and just the three sliders
        // below move. The saved state then differs from the one the fit left behind.
        model::SliderPositions positions = positionsOf(*m_form);
        positions.milkTemp = 8;
        positions.mixTime = 125;
        positions.readTime = 333;
        setPositions(*m_form, positions);
        settle();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init() { newForm(); }
    // Runs after each test and each data row, failed ones included. The form goes before the
    // language changes, and removing the settings file gives the next test an empty list of recent
    // lessons.
    void cleanup() {
        m_form.reset();
        if (ui::language::current() != Language::German)
            ui::language::install(*QCoreApplication::instance(), Language::German);
        QFile::remove(m_dir.filePath(QStringLiteral("lessons.conf")));
    }

    void commandsAreInTheMenuWithTheirKeys();
    // Qt Test calls the slot with the suffix _data for the rows and then the test once per row,
    // with init() and cleanup() around each.
    void roundTripShowsTheSameWindow_data();
    void roundTripShowsTheSameWindow();
    void damagedFileChangesNothing_data();
    void damagedFileChangesNothing();
    void newerVersionOpensWithItsNote();
    void lessonsOpenWhereMeasurementsOpen();
    void recentListKeepsFiveNewestFirst();
    void missingRecentLessonIsRemovedWithANote();
    void failedSaveIsReported();
    void recentFileThatIsNoFileIsLeftAlone();
};

void LessonTest::commandsAreInTheMenuWithTheirKeys() {
    QCOMPARE(lessons().saveAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(lessons().saveAction()->text(), QStringLiteral("Unterricht speichern …"));
    QCOMPARE(lessons().openAction()->text(), QStringLiteral("Unterricht öffnen …"));
    QCOMPARE(lessons().recentMenu()->title(), QStringLiteral("Zuletzt geöffnet"));
    const QList<QAction*> menu = m_form->chartMenu()->actions();
    QVERIFY(menu.contains(lessons().saveAction()));
    QVERIFY(menu.contains(lessons().openAction()));
    QVERIFY(menu.contains(lessons().recentMenu()->menuAction()));
    // Holds because cleanup() removes the settings file that an earlier test may have filled.
    QVERIFY(!lessons().recentMenu()->isEnabled()); // nothing opened yet
    // Ctrl+O offers lessons beside measurements in one filter.
    QVERIFY2(measured().openFilter().startsWith(
                 QStringLiteral("Unterricht und Messwerte (*.brauntrunk *.csv ")),
             qPrintable(measured().openFilter()));
    QCOMPARE(measured().openAction()->shortcut(), QKeySequence(QKeySequence::Open));
}

// The first row has the language and mode a fresh window has; in the second both differ, so
// opening must really set them.
void LessonTest::roundTripShowsTheSameWindow_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<bool>("presentation");
    QTest::newRow("German, window") << Language::German << false;
    QTest::newRow("English, presentation") << Language::English << true;
}

void LessonTest::roundTripShowsTheSameWindow() {
    QFETCH(Language, language);
    QFETCH(bool, presentation);
    prepareLesson(language, presentation);
    if (QTest::currentTestFailed())
        return;
    const Shown saved = Shown::of(*m_form);
    // Copied, like the fit below, because newForm() empties the messages and destroys the window
    // they come from.
    const QString report = m_messages.results.last();
    const auto fit = measured().lastFit();
    QVERIFY(fit.has_value());
    QCOMPARE(fit->report, report);
    // Without markers the comparison after opening would hold for two empty lists and prove
    // nothing.
    QVERIFY(!saved.markers.empty());
    QCOMPARE(saved.legend.size(), 4); // two entries, the preamble and the time without unit
    const QString path = m_dir.filePath(QStringLiteral("stunde.brauntrunk"));
    QVERIFY(lessons().save(path));
    QCOMPARE(m_messages.errors, QStringList());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Kept for the last check, which writes the opened lesson again and expects the same bytes.
    const QByteArray bytes = file.readAll();

    // A new window of a program started afresh: German, the start positions, nothing loaded.
    newForm();
    if (ui::language::current() != Language::German)
        ui::language::install(*QCoreApplication::instance(), Language::German);
    settle();
    // The fresh chart has to differ from the saved one; otherwise the equality further down could
    // hold without open() doing anything.
    QVERIFY(Shown::of(*m_form).chart != saved.chart);
    QVERIFY(lessons().open(path));
    settle();
    QCOMPARE(m_messages.errors, QStringList());
    QCOMPARE(m_messages.notes, QStringList());
    const Shown opened = Shown::of(*m_form);
    QCOMPARE(opened.language, saved.language);
    QCOMPARE(opened.presentation, saved.presentation);
    QVERIFY(opened.positions == saved.positions);
    QCOMPARE(opened.boxes, saved.boxes);
    QCOMPARE(opened.legendTitle, saved.legendTitle);
    QCOMPARE(opened.legend, saved.legend);
    QVERIFY(opened.markers == saved.markers);
    QCOMPARE(opened.outside, saved.outside);
    // Compared before the pixels, since QCOMPARE prints both sizes on a mismatch while the QVERIFY
    // below says just that the images differ.
    QCOMPARE(opened.chart.size(), saved.chart.size());
    QVERIFY(opened.chart == saved.chart);
    // The fit's report is shown again as it was, not fitted anew.
    QCOMPARE(m_messages.results, QStringList{report});
    QVERIFY(measured().lastFit().has_value());
    QCOMPARE(measured().lastFit()->report, report);
    QVERIFY(measured().lastFit()->span == fit->span);
    QCOMPARE(measured().lastFit()->result.coolingCoeff, fit->result.coolingCoeff);
    // Saved again, the same file.
    QCOMPARE(lf::write(lessons().current()), bytes);
}

// A message that ends in a space is a beginning only, because the position in the file follows it;
// the others must match to the last character.
void LessonTest::damagedFileChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("Zeit;Temperatur\n0;90\n")
                              << QStringLiteral("Die Datei ist kein lesbares JSON: Zeile 1, ");
    QTest::newRow("wrong format") << edited(QStringLiteral("format"), QStringLiteral("phyphox"))
                                  << QStringLiteral("Die Datei ist keine Unterrichtsdatei von "
                                                    "Brauntrunk: „format“ ist nicht "
                                                    "„brauntrunk-lesson“.");
    QTest::newRow("wrong type") << edited(QStringLiteral("presentation"), 1)
                                << QStringLiteral("„presentation“ ist weder true noch false.");
    // One past the upper end of 0 to 100, so a limit that is off by one would let it through.
    QTest::newRow("position out of range")
        << edited(QStringLiteral("sliders.milk"), 101)
        << QStringLiteral("„sliders.milk“ ist 101 und liegt außerhalb von 0 bis 100.");
    QTest::newRow("position between steps") << edited(QStringLiteral("sliders.milkShare"), 2500.5)
                                            << QStringLiteral("„sliders.milkShare“ ist keine "
                                                              "ganze Zahl.");
    QTest::newRow("unknown field") << edited(QStringLiteral("sliders.sugar"), 2)
                                   << QStringLiteral("„sliders.sugar“ ist kein Feld einer "
                                                     "Unterrichtsdatei der Version 1.");
    // Turns the minutes 0, 5, 10 into 0, 5, 4. The message counts from zero as well and names the
    // earlier time, 5.
    QTest::newRow("time going back")
        << edited(QStringLiteral("measurements.series.0.minutes.2"), 4)
        << QStringLiteral("„measurements.series[0].minutes[2]“ ist 4 und damit früher als die "
                          "Zeit davor (5): die Zeiten einer Messreihe steigen.");
    // Replaced in the finished text, since Qt writes a NaN value as null and the parser would
    // never meet the word.
    QTest::newRow("NaN") << QJsonDocument(otherLesson()).toJson().replace("52", "NaN")
                         << QStringLiteral("Die Datei ist kein lesbares JSON: Zeile ");
    // Empty bytes are the sign for the test to make the oversized file itself, so no row may use
    // them for an empty file.
    QTest::newRow("huge") << QByteArray() // made sparse in the test
                          << QStringLiteral("Die Datei ist zu groß: Unterrichtsdateien lassen "
                                            "sich bis 64 MiB lesen.");
}

void LessonTest::damagedFileChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Starts from a full window with series, fit and moved sliders, so that a partly applied file
    // would show.
    prepareLesson(Language::German, false);
    if (QTest::currentTestFailed())
        return;
    const Shown before = Shown::of(*m_form);
    // Holds on to the overlay itself, so that it can be told later from a new one with equal
    // content.
    const auto overlay = m_form->measuredData().overlay();
    const auto fit = measured().lastFit();
    const QStringList results = m_messages.results;

    const QString name = QStringLiteral("kaputt.brauntrunk");
    QString path;
    if (bytes.isEmpty()) {
        path = m_dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One byte above the limit. Resizing writes no data, so the file takes hardly any space
        // where the file system supports sparse files.
        QVERIFY(file.resize(lf::MaxBytes + 1));
    } else {
        path = writeTestFile(m_dir, name, bytes);
    }
    QVERIFY(!lessons().open(path));
    QCOMPARE(m_messages.errors.size(), 1);
    const QString intro = QStringLiteral("Der Unterricht „kaputt.brauntrunk“ lässt sich nicht "
                                         "öffnen; am Bildschirm bleibt alles, wie es war.\n\n");
    QVERIFY2(m_messages.errors[0].startsWith(intro + message), qPrintable(m_messages.errors[0]));
    // Just the complete messages are compared in full. "Zeile 1, " ends in a space and goes
    // through the startsWith above alone.
    if (!message.endsWith(QLatin1Char(' ')))
        QCOMPARE(m_messages.errors[0], intro + message);
    // A lesson that could not be opened must not enter the list of recent ones.
    QVERIFY(lessons().recentLessons().isEmpty());

    // A redraw started by mistake would still be under way here; waiting lets it reach the chart
    // before the comparison.
    settle();
    const Shown after = Shown::of(*m_form);
    QVERIFY(after.positions == before.positions);
    QCOMPARE(after.boxes, before.boxes);
    QVERIFY(after.chart == before.chart);
    QCOMPARE(m_form->measuredData().overlay(), overlay); // not even made anew
    QCOMPARE(m_messages.results, results);
    QVERIFY(measured().lastFit().has_value());
    QCOMPARE(measured().lastFit()->report, fit->report);
    QFile::remove(path);
}

// The unknown field "ruler" is tolerated because the version is 2. In a version 1 file an unknown
// field is an error, as the row "unknown field" of the damaged files shows.
void LessonTest::newerVersionOpensWithItsNote() {
    QJsonObject root = otherLesson();
    root[QStringLiteral("version")] = 2;
    root[QStringLiteral("ruler")] = QJsonObject{{QStringLiteral("at"), 12}};
    const QString path =
        writeTestFile(m_dir, QStringLiteral("neu.brauntrunk"), QJsonDocument(root).toJson());
    QVERIFY(lessons().open(path));
    settle();
    QCOMPARE(m_messages.errors, QStringList());
    QCOMPARE(m_messages.notes,
             QStringList{QStringLiteral(
                 "Diese Datei stammt von einer neueren Version von Brauntrunk (Format 2; diese "
                 "Version liest Format 1). Geöffnet ist, was diese Version versteht. Nicht "
                 "gelesen: „ruler“.")});
    // What it understands is open.
    QCOMPARE(positionsOf(*m_form).milkTemp, 30);
    QCOMPARE(positionsOf(*m_form).readTime, 321);
    QCOMPARE(m_form->measuredData().source(), QStringLiteral("andere.csv"));
    QVERIFY(m_form->measuredData().seriesOf(1) != nullptr);
    // Opening with a note counts as opened, so the lesson is listed, by its absolute path.
    QCOMPARE(lessons().recentLessons(), QStringList{QFileInfo(path).absoluteFilePath()});
}

void LessonTest::lessonsOpenWhereMeasurementsOpen() {
    const QString path = writeTestFile(m_dir, QStringLiteral("stunde.brauntrunk"),
                                       QJsonDocument(otherLesson()).toJson());
    // Ctrl+O's dialog.
    measured().setOpenDialog([path] { return path; });
    // Sent to the window as keys and not by triggering the action, so the shortcut is tested too.
    // Shortcuts need an active window, which is why newForm() makes an activated one.
    QTest::keySequence(m_form.get(), QKeySequence::Open);
    QCOMPARE(positionsOf(*m_form).milkTemp, 30);
    QCOMPARE(m_messages.errors, QStringList());

    // The command line's file goes through openFile, as a dropped one does.
    newForm();
    QCOMPARE(ui::measured::measurementFileArgument(
                 {QStringLiteral("brauntrunk"), QStringLiteral("stunde.brauntrunk")}),
             QStringLiteral("stunde.brauntrunk"));
    QVERIFY(measured().openFile(path, ui::measured::MeasuredCommands::Ask::WhenUnsure));
    QCOMPARE(positionsOf(*m_form).readTime, 321);

    newForm();
    // The events keep just a pointer to the data, so it has to live until both have been sent.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = m_form->PaintBox1->geometry().center();
    // A real drag delivers a drop only after the enter was accepted, hence the two events in this
    // order with a check for each.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_form.get(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(positionsOf(*m_form).milkTemp, 30);
    QCOMPARE(m_form->measuredData().source(), QStringLiteral("andere.csv"));

    // A lesson saved under another suffix is known by its first lines.
    newForm();
    // Reading and writing once more gives the layout the program itself saves. QJsonDocument would
    // sort the keys by name, and the first lines are what counts here.
    const QString other =
        writeTestFile(m_dir, QStringLiteral("stunde.txt"),
                      lf::write(lf::read(QJsonDocument(otherLesson()).toJson()).lesson.value()));
    QVERIFY(measured().openFile(other));
    QCOMPARE(positionsOf(*m_form).milkTemp, 30);
    QCOMPARE(m_messages.errors, QStringList());
}

// Six lessons are saved, one more than the list holds, so "a" must fall out at the far end.
void LessonTest::recentListKeepsFiveNewestFirst() {
    QStringList saved;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QVERIFY(lessons().save(path)); // the suffix is added
        // Put in front, so saved runs newest first like the list itself: f, e, d, c, b, a. Its
        // first five are the expected entries.
        saved.prepend(path + QStringLiteral(".brauntrunk"));
        QVERIFY(QFileInfo::exists(saved.first()));
    }
    QCOMPARE(lessons().recentLessons(), saved.mid(0, 5));
    const QList<QAction*> entries = lessons().recentMenu()->actions();
    QCOMPARE(entries.size(), 5);
    // The ampersand makes the digit the entry's key in the open menu.
    QCOMPARE(entries[0]->text(), QStringLiteral("&1 f.brauntrunk"));
    QCOMPARE(entries[4]->text(), QStringLiteral("&5 b.brauntrunk"));
    QVERIFY(lessons().recentMenu()->isEnabled());

    // Opened from the menu, a lesson moves to the top; kept in the settings for the next start.
    entries[3]->trigger(); // c
    // Polled, since the lesson may be opened only after trigger() has returned. From f, e, d, c, b
    // the list becomes c, f, e, d, b: c moves up and is not listed twice.
    QTRY_COMPARE(lessons().recentLessons().value(0), saved[3]);
    QCOMPARE(lessons().recentLessons(),
             (QStringList{saved[3], saved[0], saved[1], saved[2], saved[4]}));
    // The new form reads the same settings file, so this shows that the order was stored and not
    // just kept in memory.
    newForm();
    QCOMPARE(lessons().recentLessons(),
             (QStringList{saved[3], saved[0], saved[1], saved[2], saved[4]}));
    QCOMPARE(lessons().recentMenu()->actions().size(), 5);
    QCOMPARE(lessons().recentMenu()->actions()[0]->text(), QStringLiteral("&1 c.brauntrunk"));
}

void LessonTest::missingRecentLessonIsRemovedWithANote() {
    const QString kept = m_dir.filePath(QStringLiteral("bleibt.brauntrunk"));
    const QString gone = m_dir.filePath(QStringLiteral("weg.brauntrunk"));
    QVERIFY(lessons().save(kept));
    QVERIFY(lessons().save(gone));
    QVERIFY(QFile::remove(gone));
    const model::SliderPositions before = positionsOf(*m_form);
    // The first entry is the lesson saved last, which is the deleted one.
    lessons().recentMenu()->actions()[0]->trigger();
    QTRY_COMPARE(m_messages.notes.size(), 1);
    QCOMPARE(m_messages.notes[0],
             QStringLiteral("Die Datei „%1“ gibt es nicht mehr; sie steht nicht mehr unter "
                            "„Zuletzt geöffnet“.")
                 .arg(QDir::toNativeSeparators(gone)));
    QCOMPARE(m_messages.errors, QStringList());
    // The other entry stays: one missing file does not clear the list.
    QCOMPARE(lessons().recentLessons(), QStringList{kept});
    QCOMPARE(lessons().recentMenu()->actions().size(), 1);
    QVERIFY(positionsOf(*m_form) == before);
}

void LessonTest::failedSaveIsReported() {
    // The folder "fehlt" is never created, so the file cannot be made there.
    const QString path = m_dir.filePath(QStringLiteral("fehlt/stunde.brauntrunk"));
    QVERIFY(!lessons().save(path));
    QCOMPARE(m_messages.errors.size(), 1);
    // Just the beginning is compared, because the reason after the colon can depend on the system.
    QVERIFY2(m_messages.errors[0].startsWith(
                 QStringLiteral("Der Unterricht ließ sich nicht als „%1“ speichern: ")
                     .arg(QDir::toNativeSeparators(path))),
             qPrintable(m_messages.errors[0]));
    QVERIFY(!QFileInfo::exists(path));
    // A lesson enters the list after a successful save only.
    QVERIFY(lessons().recentLessons().isEmpty());
}

void LessonTest::recentFileThatIsNoFileIsLeftAlone() {
    // A FIFO in the place of the recent lessons' file: opened, it would block the start.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.conf"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    lessons().setRecentFile(fifo);
    QVERIFY(lessons().recentLessons().isEmpty());
    QVERIFY(!lessons().recentMenu()->isEnabled());
    // The lesson itself must be saved although the list of recent ones has no usable file.
    QVERIFY(lessons().save(m_dir.filePath(QStringLiteral("fifo-stunde.brauntrunk"))));
    QVERIFY(lessons().recentLessons().isEmpty());
    // Still there and still not a regular file: saving has neither deleted the FIFO nor put a
    // settings file in its place.
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    QFile::remove(fifo);

    // A file larger than the program writes is not read.
    const QString large =
        writeTestFile(m_dir, QStringLiteral("gross.conf"),
                      "[recent]\nlessons=/a.brauntrunk\n" + QByteArray(70 * 1024, '#'));
    // The file begins with a lesson entry, followed by 71,680 filler bytes. The empty list
    // therefore cannot come from a file without entries.
    lessons().setRecentFile(large);
    QVERIFY(lessons().recentLessons().isEmpty());
    QFile::remove(large);
}

// Makes the application object and runs the private slots. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(LessonTest)
#include "tst_lesson.moc"
