// A live recording growing on the chart: each push of new readings draws only the new markers
// (and the legend, when it reads otherwise) onto the chart shown, repaints only those columns and
// leaves the chart exactly as a full redraw of the same data, at 100 % and in presentation mode;
// anything else that changed (a slider, a new recording, another source, a zoom, a running
// redraw) redraws all of it; the sliders are handled between the pushes.
#include "formfixture.h"

#include "diagram/measuredoverlay.h"
#include "model/measured/measurements.h"
#include "ui/measured/measureddata.h"

#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

namespace {

/// A recording's series as a device delivers it: a reading a second.
class Recording {
public:
    /// hot: the cup stays at 98 °C from minute 20 on, so that the markers run along the top of
    /// the chart, under the legend's places.
    explicit Recording(bool hot = false)
        : m_hot(hot) {
        m_series[0].name = "Temperatur";
    }

    void add(int readings) {
        for (int i = 0; i < readings; ++i, ++m_next) {
            const double minutes = m_next / 60.0;
            m_series[0].minutes.push_back(minutes);
            m_series[0].celsius.push_back(m_hot && minutes >= 20
                                              ? 98.0
                                              : 22 + 68 * std::exp(-0.05 * minutes) +
                                                    std::sin(0.37 * m_next));
        }
    }
    const std::vector<model::measured::Series>& series() const { return m_series; }

private:
    bool m_hot;
    int m_next = 0;
    std::vector<model::measured::Series> m_series{1};
};

/// The chart a full redraw of the window's slider positions with its measurements composes at
/// its present scale and style: the background, the curves, the markers and the legend.
QImage fullChart(const TForm1& form) {
    QImage raster = form.backgroundPicture().copy();
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions(positionsOf(form)), state,
                         form.chartStyle());
    // A copy without the legend the window composed: the legend laid out afresh.
    diagram::MeasuredOverlay overlay = *form.measuredData().overlay();
    overlay.legendPicture = {};
    diagram::drawMeasuredOverlay(raster, overlay, form.chartStyle());
    return raster;
}

/// The parts of the chart area repainted since the last take().
class Repaints : public QObject {
public:
    explicit Repaints(QWidget* area)
        : m_area(area) {
        area->installEventFilter(this);
    }
    QRegion take() { return std::exchange(m_region, QRegion()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_area && event->type() == QEvent::Paint)
            m_region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* m_area;
    QRegion m_region;
};

const QString Device = QStringLiteral("/dev/ttyACM0");

} // namespace

class LiveRecordingTest : public QObject {
    Q_OBJECT

    ui::measured::MeasuredData& data() { return m_form->measuredData(); }

    void present() {
        m_form->setPresentation(true);
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QCoreApplication::processEvents();
        QVERIFY(m_form->isPresentation());
    }

    /// The recording's readings so far as a new recording, drawn in full.
    void startRecording(const Recording& recording) {
        data().setRecorded(recording.series(), Device, true);
        QCoreApplication::processEvents();
        QVERIFY(!data().lastChangeGrew());
        QCOMPARE(DiagramBitmap, fullChart(*m_form));
    }

    /// The recording's readings so far handed to the window as LiveCommands hands them.
    void push(const Recording& recording) {
        data().setRecorded(recording.series(), Device, false);
        QCoreApplication::processEvents();
    }

private slots:
    void init() { m_form = makeActivatedForm(); }
    void cleanup() {
        m_slice.reset();
        m_form.reset();
    }

    void aGrowingRecordingDrawsOnlyWhatChanged_data() {
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("perPush");
        for (const bool presentation : {false, true}) {
            const char* mode = presentation ? "presentation" : "100 %";
            // A new marker nearly every reading.
            QTest::addRow("%s, the first minutes", mode) << presentation << false << 20 << 1;
            QTest::addRow("%s, several readings a push", mode) << presentation << false << 300 << 7;
            // Points past 40 minutes: counted in the legend, whose note changes with every push
            // (first "1 Punkt …", then "2 Punkte …").
            QTest::addRow("%s, past 40 minutes", mode) << presentation << false << 2395 << 1;
            // Markers reaching under the legend move it, and the legend is drawn over them.
            QTest::addRow("%s, under the legend", mode) << presentation << true << 1100 << 23;
        }
    }
    void aGrowingRecordingDrawsOnlyWhatChanged() {
        QFETCH(bool, presentation);
        QFETCH(bool, hot);
        QFETCH(int, first);
        QFETCH(int, perPush);
        if (presentation)
            present();
        Recording recording(hot);
        recording.add(first);
        startRecording(recording);
        const QRectF firstLegend = diagram::measuredLegendRect(*data().overlay());

        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        Repaints repaints(m_form->PaintBox1);
        const QRect area = m_form->PaintBox1->rect();
        for (int i = 0; i < 30; ++i) {
            recording.add(perPush);
            push(recording);
            QVERIFY(data().lastChangeGrew());
            // Drawn onto the chart shown: no redraw, and only some columns repainted.
            QCOMPARE(redraws.count(), 0);
            const QRect repainted = repaints.take().boundingRect();
            QVERIFY2(repainted.width() < area.width() / 2,
                     qPrintable(QStringLiteral("push %1 repainted %2 of %3 columns")
                                    .arg(i)
                                    .arg(repainted.width())
                                    .arg(area.width())));
            // And yet as a full redraw of the same data, on the raster and on screen.
            QCOMPARE(DiagramBitmap, fullChart(*m_form));
            QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
        }
        if (first >= 2400)
            QCOMPARE(data().pointsOutside(), std::size_t(first + 30 * perPush - 2401));
        if (hot)
            QVERIFY(diagram::measuredLegendRect(*data().overlay()) != firstLegend);
    }

    void aSliderMovedDuringARecordingRedrawsTheCurvesAndKeepsTheMarkers_data() {
        QTest::addColumn<bool>("presentation");
        QTest::newRow("100 %") << false;
        QTest::newRow("presentation") << true;
    }
    void aSliderMovedDuringARecordingRedrawsTheCurvesAndKeepsTheMarkers() {
        QFETCH(bool, presentation);
        if (presentation)
            present();
        Recording recording;
        recording.add(200);
        startRecording(recording);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QScrollBar* const sliders[] = {m_form->koeff, m_form->Zeitpkt, m_form->Raumtemp};
        for (int i = 0; i < 9; ++i) {
            recording.add(40);
            push(recording);
            QCOMPARE(redraws.count(), i);
            QCOMPARE(DiagramBitmap, fullChart(*m_form));
            // The slider's redraw draws the curves anew and the markers over them.
            QScrollBar* slider = sliders[i % 3];
            slider->setValue(slider->value() + (i % 2 == 0 ? 7 : -3));
            QCOMPARE(redraws.count(), i + 1);
            QCoreApplication::processEvents();
            QCOMPARE(DiagramBitmap, fullChart(*m_form));
            QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
        }
    }

    void theSlidersAreHandledBetweenThePushes() {
        // Pushes as fast as the event loop turns, and a slider key sent with each: every key is
        // handled before the next push, none waits for the recording.
        Recording recording;
        recording.add(100);
        startRecording(recording);
        QScrollBar* slider = m_form->koeff;
        const int start = slider->value();
        int moves = 0;
        connect(slider, &QScrollBar::valueChanged, this, [&] { ++moves; });
        std::vector<int> movesBetween;
        int pushes = 0;
        QTimer pusher;
        pusher.setInterval(0);
        connect(&pusher, &QTimer::timeout, this, [&] {
            if (pushes > 0)
                movesBetween.push_back(std::exchange(moves, 0));
            if (pushes++ == 20) {
                pusher.stop();
                return;
            }
            recording.add(30);
            data().setRecorded(recording.series(), Device, false);
            QCoreApplication::postEvent(
                slider, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
            QCoreApplication::postEvent(
                slider, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
        });
        pusher.start();
        QTRY_VERIFY(!pusher.isActive());
        QCOMPARE(movesBetween, std::vector<int>(20, 1));
        QCOMPARE(slider->value(), start + 20 * slider->singleStep());
        QCOMPARE(DiagramBitmap, fullChart(*m_form));
        QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
    }

    void aPushDuringARedrawIsDrawnByThatRedraw() {
        Recording recording;
        recording.add(300);
        startRecording(recording);
        // Every yield point of the redraw hands pending events to the event loop; the first
        // one receives a push.
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        int yields = 0;
        bool pushedDuringRedraw = false;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == 5) {
                QMetaObject::invokeMethod(
                    this,
                    [&] {
                        pushedDuringRedraw = m_form->redrawGate().isRunning();
                        recording.add(120);
                        data().setRecorded(recording.series(), Device, false);
                    },
                    Qt::QueuedConnection);
            }
        };
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        m_form->milchanteil->setValue(m_form->milchanteil->value() + 5);
        m_form->redrawGate().yieldProbe = nullptr;
        QVERIFY(pushedDuringRedraw);
        QVERIFY(data().lastChangeGrew());
        // The running redraw started again with the grown recording: one chart, drawn in full.
        QCOMPARE(redraws.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(DiagramBitmap, fullChart(*m_form));
        QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
    }

    void anythingElseRedrawsAll_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("a new recording") << 0;
        QTest::newRow("another source") << 1;
        QTest::newRow("a file loaded in between") << 2;
        QTest::newRow("a zoom, then a push") << 3;
        QTest::newRow("presentation mode, then a push") << 4;
    }
    void anythingElseRedrawsAll() {
        QFETCH(int, change);
        Recording recording;
        recording.add(500);
        startRecording(recording);
        recording.add(60);
        push(recording);
        QVERIFY(data().lastChangeGrew());
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        recording.add(60);
        int expectedRedraws = 1;
        QString source = Device;
        switch (change) {
        case 0:
            data().setRecorded(recording.series(), Device, true);
            break;
        case 1:
            source = QStringLiteral("/dev/ttyUSB0");
            data().setRecorded(recording.series(), source, false);
            break;
        case 2:
            QVERIFY(
                data().load("Zeit (min),Becher\n5,30\n20,80\n", QStringLiteral("b.csv")).isEmpty());
            data().setRecorded(recording.series(), Device, false);
            expectedRedraws = 2;
            break;
        case 3: {
            const int width = m_form->PaintBox1->width();
            m_form->setZoomPercent(m_form->zoomPercent() == 90 ? 75 : 90);
            QTRY_VERIFY(m_form->PaintBox1->width() < width);
            push(recording);
            break;
        }
        case 4:
            present();
            push(recording);
            break;
        }
        QCoreApplication::processEvents();
        QVERIFY(!data().lastChangeGrew() || change >= 3);
        if (change < 3)
            QCOMPARE(redraws.count(), expectedRedraws);
        QCOMPARE(DiagramBitmap.size(), m_form->backgroundPicture().size());
        QCOMPARE(DiagramBitmap, fullChart(*m_form));
        QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
        // And the next push draws onto that chart.
        const qsizetype before = redraws.count();
        recording.add(60);
        data().setRecorded(recording.series(), source, false);
        QCoreApplication::processEvents();
        QVERIFY(data().lastChangeGrew());
        QCOMPARE(redraws.count(), before);
        QCOMPARE(DiagramBitmap, fullChart(*m_form));
        QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
    }

private:
    std::unique_ptr<TForm1> m_form;
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

QTEST_MAIN(LiveRecordingTest)
#include "tst_liverecording.moc"
