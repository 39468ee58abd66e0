// Live measurement in the window: a recording driven through "Messung live …" with the dialog
// answered by the test and a source the test plays; the series grows as markers on the chart,
// pauses, continues and stops; the saved CSV reads back as the same series; closing while it
// runs asks first; the command line names the source; a source that cannot be opened is
// reported in German and changes nothing. The fit along equals the fit of the saved file and
// moves the sliders only when it is sound; the control window shows the last temperature large
// in presentation mode and sits where it covers neither the chart nor the readouts, or where the
// user put it; a recording's journal survives a killed program and is offered at the next start.
#include "diagram/measuredmarkers.h"
#include "formfixture.h"
#include "model/measured/coolingfit.h"
#include "model/measured/fitreport.h"
#include "model/measured/measurements.h"
#include "sources/live/recording.h"
#include "sources/live/source.h"
#include "ui/live/livecommands.h"
#include "ui/live/livedialog.h"
#include "ui/live/livejournal.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <pty.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

/// A device the test plays: it opens at once (or refuses) and delivers what the test sends.
class PlayedSource : public sources::live::Source {
public:
    // opens decides what open() answers, so one class plays both a device that is there and one
    // whose port is taken.
    explicit PlayedSource(bool opens)
        : m_opens(opens) {}
    // A refusal leaves the state alone and only sets the error text, which
    // aPlayedSourceThatRefusesIsReported expects to find in the report to the user.
    bool open() override {
        if (!m_opens) {
            setLastError(model::measured::message("Der Anschluss ist belegt."));
            return false;
        }
        setState(State::Connected);
        return true;
    }
    // Tests wait for this state after a stop to see that the recording has let the device go.
    void close() override { setState(State::Closed); }
    QString name() const override { return QStringLiteral("/dev/ttyTEST0"); }
    // With true here, a recording on the device's time base can use the minutes given to send();
    // one on the clock leaves them aside.
    bool deviceTimes() const override { return true; }
    // Emits one reading with one temperature column, whatever the state is. Tests rely on that:
    // they send while paused or after the stop and check that the recording, not the source,
    // leaves the reading out.
    void send(double minutes, double celsius) {
        sources::live::Reading reading;
        reading.deviceMinutes = minutes;
        reading.celsius = {celsius};
        emit readingsArrived({reading});
    }
    // Plays a cable pulled out: the source reports Disconnected although nobody called close().
    void pull() { setState(State::Disconnected); }

private:
    bool m_opens;
};

/// A text with the decimal separator of the language.
QString local(QString text) {
    // Replaces every full stop in the text, so it suits only texts whose full stops are all
    // decimal separators, such as "88.0 °C".
    return text.replace(u'.', ui::decimalSeparator());
}

// The pixel that contains the chart point. floor rounds towards minus infinity, where a plain cast
// to int would round towards zero and shift negative coordinates by one.
QPoint markerPixel(double minutes, double celsius) {
    return {int(std::floor(diagram::chartX(minutes))), int(std::floor(diagram::chartY(celsius)))};
}

/// A cup cooling by the law (k 0.06 /min, 82 °C, 23 °C), read every quarter minute by a probe
/// with a fixed noise of a tenth of a degree.
std::vector<std::pair<double, double>> coolingReadings(int count) {
    // The noise comes from a linear congruential generator with a fixed seed, so each run gets the
    // same readings and a failure can be repeated.
    std::vector<std::pair<double, double>> readings;
    std::uint32_t noise = 7;
    for (int i = 0; i < count; ++i) {
        // The unsigned 32-bit arithmetic wraps around by definition, which serves as the
        // generator's modulus. A signed type would overflow with undefined behaviour.
        noise = noise * 1664525u + 1013904223u;
        const double minutes = 0.25 * i;
        // The upper 24 bits of noise divided by 2^24 lie in [0, 1), so the added term lies between
        // -0.05 and +0.05 °C. For i = 0 noise becomes 1025555898, the fraction about 0.239, the
        // term about -0.026 and the reading about 81.974 °C.
        readings.emplace_back(minutes, 23.0 + 59.0 * std::exp(-0.06 * minutes) +
                                           0.1 * ((noise >> 8) / double(1u << 24) - 0.5));
    }
    return readings;
}

/// What the helper process records before it is killed: times a device sends, exactly.
const std::vector<std::pair<double, double>> ChildReadings = {
    {0.0, 85.25}, {1.0 / 3.0, 84.1}, {0.5, 83.125}, {12.75, 61.0625}};
// Environment variable that turns this executable into the helper process; its value is the
// journal folder. main() looks at whether it is set, journalChild() reads the value.
constexpr char ChildVariable[] = "BRAUNTRUNK_LIVE_JOURNAL_CHILD";

/// The helper process: records ChildReadings into a journal in the folder its variable names,
/// says "ready" and waits to be killed.
int journalChild(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    ui::measured::MeasuredData data;
    ui::live::LiveCommands live(&window, data);
    live.setJournalFolder(qEnvironmentVariable(ChildVariable));
    // A QPointer turns null when the source is destroyed, so the check after start() also notices
    // a source that was opened and dropped again.
    QPointer<PlayedSource> source;
    live.setSourceFactory([&source](const QString&, int) {
        auto played = std::make_unique<PlayedSource>(true);
        source = played.get();
        return sources::live::OpenedSource{std::move(played), {}};
    });
    // On failure the process ends without having said "ready", and the parent test stops waiting
    // and fails there.
    if (!live.start(ui::live::LiveChoice{QStringLiteral("/dev/ttyTEST0")}) || !source)
        return 2;
    // These must be in the journal before "ready" is printed, because the parent may kill the
    // process right after reading that word and then expects four readings.
    for (const auto& [t, celsius] : ChildReadings)
        source->send(t, celsius);
    std::puts("ready");
    // stdout is a pipe here and therefore buffered in blocks. Without the flush "ready" would stay
    // in the buffer and the parent would run into its timeout.
    std::fflush(stdout);
    // The event loop keeps the process alive with live still in scope, so no destructor can finish
    // the recording in good order before the kill.
    return QApplication::exec();
}

// The widget's area in screen coordinates without a window frame, to be compared with the
// frameGeometry() of another window.
QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

/// The height of the digits label shows in the grabbed window: the rows that hold ink (pixels
/// far from the background's grey) in the columns of its first two characters.
int digitHeight(QWidget* window, const QLabel* label) {
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed image has device pixels while label geometry is in logical ones. Positions and
    // sizes are multiplied by this ratio on the way in, and the height is divided by it at the
    // end.
    const qreal ratio = image.devicePixelRatio();
    const QRect area(QPointF(label->mapTo(window, QPoint(0, 0)) * ratio).toPoint(),
                     (QSizeF(label->size()) * ratio).toSize());
    // The background is sampled one pixel inside the label's upper left corner, so that corner
    // must be free of text.
    const int background = qGray(image.pixel(area.topLeft() + QPoint(1, 1)));
    // The threshold of 100 grey levels leaves out the pale antialiased edges of the glyphs and
    // works for dark text on light ground and the reverse.
    const auto ink = [&](int x, int y) {
        return std::abs(qGray(image.pixel(x, y)) - background) > 100;
    };
    // Finds the leftmost column with ink, which is the left edge of the first digit. The inner
    // break leaves the column; the outer loop then ends because left is no longer negative.
    int left = -1;
    for (int x = area.left(); x <= area.right() && left < 0; ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (ink(x, y)) {
                left = x;
                break;
            }
    // A label without any ink has height 0, which fails a comparison with a needed height instead
    // of passing by chance.
    if (left < 0)
        return 0;
    // Two digits' width less 5 %, so that the character after them stays out. A decimal comma
    // reaches below the baseline and would make the digits look taller than they are.
    const int width =
        int(QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("88")) * ratio * 0.95);
    // first and last become the top and bottom rows with ink; one inked pixel is enough for a row
    // to count.
    int first = -1;
    int last = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = left; x < std::min(left + width, area.right() + 1); ++x)
            if (ink(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    // Both end rows count, hence the + 1: rows 10 to 49 are 40 device pixels, which at a ratio of
    // 2 gives a height of 20.
    return qRound((last - first + 1) / ratio);
}

// Names without the folder, and only files ending in .journal. Other files in the folder have to
// be looked for separately, as the test of the killed program does at its end.
QStringList journalsIn(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files);
}

} // namespace

// Runs each test against a main window of its own. The questions, reports and dialogs that would
// stop for a user are replaced by functions that note the text in a member and answer from
// another, so a test sets the answer first, acts, and then reads what was asked.
class TestLive : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    // Not owned: the opened source is handed over to the live commands. The QPointer becomes null
    // when they destroy it, instead of dangling.
    QPointer<PlayedSource> m_source;
    // Collects the texts of reported errors in order; the titles are dropped.
    QStringList m_errors;
    QStringList m_questions;
    // Answer to the question asked on closing. Unset counts as no, so a test that did not expect
    // the question sees its window stay open.
    std::optional<bool> m_answer;
    QStringList m_restoreQuestions;
    // Answer to the offer of restoring a journal. init() does not reset it, and the test object is
    // shared by all tests, so a test that depends on it sets it itself.
    bool m_restoreAnswer = false;
    // Kept when init() is called again within a test, so a second window looks into the same
    // folder as the first; cleanup() removes it.
    std::unique_ptr<QTemporaryDir> m_journals;
    // The time the recording's clock shows, in milliseconds. It moves only when a test sets it,
    // which makes clock times exact.
    std::int64_t m_now = 0;

    // Looks the commands up in the present window at each call. A reference kept across a change
    // of m_form would dangle.
    ui::live::LiveCommands& live() { return *m_form->liveCommands(); }
    /// The points the chart shows with its first series.
    std::size_t shownPoints() const {
        // The chart data follows a recording with a delay, so right after the first reading there
        // may be no series yet; that counts as 0 points. Hence the callers wait with QTRY_COMPARE.
        const auto& series = m_form->measuredData().series();
        return series.empty() ? 0 : series[0].minutes.size();
    }

    /// Starts a recording through the action, the dialog answered with choice.
    bool startPlayed(bool opens = true, sources::live::Recording::TimeBase timeBase =
                                            sources::live::Recording::TimeBase::Device) {
        // Stands in for the dialog, which would otherwise block the test; the rest of the path
        // from the action to the recording is the program's own.
        live().setDialog([timeBase] {
            return ui::live::LiveChoice{QStringLiteral("/dev/ttyTEST0"), 115200, timeBase};
        });
        // Ignores the port and the baud rate, so no real device is touched. The raw pointer is
        // noted before the ownership moves on, since source is empty afterwards.
        live().setSourceFactory([this, opens](const QString&, int) {
            auto source = std::make_unique<PlayedSource>(opens);
            m_source = source.get();
            return sources::live::OpenedSource{std::move(source), {}};
        });
        // trigger() runs the connected slots before it returns, so the line below already sees
        // whether the recording has begun.
        live().liveAction()->trigger();
        return live().isRecording();
    }

private slots:
    // Qt Test runs this before each test function and each data row. Some tests also call it
    // halfway through: it then replaces the window and puts the hooks on the new one, but keeps
    // the journal folder, so that the new window finds what the old one left.
    void init() {
        m_form = makeActivatedForm();
        m_errors.clear();
        m_questions.clear();
        m_answer.reset();
        m_now = 0;
        live().setErrorReport([this](const QString&, const QString& text) { m_errors << text; });
        live().setCloseQuestion([this](const QString&, const QString& text) {
            m_questions << text;
            return m_answer.value_or(false);
        });
        // The function reads m_now at each call, so a test moves the recording's time by assigning
        // to the member.
        live().setClock([this] { return m_now; });
        m_restoreQuestions.clear();
        live().setRestoreQuestion([this](const QString&, const QString& text) {
            m_restoreQuestions << text;
            return m_restoreAnswer;
        });
        // The journals go to a folder of the test's own.
        if (!m_journals)
            m_journals = std::make_unique<QTemporaryDir>();
        // Set again for each new window, since the folder belongs to the window's live commands
        // and not to the test.
        live().setJournalFolder(m_journals->path());
    }
    void cleanup() {
        // Closing the window at the end of a test must not ask.
        m_answer = true;
        // The window goes before the folder, because a recording that still runs has its journal
        // in there.
        m_form.reset();
        m_journals.reset();
    }

    // Feeds a known cooling curve, lets the fit along run in the window, then saves, reads and
    // fits the same recording by hand. Both fits must agree in all digits, which also means that
    // the file loses nothing of the readings.
    void aFitAlongEqualsTheFitOfTheSavedFile() {
        QVERIFY(startPlayed());
        // Taken before the fit moves anything: the expected slider positions are computed below
        // from the saved fit and these starting positions.
        const model::SliderPositions before = positionsOf(*m_form);
        // 60 readings a quarter of a minute apart, from 0 to 14.75 minutes.
        const auto readings = coolingReadings(60);
        for (const auto& [t, celsius] : readings)
            m_source->send(t, celsius);
        QTRY_COMPARE(shownPoints(), readings.size());
        // The spy has to exist before the box is clicked, or a quick first fit could be over
        // before anyone counts it.
        QSignalSpy done(&live(), &ui::live::LiveCommands::fitAlongDone);
        live().setFitInterval(50);
        // Clicks near the upper left corner, where the box and its label are. A check box ignores
        // clicks on the empty part of its area, which its centre can be when the layout stretches
        // it.
        QTest::mouseClick(live().control()->fitAlongBox(), Qt::LeftButton, Qt::KeyboardModifiers(),
                          QPoint(4, 4));
        QVERIFY(live().fitsAlong());
        QVERIFY(done.wait(10000));
        QVERIFY(live().lastFit());
        // A copy, because further fits run later in this test and lastFit() then holds a newer
        // one.
        const model::measured::CoolingFit fit = *live().lastFit();
        QVERIFY2(fit.ok(), fit.error.c_str());

        // The saved recording, read back and fitted as "An Messwerte anpassen" fits it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("aufnahme.csv"));
        QVERIFY(live().saveTo(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The string_view does not own its characters, so text has to live until the reading is
        // done.
        const model::measured::ReadResult read =
            model::measured::readMeasurements(std::string_view(text.constData(), text.size()));
        QVERIFY(read.ok());
        model::measured::FitOptions options;
        options.span = model::measured::defaultFitSpan(read.series[0]);
        const model::measured::CoolingFit saved =
            model::measured::fitCooling(read.series[0], options);
        QVERIFY(saved.ok());
        // 17 significant digits tell any two doubles apart, so comparing the texts demands
        // equality to the last bit. QCOMPARE on the doubles themselves would accept a small
        // relative difference.
        QCOMPARE(QString::number(fit.coolingCoeff, 'g', 17),
                 QString::number(saved.coolingCoeff, 'g', 17));
        QCOMPARE(QString::number(fit.startTemp, 'g', 17),
                 QString::number(saved.startTemp, 'g', 17));
        QCOMPARE(QString::number(fit.roomTemp, 'g', 17), QString::number(saved.roomTemp, 'g', 17));
        // Compares with the coefficient the readings were made with. Agreement of the two fits
        // alone would also hold if both were wrong in the same way.
        QVERIFY(std::abs(fit.coolingCoeff - 0.06) < 0.002);

        // The sliders moved as "An Messwerte anpassen" moves them; k and Tr shown with their
        // errors in the language's spelling.
        QCOMPARE(positionsOf(*m_form),
                 model::measured::nearestSliderPositions(saved, before).positions);
        // The same separator goes into both expected texts, so the test holds in each language the
        // window may run in.
        const std::string separator = ui::decimalSeparatorText();
        const auto [k, kError] = model::measured::valueWithError(
            saved.coolingCoeff, saved.coolingCoeffError, 4, separator);
        const auto [room, roomError] =
            model::measured::valueWithError(saved.roomTemp, saved.roomTempError, 1, separator);
        const QString shown = live().control()->fitLabel()->text();
        QVERIFY2(
            shown.contains(QStringLiteral("k = %1 ± %2 /min")
                               .arg(QString::fromStdString(k), QString::fromStdString(kError))),
            qPrintable(shown));
        QVERIFY2(shown.contains(
                     QStringLiteral("Tr = %1 ± %2 °C")
                         .arg(QString::fromStdString(room), QString::fromStdString(roomError))),
                 qPrintable(shown));
        QVERIFY(shown.contains(ui::decimalSeparator()));
        QVERIFY(live().control()->fitLabel()->isVisible());

        // No new point, no new fit, however often the interval passes; a new point, a new fit.
        QTest::qWait(300);
        // The spy still holds the one fit from before the wait, which was several intervals long.
        QCOMPARE(done.size(), 1);
        // refit() also answers false when asked directly, since the recording has not grown since
        // the last fit.
        QVERIFY(!live().refit());
        m_source->send(15.0, 45.0);
        QVERIFY(done.wait(10000));
        QCOMPARE(done.size(), 2);
        // 60 readings and the one just sent: the fit has used the whole recording, not just the
        // new part.
        QCOMPARE(live().lastFit()->points, std::size_t(61));

        // Switched off, it fits no more.
        QTest::mouseClick(live().control()->fitAlongBox(), Qt::LeftButton, Qt::KeyboardModifiers(),
                          QPoint(4, 4));
        QVERIFY(!live().fitsAlong());
        // A new reading is needed here. Without one no fit would come anyway, and the count would
        // prove nothing about the box.
        m_source->send(15.25, 44.9);
        QTest::qWait(300);
        QCOMPARE(done.size(), 2);
    }

    void aFitAlongThatFailsOrIsDoubtfulLeavesTheSliders_data() {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QString>("says");
        // Two points are too few for a fit, so this row takes the path where the fit fails and the
        // message begins with the reason it was not possible.
        QTest::newRow("two points")
            << QList<QPointF>{{0, 80}, {1, 78}} << QStringLiteral("Anpassung nicht möglich: ");
        // Five readings within 0.3 °C show no cooling. This row takes the other path, on which the
        // result is called uncertain and must not move the sliders.
        QTest::newRow("flat") << QList<QPointF>{{0, 50}, {1, 50.2}, {2, 49.9}, {3, 50.1}, {4, 50}}
                              << QStringLiteral("unsicher");
    }
    void aFitAlongThatFailsOrIsDoubtfulLeavesTheSliders() {
        QFETCH(QList<QPointF>, points);
        QFETCH(QString, says);
        QVERIFY(startPlayed());
        // Taken after the start of the recording, so that only the fit can be the cause of a
        // difference.
        const model::SliderPositions before = positionsOf(*m_form);
        for (const QPointF& point : points)
            m_source->send(point.x(), point.y());
        QTRY_COMPARE(shownPoints(), std::size_t(points.size()));
        QSignalSpy done(&live(), &ui::live::LiveCommands::fitAlongDone);
        // Switched on directly and with the usual interval, unlike the test above; the wait below
        // is long enough for it.
        live().setFitAlong(true);
        QVERIFY(done.wait(10000));
        QCOMPARE(positionsOf(*m_form), before);
        QVERIFY2(live().control()->messageLabel()->text().contains(says),
                 qPrintable(live().control()->messageLabel()->text()));
        // The commands' last message and the label in the control window have to stay the same
        // text, as other tests read either.
        QCOMPARE(live().lastMessage(), live().control()->messageLabel()->text());
    }

    void theLastTemperatureIsLargeInPresentationMode() {
        // Switched on before the recording starts, so the control window first appears in this
        // mode and has to be large from the beginning.
        m_form->setPresentation(true);
        // The window system resizes the window some time after the request. The sizes below are
        // meaningful only once it fills the screen.
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QVERIFY(startPlayed());
        m_source->send(1.0, 88.0);
        ui::live::LiveControl* control = live().control();
        QTRY_COMPARE(control->temperatureLabel()->text(), local(QStringLiteral("88.0 °C")));
        QCoreApplication::processEvents();
        const int rows = m_form->screen()->geometry().height();
        // 4.4 % of the screen's height, rounded up: 48 pixels for a height of 1080 (47.52) and 34
        // for 768 (33.79).
        const int needed = int(std::ceil(0.044 * rows));
        const int large = digitHeight(control, control->temperatureLabel());
        QVERIFY2(large >= needed, qPrintable(QStringLiteral("%1 px of %2").arg(large).arg(needed)));
        // It stays on the screen, and from 1024 × 768 on (below, the band under the chart has
        // no room for it beside the readouts) it covers neither the chart nor the readouts.
        const QRect frame = control->frameGeometry();
        // The available geometry leaves out areas the desktop reserves, such as a task bar, so it
        // is stricter than the screen's own.
        QVERIFY(m_form->screen()->availableGeometry().contains(frame));
        if (m_form->screen()->geometry().width() >= 1024 && rows >= 768) {
            QVERIFY2(!frame.intersects(globalRect(m_form->PaintBox1)),
                     qPrintable(QStringLiteral("%1 %2 %3 %4")
                                    .arg(frame.x())
                                    .arg(frame.y())
                                    .arg(frame.width())
                                    .arg(frame.height())));
            QVERIFY(!frame.intersects(globalRect(m_form->Panel3)));
        }

        // Outside presentation mode the readout is small again, and large once more in it.
        m_form->setPresentation(false);
        // Compared with the height measured before, not with a fixed number, so the test does not
        // depend on the font. It waits because the new size may take a moment to be painted.
        QTRY_VERIFY(digitHeight(control, control->temperatureLabel()) < large);
        m_form->setPresentation(true);
        QTRY_COMPARE(digitHeight(control, control->temperatureLabel()), large);
    }

    void theControlWindowStaysClearOfTheChartAndWhereTheUserPutsIt() {
        QVERIFY(startPlayed());
        ui::live::LiveControl* control = live().control();
        const QRect screen = m_form->screen()->availableGeometry();
        QVERIFY(screen.contains(control->frameGeometry()));
        // From 1024 × 768 on there is room for it beside the window or below the chart.
        if (screen.width() >= 1024 && screen.height() >= 768) {
            QVERIFY(!control->frameGeometry().intersects(globalRect(m_form->PaintBox1)));
            QVERIFY(!control->frameGeometry().intersects(globalRect(m_form->Panel3)));
        }
        // Beside the window where the screen has room for it.
        const QRect window = m_form->frameGeometry();
        // The 8 is the gap between the two windows. right() is the last pixel inside, so on a
        // screen 1920 wide a window 1193 wide from 0 leaves 1919 - 1192 = 727 pixels, enough for a
        // control window of 300 and the gap.
        if (screen.right() - window.right() > control->frameGeometry().width() + 8)
            QVERIFY(control->frameGeometry().left() > window.right());
        // Moved by the user, it comes back there with the next recording.
        const QPoint moved = screen.topLeft() + QPoint(40, 30);
        // Stands for the user dragging the window; the position includes the frame, as does pos()
        // below.
        control->move(moved);
        live().stop();
        // Hidden so that the second recording has to show and place it anew. If it stayed open,
        // its unchanged position would prove nothing.
        control->hide();
        QVERIFY(startPlayed());
        QVERIFY(control->isVisible());
        QCOMPARE(control->pos(), moved);
    }

    // The control window measures 300 × 200 in all rows and keeps a gap of 8 where it can. The
    // expected points can be worked out by hand from the rectangles.
    void theControlWindowsPlace_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QList<QRect>>("keepClear");
        QTest::addColumn<QPoint>("place");
        const QRect hd(0, 0, 1920, 1080);
        const QRect xga(0, 0, 1024, 768);
        // The window ends before x = 1193, so with the gap the place is 1193 + 8 = 1201, level
        // with the window's top.
        QTest::newRow("room on the right")
            << hd << QRect(0, 0, 1193, 1004) << QList<QRect>{} << QPoint(1201, 0);
        // On the right 1893 + 8 + 300 goes beyond 1920. On the left 700 - 8 - 300 = 392 fits,
        // again at the height of the window's top.
        QTest::newRow("room on the left")
            << hd << QRect(700, 40, 1193, 1004) << QList<QRect>{} << QPoint(392, 40);
        // The window fills the screen, so the place is in its lower right corner: x = 1024 - 8 -
        // 300 = 716 and y = 768 - 8 - 200 = 560. The chart ends at y = 449 and is not touched. In
        // the next row the readouts reach from x = 690 to 1010 at that height, so the place moves
        // left to 364, where it ends at 663.
        QTest::newRow("no room: lower right")
            << xga << QRect(0, 0, 1024, 768) << QList<QRect>{QRect(10, 10, 840, 440)}
            << QPoint(716, 560);
        // The readouts at the lower right: along the lower edge until they are clear.
        QTest::newRow("readouts at the lower right")
            << xga << QRect(0, 0, 1024, 768)
            << QList<QRect>{QRect(10, 10, 840, 440), QRect(690, 458, 321, 257)} << QPoint(364, 560);
        // The window's right edge is at 824, giving x = 824 - 8 - 300 = 516. Its bottom lies below
        // the screen, so y is held at the lowest place that still fits, 768 - 200 = 568.
        QTest::newRow("window partly off the screen")
            << xga << QRect(-200, 500, 1024, 768) << QList<QRect>{} << QPoint(516, 568);
        // The area to keep clear is the whole screen, so no place satisfies it; the lower right
        // corner is taken all the same rather than none.
        QTest::newRow("nothing clear")
            << xga << QRect(0, 0, 1024, 768) << QList<QRect>{xga} << QPoint(716, 560);
    }
    void theControlWindowsPlace() {
        QFETCH(QRect, screen);
        QFETCH(QRect, window);
        QFETCH(QList<QRect>, keepClear);
        QFETCH(QPoint, place);
        const QSize control(300, 200);
        QCOMPARE(ui::live::controlPlace(screen, window, control, keepClear), place);
        // Checks the expected point itself, so a row whose place lies off the screen cannot be
        // added to the table by mistake.
        QVERIFY(screen.contains(QRect(place, control)));
    }

    // A line in the journal is a time in minutes and one field per column, separated by tabs. It
    // counts only with its line end, since a killed program can leave the last one cut at any
    // character.
    void aJournalKeepsEveryCompleteLine_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::vector<double>>("times");
        QTest::addColumn<int>("columns");
        // The first line marks the file as a journal; after it come lines with a key, a tab and a
        // value. Readings follow directly.
        const QByteArray head = "Brauntrunk-Aufnahme\nbegonnen\t2026-12-18T09:15:00.000Z\n"
                                "quelle\t/dev/ttyACM0\nnamen\tKaffee\n";
        QTest::newRow("whole") << head + "0\t85.25\n0.5\t84.125\n"
                               << std::vector<double>{0, 0.5} << 1;
        // 84.1 is a valid number although the device sent 84.125. Only the absent line end shows
        // that the line is cut, so the row must be dropped and not read as 84.1.
        QTest::newRow("cut in a number")
            << head + "0\t85.25\n0.5\t84.1" << std::vector<double>{0} << 1;
        QTest::newRow("cut after a field")
            << head + "0\t85.25\n0.5\t" << std::vector<double>{0} << 1;
        // Here the number happens to be whole, but nothing in the text tells this from the case
        // above, so it is dropped as well.
        QTest::newRow("cut before the line's end")
            << head + "0\t85.25\n0.5\t84.125" << std::vector<double>{0} << 1;
        // A line that cannot be read is skipped and reading goes on after it. The last line has
        // its line end, but 8x is no number, so its time 0.75 does not appear either.
        QTest::newRow("garbage between") << head + "0\t85.25\n\x01\x02x\n0.5\t84.125\n0.75\t8x\n"
                                         << std::vector<double>{0, 0.5} << 1;
        // An empty field between two tabs is a column without a reading, not an error: the row
        // stays with its time, and the second column keeps its place.
        QTest::newRow("a gap") << head + "0\t\t21.5\n0.25\t85\t21.5\n"
                               << std::vector<double>{0, 0.25} << 2;
        // -1 columns stands for a text that is no journal at all, for which parseJournal() returns
        // nothing rather than empty contents.
        QTest::newRow("no journal")
            << QByteArray("Zeit;Temperatur\n0;85\n") << std::vector<double>{} << -1;
    }
    void aJournalKeepsEveryCompleteLine() {
        QFETCH(QByteArray, text);
        QFETCH(std::vector<double>, times);
        QFETCH(int, columns);
        const std::optional<ui::live::JournalContents> contents = ui::live::parseJournal(text);
        QCOMPARE(contents.has_value(), columns >= 0);
        // Nothing more to compare for a text that is no journal; going on would read an empty
        // optional.
        if (!contents)
            return;
        QCOMPARE(contents->times, times);
        QCOMPARE(contents->rows.size(), times.size());
        QCOMPARE(int(contents->rows.back().size()), columns);
        QCOMPARE(contents->source, QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(contents->names, QStringList{QStringLiteral("Kaffee")});
        QCOMPARE(contents->started, QDateTime(QDate(2026, 12, 18), QTime(9, 15), Qt::UTC));
        // The row with the gap: its first field is an empty optional, its second one holds the
        // number.
        if (columns == 2) {
            QVERIFY(!contents->rows[0][0]);
            QCOMPARE(*contents->rows[0][1], 21.5);
        } else {
            QCOMPARE(*contents->rows[0][0], 85.25);
        }
    }

    // Needs a real second process, because a kill has to end the recording without any destructor
    // or close event. This executable starts itself as the helper, which records ChildReadings and
    // waits.
    void aKilledProgramsRecordingIsOfferedAtTheNextStart() {
        QTemporaryDir folder;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(ChildVariable), folder.path());
        child.setProcessEnvironment(environment);
        // Without arguments: the environment variable alone makes the helper, so no test names are
        // passed on and no tests run in it.
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        // Output may arrive in pieces, so it is gathered until the word is complete. Each piece
        // may take up to 20 s; the loop also ends when the helper dies without saying it.
        while (!said.contains("ready") && child.waitForReadyRead(20000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), said.constData());
        // While its program runs, the journal is that program's.
        live().setJournalFolder(folder.path());
        // Checked apart from the offer below, so a failure shows whether the search or the
        // question is at fault.
        QVERIFY(ui::live::unfinishedJournals(folder.path()).empty());
        QVERIFY(!live().offerUnfinished());
        QVERIFY(m_restoreQuestions.isEmpty());

        child.kill();
        QVERIFY(child.waitForFinished());
        // CrashExit confirms that the helper was killed. Had it ended by itself, the journal could
        // have been dealt with in good order and the test would show nothing.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(journalsIn(folder.path()).size(), 1);

        // Set after the checks above, where no question may have been asked.
        m_restoreAnswer = true;
        QVERIFY(live().offerUnfinished());
        QCOMPARE(m_restoreQuestions.size(), 1);
        QVERIFY2(m_restoreQuestions[0].startsWith(QStringLiteral("Eine Aufnahme vom ")),
                 qPrintable(m_restoreQuestions[0]));
        QVERIFY2(m_restoreQuestions[0].endsWith(
                     QStringLiteral(" wurde nicht beendet (4 Messwerte). Wiederherstellen?")),
                 qPrintable(m_restoreQuestions[0]));
        // Splits the pairs into the two columns a series has, to compare them whole.
        std::vector<double> times;
        std::vector<double> celsius;
        for (const auto& [t, c] : ChildReadings) {
            times.push_back(t);
            celsius.push_back(c);
        }
        QCOMPARE(m_form->measuredData().series().size(), std::size_t(1));
        // Vectors are compared without tolerance, so even a third of a minute, which has no finite
        // decimal form, must come back from the journal's text as the same double.
        QCOMPARE(m_form->measuredData().series()[0].minutes, times);
        QCOMPARE(m_form->measuredData().series()[0].celsius, celsius);
        QCOMPARE(m_form->measuredData().overlay()->title,
                 QStringLiteral("Messwerte: /dev/ttyTEST0"));
        // A restored recording is finished: it can be saved from the control window but does not
        // go on.
        QVERIFY(!live().isRecording());
        QVERIFY(live().control()->isVisible());
        QVERIFY(live().control()->saveButton()->isEnabled());
        // Offered once: the journal is this program's now.
        QVERIFY(!live().offerUnfinished());
        QCOMPARE(m_restoreQuestions.size(), 1);

        // Saved, it reads back as the same series, and its journal goes.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("aufnahme.csv"));
        live().setSaveDialog([path] { return path; });
        QVERIFY(live().save());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const model::measured::ReadResult read =
            model::measured::readMeasurements(std::string_view(text.constData(), text.size()));
        QVERIFY(read.ok());
        QCOMPARE(read.series[0].minutes, times);
        QCOMPARE(read.series[0].celsius, celsius);
        QCOMPARE(journalsIn(folder.path()), QStringList());
        // Looks for all files, not just journals, so anything kept beside the journal while it was
        // in use has to be gone too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    // Destroys the window with the recording running, without a close event, which leaves the
    // journal as a kill would but within one process. Answering no to the offer then has to remove
    // it for good.
    void aRecordingLeftWithoutTheCloseIsOfferedAndNoRemovesIt() {
        QVERIFY(startPlayed());
        m_source->send(0.0, 80.0);
        m_source->send(1.0, 79.0);
        // The path is copied, because the journal object goes with the window.
        const QString journal = live().journal().path();
        QVERIFY(QFile::exists(journal));
        // The window goes without being closed, the recording running: as if killed.
        m_form.reset();
        QVERIFY(QFile::exists(journal));
        m_form = makeActivatedForm();
        // Puts the hooks on a new window and clears the noted questions, but keeps the journal
        // folder with the journal left in it.
        init();
        m_restoreAnswer = false;
        // false means that nothing was restored, here because the answer was no.
        QVERIFY(!live().offerUnfinished());
        QCOMPARE(m_restoreQuestions.size(), 1);
        QVERIFY(m_restoreQuestions[0].contains(QStringLiteral("(2 Messwerte)")));
        QVERIFY(!QFile::exists(journal));
        QVERIFY(m_form->measuredData().isEmpty());
        // With the journal removed there is nothing left to offer, so the count of questions below
        // stays at 1.
        QVERIFY(!live().offerUnfinished());
        QCOMPARE(m_restoreQuestions.size(), 1);
    }

    void aRecordingBegunDuringTheQuestionIsNotReplaced() {
        QVERIFY(startPlayed());
        m_source->send(0.0, 80.0);
        const QString journal = live().journal().path();
        m_form.reset();
        m_form = makeActivatedForm();
        init();
        // The command line's source begins to record while the question is open.
        live().setRestoreQuestion([this](const QString&, const QString&) {
            startPlayed();
            return true;
        });
        // The answer was yes, yet nothing is restored: a recording is running by the time the
        // question returns, and its data must not be overwritten.
        QVERIFY(!live().offerUnfinished());
        QVERIFY(live().isRecording());
        // Gives the new recording a value of its own, 70 instead of 80, so the chart shows which
        // of the two it holds.
        m_source->send(0.5, 70.0);
        QTRY_COMPARE(shownPoints(), std::size_t(1));
        QCOMPARE(m_form->measuredData().series()[0].celsius, std::vector<double>{70.0});
        // The journal left waits for the next start, beside the new recording's.
        QVERIFY(QFile::exists(journal));
        QVERIFY(live().journal().path() != journal);
        // Two journals lie in the folder, but the one of the running recording does not count as
        // unfinished.
        QCOMPARE(ui::live::unfinishedJournals(m_journals->path()).size(), std::size_t(1));
    }

    // end is a list of steps separated by spaces that the test carries out in turn. "gone"
    // destroys the window without closing it, as when the program is killed; the journal may be
    // removed only when the user has had the chance to save or has decided against it.
    void theJournalGoesOnlyWithAnOrderlyEnd_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stopped and saved") << QStringLiteral("save") << false;
        QTest::newRow("replaced by a new recording") << QStringLiteral("replace") << false;
        QTest::newRow("closed, the question answered") << QStringLiteral("close") << false;
        QTest::newRow("stopped, then closed") << QStringLiteral("stop close") << false;
        QTest::newRow("stopped, the window gone") << QStringLiteral("stop gone") << true;
        QTest::newRow("running, the window gone") << QStringLiteral("gone") << true;
        QTest::newRow("saved while running, the window gone")
            << QStringLiteral("save gone") << true;
    }
    void theJournalGoesOnlyWithAnOrderlyEnd() {
        QFETCH(QString, end);
        QFETCH(bool, kept);
        QVERIFY(startPlayed());
        m_source->send(0.0, 80.0);
        m_source->send(1.0, 79.0);
        const QString journal = live().journal().path();
        QVERIFY(QFile::exists(journal));
        // Reads the file while the recording still runs, so both readings must have reached it at
        // once and not just when the journal is closed.
        const std::optional<ui::live::JournalContents> written = [&journal] {
            QFile file(journal);
            return file.open(QIODevice::ReadOnly) ? ui::live::parseJournal(file.readAll())
                                                  : std::nullopt;
        }();
        QVERIFY(written);
        QCOMPARE(written->times, (std::vector<double>{0.0, 1.0}));
        QTemporaryDir dir;
        live().setSaveDialog([&dir] { return dir.filePath(QStringLiteral("a.csv")); });
        // Yes to the question on closing, so the row that closes while recording gets through.
        m_answer = true;
        for (const QString& step : end.split(u' ')) {
            if (step == QLatin1String("save")) {
                // Only the row that consists of "save" alone stops first. "save gone" saves in the
                // middle of a recording, which can still grow afterwards, and therefore has to
                // keep its journal.
                if (end == QLatin1String("save"))
                    live().stop();
                QVERIFY(live().save());
            } else if (step == QLatin1String("replace")) {
                QVERIFY(startPlayed());
                // The new recording must have its own journal; the old one's path is checked at
                // the end.
                QVERIFY(QFile::exists(live().journal().path()));
            } else if (step == QLatin1String("close")) {
                // close() asks and runs the orderly end; the reset after it only destroys a window
                // already closed.
                QVERIFY(m_form->close());
                m_form.reset();
            } else if (step == QLatin1String("stop")) {
                live().stop();
            } else if (step == QLatin1String("gone")) {
                m_form.reset();
            }
        }
        QCOMPARE(QFile::exists(journal), kept);
    }

    void theCommandIsInTheMenuAndOnCtrlL() {
        QAction* action = live().liveAction();
        QCOMPARE(action->text(), QStringLiteral("Messung live …"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        // A shortcut works only for an action that belongs to a visible widget. The context menu
        // alone would not make the key work while it is closed.
        QVERIFY(m_form->actions().contains(action));
        const QList<QAction*> menu = m_form->chartMenu()->actions();
        QVERIFY(menu.contains(action));
        // After the measured commands.
        QVERIFY(menu.indexOf(action) > menu.indexOf(m_form->measuredCommands()->removeAction()));
        // The key opens the dialog.
        int asked = 0;
        live().setDialog([&asked] {
            // Returns an empty choice, as a cancelled dialog does, so no recording may start.
            ++asked;
            return std::optional<ui::live::LiveChoice>();
        });
        QTest::keyClick(m_form.get(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QVERIFY(!live().isRecording());
    }

    void readingsGrowAsMarkersOnTheChart() {
        // The chart without a recording, to tell later which pixels the markers have changed.
        const QImage before =
            m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Times from the start of the recording: the device's own times are left aside.
        QVERIFY(startPlayed(true, sources::live::Recording::TimeBase::Clock));
        // The source was made through the factory and is still alive, so sending to it is allowed.
        QVERIFY(m_source);
        QVERIFY(live().control()->isVisible());
        // Five minutes in milliseconds. The reading sent next carries the device time 100 but must
        // be recorded at 5.
        m_now = 5 * 60000;
        m_source->send(100.0, 30.0);
        m_now = 20 * 60000;
        m_source->send(101.0, 80.0);
        // The chart follows within the throttle's 200 ms.
        QTRY_COMPARE(m_form->measuredData().series().size(), std::size_t(1));
        QTRY_COMPARE(m_form->measuredData().series()[0].minutes.size(), std::size_t(2));
        m_now = 35 * 60000;
        m_source->send(102.0, 95.0);
        QTRY_COMPARE(m_form->measuredData().series()[0].minutes.size(), std::size_t(3));
        QCOMPARE(m_form->measuredData().series()[0].minutes, (std::vector<double>{5, 20, 35}));
        QCOMPARE(m_form->measuredData().series()[0].celsius, (std::vector<double>{30, 80, 95}));
        QCOMPARE(m_form->measuredData().assignment(), (ui::measured::Assignment{0, -1, -1}));
        QCOMPARE(m_form->measuredData().overlay()->title,
                 QStringLiteral("Messwerte: /dev/ttyTEST0"));

        // The image is painted after the data has changed, so the comparison is repeated until the
        // two differ.
        QTRY_VERIFY(m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32) !=
                    before);
        const QImage after =
            m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor silver = diagram::curveColour(diagram::Curve::Black);
        for (const auto& [t, celsius] : {std::pair{5.0, 30.0}, {20.0, 80.0}, {35.0, 95.0}}) {
            // The centre of the marker, which has to be filled with the curve's colour. The
            // tolerance of 40 allows for antialiasing.
            const QColor inside = after.pixelColor(markerPixel(t, celsius));
            QVERIFY2(std::abs(inside.red() - silver.red()) < 40 &&
                         std::abs(inside.blue() - silver.blue()) < 40,
                     qPrintable(inside.name()));
            // Three pixels to the right of the centre the image must have changed as well, so the
            // marker is larger than a dot.
            QVERIFY(before.pixel(markerPixel(t, celsius) + QPoint(3, 0)) !=
                    after.pixel(markerPixel(t, celsius) + QPoint(3, 0)));
        }
        // The control window shows the last reading large and counts the readings.
        QCOMPARE(live().control()->temperatureLabel()->text(), local(QStringLiteral("95.0 °C")));
        QCOMPARE(live().control()->countLabel()->text(),
                 local(QStringLiteral("3 Messwerte bis 35.0 min")));
        // As plain text the label shows the characters as they are and does not take them for
        // markup.
        QCOMPARE(live().control()->temperatureLabel()->textFormat(), Qt::PlainText);
    }

    void aDeviceOnASerialPortIsRecordedThroughTheDialog() {
        // A pseudo-terminal stands for the board; the dialog's choice goes to the real source.
        int master = -1;
        // The test keeps both ends open until the source has closed the port by its name.
        int slave = -1;
        char name[256] = {};
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        const QString port = QString::fromLocal8Bit(name);
        live().setDialog([port] {
            return ui::live::LiveChoice{port, 9600, sources::live::Recording::TimeBase::Device};
        });
        live().liveAction()->trigger();
        QVERIFY(live().isRecording());
        QCOMPARE(live().source()->name(), port);
        // The literal is split before the C because C is a hexadecimal digit and would become part
        // of the escape \xb0. The times are in seconds and counted from the first reading: 30 s
        // becomes 0 and 90 s becomes (90 - 30) / 60 = 1 minute. The line between them is no
        // reading and is left out.
        const QByteArray lines = "Zeit (s);Temperatur (\xc2\xb0"
                                 "C)\n30;80,5\nGarbage\n90;79,25\n";
        QCOMPARE(::write(master, lines.constData(), std::size_t(lines.size())),
                 ssize_t(lines.size()));
        QTRY_COMPARE(m_form->measuredData().series().size(), std::size_t(1));
        QTRY_COMPARE(m_form->measuredData().series()[0].celsius,
                     (std::vector<double>{80.5, 79.25}));
        // Times from the device's first reading.
        QCOMPARE(m_form->measuredData().series()[0].minutes, (std::vector<double>{0.0, 1.0}));
        // 79.25 is exact in binary, so this also fixes the rounding of a half: up to 79.3, not to
        // the even digit 79.2.
        QCOMPARE(live().control()->temperatureLabel()->text(), local(QStringLiteral("79.3 °C")));
        QVERIFY(!live().lastMessage().isEmpty());
        live().stop();
        // The source closes some time after the stop, so the test waits before it takes the
        // pseudo-terminal away.
        QTRY_COMPARE(live().source()->state(), sources::live::Source::State::Closed);
        ::close(master);
        ::close(slave);
    }

    void pauseContinueAndStop() {
        QVERIFY(startPlayed());
        ui::live::LiveControl* control = live().control();
        m_source->send(1.0, 60.0);
        QCOMPARE(control->pauseButton()->text(), QStringLiteral("Pause"));
        QTest::mouseClick(control->pauseButton(), Qt::LeftButton);
        QCOMPARE(live().recording()->state(), sources::live::Recording::State::Paused);
        QCOMPARE(control->pauseButton()->text(), QStringLiteral("Weiter"));
        // A pause does not end the recording: closing the window would still ask.
        QVERIFY(live().isRecording());
        // Readings while paused are left out.
        m_source->send(2.0, 59.0);
        QTest::mouseClick(control->pauseButton(), Qt::LeftButton);
        QCOMPARE(live().recording()->state(), sources::live::Recording::State::Running);
        QCOMPARE(control->pauseButton()->text(), QStringLiteral("Pause"));
        m_source->send(3.0, 58.0);
        QTest::mouseClick(control->stopButton(), Qt::LeftButton);
        QCOMPARE(live().recording()->state(), sources::live::Recording::State::Stopped);
        QVERIFY(!live().isRecording());
        // The device is let go once the stop has reached it.
        QTRY_COMPARE(m_source->state(), sources::live::Source::State::Closed);
        QVERIFY(!control->pauseButton()->isEnabled());
        QVERIFY(!control->stopButton()->isEnabled());
        QVERIFY(control->saveButton()->isEnabled());
        // Stopping shows at once what was recorded; readings after the stop are not taken.
        QCOMPARE(m_form->measuredData().series()[0].celsius, (std::vector<double>{60, 58}));
        m_source->send(4.0, 57.0);
        // Longer than the chart's throttle of 200 ms, so a reading wrongly taken after the stop
        // would have appeared by now.
        QTest::qWait(250);
        QCOMPARE(m_form->measuredData().series()[0].celsius, (std::vector<double>{60, 58}));
    }

    void aLostDeviceIsShownAsPlainText() {
        QVERIFY(startPlayed());
        m_source->send(1.0, 60.0);
        m_source->send(3.5, 55.0);
        m_source->pull();
        QVERIFY2(live().lastMessage().contains(QStringLiteral("Verbindung getrennt")),
                 qPrintable(live().lastMessage()));
        QCOMPARE(live().control()->messageLabel()->text(), live().lastMessage());
        QCOMPARE(live().control()->messageLabel()->textFormat(), Qt::PlainText);
        // A lost connection alone does not end the recording; that is left to the user, who keeps
        // the readings so far.
        QVERIFY(live().isRecording());
    }

    void theSavedRecordingReadsBackAsTheSameSeries() {
        QVERIFY(startPlayed());
        // The third time is earlier than the second, so the order of arrival has to survive the
        // file. One third checks that the times are written with enough digits.
        const std::vector<std::pair<double, double>> points = {
            {0.0, 85.25}, {0.5, 84.125}, {1.0 / 3.0, 83.1}, {12.75, 61.0625}};
        for (const auto& [t, celsius] : points)
            m_source->send(t, celsius);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("aufnahme.csv"));
        live().setSaveDialog([path] { return path; });
        QTest::mouseClick(live().control()->saveButton(), Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const model::measured::ReadResult read =
            model::measured::readMeasurements(std::string_view(text.constData(), text.size()));
        QVERIFY(read.ok());
        QCOMPARE(read.series.size(), std::size_t(1));
        // Compared with the recording itself and not with the chart's data, which may lag behind
        // by the throttle.
        QCOMPARE(read.series[0].minutes, live().recording()->series()[0].minutes);
        QCOMPARE(read.series[0].celsius, live().recording()->series()[0].celsius);
        QCOMPARE(read.series[0].celsius, (std::vector<double>{85.25, 84.125, 83.1, 61.0625}));
        QCOMPARE(m_errors, QStringList());

        // A file that cannot be written is reported, naming it.
        const QString blocked = dir.filePath(QStringLiteral("fehlt/aufnahme.csv"));
        live().setSaveDialog([blocked] { return blocked; });
        QVERIFY(!live().save());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(QStringLiteral("kann nicht")), qPrintable(m_errors[0]));
        QVERIFY(m_errors[0].contains(QStringLiteral("aufnahme.csv")));
    }

    // Goes through the three cases in one test: no recording, then one with the answer no, then
    // the same one with yes.
    void closingWhileRecordingAsks() {
        // Without a recording the window closes without a question.
        {
            QVERIFY(m_form->close());
            QVERIFY(m_questions.isEmpty());
            m_form = makeActivatedForm();
            init();
        }
        QVERIFY(startPlayed());
        m_source->send(1.0, 60.0);
        // close() returns false when the window refuses. After that both window and recording must
        // be as before.
        m_answer = false;
        QVERIFY(!m_form->close());
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(m_form->isVisible());
        QVERIFY(live().isRecording());
        m_answer = true;
        QVERIFY(m_form->close());
        QCOMPARE(m_questions.size(), 2);
        QVERIFY(!m_form->isVisible());
    }

    // The readings have not been saved, but only a recording that runs brings up the question.
    void closingAfterTheStopDoesNotAsk() {
        QVERIFY(startPlayed());
        live().stop();
        QVERIFY(m_form->close());
        QVERIFY(m_questions.isEmpty());
    }

    void aSourceThatCannotBeOpenedIsReported_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such port")
            << QStringLiteral("/nonexistent/ttyACM9") << QStringLiteral("ttyACM9");
        QTest::newRow("neither port nor address")
            << QStringLiteral("Thermometer") << QStringLiteral("weder ein serieller Anschluss");
    }
    void aSourceThatCannotBeOpenedIsReported() {
        QFETCH(QString, location);
        QFETCH(QString, says);
        // Loads a file first, so that there is something on display which a failed start could
        // wrongly clear.
        QVERIFY(m_form->measuredCommands()->loadText(QStringLiteral("Zeit (min);T\n1;50\n"),
                                                     QStringLiteral("vorher.csv")));
        // No source factory is set, so the location goes to the program's own opening code and the
        // messages are the real ones.
        live().setDialog([location] { return ui::live::LiveChoice{location}; });
        live().liveAction()->trigger();
        QVERIFY(!live().isRecording());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].startsWith(QStringLiteral("Die Messung kann nicht beginnen.")),
                 qPrintable(m_errors[0]));
        QVERIFY2(m_errors[0].contains(says), qPrintable(m_errors[0]));
        // What was shown stays.
        QCOMPARE(m_form->measuredData().source(), QStringLiteral("vorher.csv"));
        // The control window may not have been created at all when no recording has begun, so a
        // null pointer is accepted too.
        QVERIFY(!live().control() || !live().control()->isVisible());
    }

    void aPlayedSourceThatRefusesIsReported() {
        QVERIFY(!startPlayed(false));
        // The report is a fixed first sentence, a line break and the source's own last error, as
        // set in PlayedSource::open().
        QCOMPARE(m_errors, QStringList{QStringLiteral(
                               "Die Messung kann nicht beginnen.\nDer Anschluss ist belegt.")});
    }

    void theDialogOffersPortsBaudRatesAndAnAddress() {
        ui::live::LiveDialog dialog;
        QCOMPARE(dialog.baudBox()->count(), 2);
        QCOMPARE(dialog.baudBox()->currentData().toInt(), 115200);
        QCOMPARE(dialog.baudBox()->itemData(0).toInt(), 9600);
        QVERIFY(dialog.serialButton()->isChecked());
        QCOMPARE(dialog.addressEdit()->placeholderText(),
                 QStringLiteral("http://192.168.1.23:8080"));
        dialog.phyphoxButton()->setChecked(true);
        // The address field is still empty, so there is nothing to record from yet.
        QVERIFY(!dialog.recordButton()->isEnabled());
        // The spaces around the address are there on purpose: choice() has to return it without
        // them.
        dialog.addressEdit()->setText(QStringLiteral(" http://10.0.0.7:8080 "));
        QVERIFY(dialog.recordButton()->isEnabled());
        dialog.clockTimeButton()->setChecked(true);
        const ui::live::LiveChoice choice = dialog.choice();
        QCOMPARE(choice.location, QStringLiteral("http://10.0.0.7:8080"));
        QCOMPARE(choice.timeBase, sources::live::Recording::TimeBase::Clock);
    }

    // A bare name from the system's list gets /dev/ in front, a COM name stays as it is, and a
    // full path is not prefixed twice.
    void portsAreNamedAsTheSourceTakesThem_data() {
        QTest::addColumn<QString>("portName");
        QTest::addColumn<QString>("location");
        QTest::newRow("ttyACM0") << "ttyACM0"
                                 << "/dev/ttyACM0";
        QTest::newRow("cu.usbmodem1") << "cu.usbmodem1"
                                      << "/dev/cu.usbmodem1";
        QTest::newRow("COM3") << "COM3"
                              << "COM3";
        QTest::newRow("path") << "/dev/ttyUSB1"
                              << "/dev/ttyUSB1";
    }
    void portsAreNamedAsTheSourceTakesThem() {
        QFETCH(QString, portName);
        QFETCH(QString, location);
        QCOMPARE(ui::live::portLocation(portName), location);
    }

    // Each row is read by two functions, one for the file and one for the live source, which must
    // not take each other's arguments. An empty live means that no choice is expected; baud is
    // then not looked at.
    void theCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("live");
        QTest::addColumn<int>("baud");
        const QString p = QStringLiteral("brauntrunk");
        QTest::newRow("none") << QStringList{p} << QString() << QString() << 0;
        QTest::newRow("file") << QStringList{p, "a.csv"} << "a.csv" << QString() << 0;
        // Without --baud the rate is 115200, the same as the dialog's preset.
        QTest::newRow("live") << QStringList{p, "--live", "/dev/ttyACM0"} << QString()
                              << "/dev/ttyACM0" << 115200;
        QTest::newRow("live baud") << QStringList{p, "--live", "/dev/ttyACM0", "--baud", "9600"}
                                   << QString() << "/dev/ttyACM0" << 9600;
        QTest::newRow("baud first")
            << QStringList{p, "--baud", "9600", "--live", "COM3"} << QString() << "COM3" << 9600;
        QTest::newRow("phyphox") << QStringList{p, "--live", "http://192.168.1.23:8080"}
                                 << QString() << "http://192.168.1.23:8080" << 115200;
        // The values after --language and --live must not be mistaken for the measurement file,
        // which is the last argument here.
        QTest::newRow("live and file")
            << QStringList{p, "--language", "en", "--live", "/dev/ttyUSB0", "b.csv"} << "b.csv"
            << "/dev/ttyUSB0" << 115200;
        // --baud without --live starts nothing, but its value still has to be skipped when the
        // file is looked for.
        QTest::newRow("baud alone")
            << QStringList{p, "--baud", "9600", "c.csv"} << "c.csv" << QString() << 0;
        // A rate that is no number discards the whole live choice instead of falling back to
        // 115200.
        QTest::newRow("baud no number")
            << QStringList{p, "--live", "/dev/ttyACM0", "--baud", "schnell"} << QString()
            << QString() << 0;
        QTest::newRow("live without value")
            << QStringList{p, "--live"} << QString() << QString() << 0;
    }
    void theCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QString, live);
        QFETCH(int, baud);
        QCOMPARE(ui::measured::measurementFileArgument(arguments), file);
        // The variable live hides the member function of the same name in this test, so the
        // commands cannot be reached by it here.
        const std::optional<ui::live::LiveChoice> choice = ui::live::liveArgument(arguments);
        QCOMPARE(choice.has_value(), !live.isEmpty());
        if (choice) {
            QCOMPARE(choice->location, live);
            QCOMPARE(choice->baud, baud);
        }
    }
};

// Written out instead of QTEST_MAIN because the same executable also serves as the helper process
// of the killed-program test.
int main(int argc, char** argv) {
    // Asked before the QApplication below is made: journalChild() creates its own, and a process
    // may have only one.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return journalChild(argc, argv);
    QApplication app(argc, argv);
    // Fixes the logical resolution at 96 dpi, so font sizes, and the layouts the tests measure, do
    // not depend on the display's setting.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    TestLive test;
    // Returns the number of failed tests, so 0 tells the caller that all have passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_live.moc"
