// Zoom and full screen: every control, font and the chart scale together, nothing is clipped,
// focus, positions and texts survive, and each change redraws the chart once. A zoom never grows
// the content beyond the screen, a remembered zoom comes back whole, and full screen is
// presentation mode. Runs with a 5120 × 2880 screen, where every step fits, and a 1024 × 768
// screen beside it, where no step above 100 % does.
#include "clipping.h"
#include "contrast.h"
#include "formfixture.h"

#include "diagram/chart.h"
#include "ui/view/viewsettings.h"
#include "ui/view/zoom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <map>
#include <optional>

namespace {

/// The geometry of every control of the window, by name, but those that place themselves: the
/// focus mark (around the focused slider) and the chart's trace (beside the pointer).
std::map<QString, QRect> geometries(const TForm1& form) {
    // The map is keyed and sorted by object name, so two snapshots can be compared as a whole with
    // ==. Each rectangle is relative to the control's own parent, which lets it be scaled without
    // knowing where the parent lies.
    std::map<QString, QRect> result;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        // A control without a name has no key here. Child windows are left out because their
        // geometry is in screen coordinates and does not scale with the layout.
        if (!w->objectName().isEmpty() && !w->isWindow() && w->objectName() != "focusMark" &&
            w->objectName() != "chartTrace")
            result[w->objectName()] = w->geometry();
    }
    return result;
}

/// A layout rectangle at scale, every edge rounded on its own.
QRect expectedAt(const QRect& r, double scale) {
    // The size is the difference of two rounded edges, so controls that touch at 100 % still touch
    // when scaled. Left 5 and width 5 at 1.1 give the edges 6 and 11, hence width 5, where
    // rounding the width by itself would give 6.
    const int left = qRound(r.left() * scale);
    const int top = qRound(r.top() * scale);
    return QRect(left, top, qRound((r.left() + r.width()) * scale) - left,
                 qRound((r.top() + r.height()) * scale) - top);
}

QImage chartOnScreen(TForm1& form) {
    // QImage equality also compares the pixel format, so everything grabbed from the screen is
    // brought to RGB32 before it meets a rendered chart.
    return form.PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// The chart as a fresh redraw in presentation mode composes it.
QImage presentedChart(const TForm1& form) {
    // 840 is the chart's width at 100 %, so the quotient is the scale that the full-screen layout
    // arrived at, which need not be one of the zoom steps.
    QImage raster = diagram::chartBackground(form.PaintBox1->width() / 840.0, form.chartStyle());
    // A new plot state on a new background: nothing of an earlier, interrupted redraw can enter
    // the expected picture.
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions(positionsOf(form)), state,
                         form.chartStyle());
    return raster;
}

/// The 1024 × 768 screen beside the large one.
QScreen* smallScreen() {
    // The screen is recognised by its size alone. Without a match the result is null, which
    // initTestCase rejects before a test can dereference it.
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == QSize(1024, 768))
            return screen;
    }
    return nullptr;
}

/// A window placed on screen before it is shown.
std::unique_ptr<TForm1> formOn(QScreen* screen) {
    // The window is returned unshown. Callers either show it directly or leave that to
    // showRemembered, which picks the starting zoom for the screen set here.
    auto form = std::make_unique<TForm1>();
    form->move(screen->availableGeometry().topLeft());
    form->setScreen(screen);
    return form;
}

void activate(TForm1& form) {
    // Key shortcuts and the focus checks need an active window. A QVERIFY in this helper would
    // only return from the helper and let the test run on, so a failure ends the program instead.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window did not become active");
}

QImage windowOnScreen(TForm1& form) {
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test starts with a newly built, active window at 100 % and the layout recorded from it.
// Tests about remembered zooms or the small screen drop that window first and build their own.
class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // When a check in initTestCase fails, Qt Test runs none of the test functions, so they can
        // rely on both screens being there.
        QVERIFY2(smallScreen(), "this test runs with a 1024 x 768 screen beside the large one");
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(5120, 2880));
        // The remembered view lives in the test location, never in the user's settings.
        QStandardPaths::setTestModeEnabled(true);
        // These two names select the store that a default-constructed QSettings opens, so they
        // have to be set before init clears it for the first time.
        QCoreApplication::setOrganizationName(QStringLiteral("BrauntrunkZoomTest"));
        QCoreApplication::setApplicationName(QStringLiteral("BrauntrunkZoomTest"));
    }
    void cleanupTestCase() { QSettings().clear(); }

    void init() {
        // Cleared before the window is built, so a zoom saved by the previous test cannot reach
        // this one.
        QSettings().clear();
        m_form = makeActivatedForm();
        m_layout = geometries(*m_form);
    }
    void cleanup() {
        // The slice was constructed on the form's redraw gate, so it has to go while the form
        // still exists.
        m_slice.reset();
        m_form.reset();
    }

    void keysStepThroughTheZoomLevels() {
        // The last step appears twice: a further key press at 300 % stays there and does not wrap
        // round.
        const QList<int> in{110, 125, 150, 175, 200, 250, 300, 300};
        for (int expected : in) {
            QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(m_form->zoomPercent(), expected);
        }
        QTest::keyClick(m_form.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(m_form->zoomPercent(), 100);
        // The same at the lower end: after 75 % another press changes nothing.
        for (int expected : {90, 75, 75}) {
            QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(m_form->zoomPercent(), expected);
        }
        // Ctrl and the equals key also zooms in, here from 75 % back to 90 %.
        QTest::keyClick(m_form.get(), Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(m_form->zoomPercent(), 90);
    }

    void ctrlWheelZoomsInsteadOfMovingASlider() {
        QScrollBar* slider = m_form->milchanteil;
        // The event goes straight to the slider, which would otherwise scroll on it, and is
        // handled before sendEvent returns. The delta is in eighths of a degree, so 120 is one
        // notch of an ordinary wheel.
        const auto wheel = [slider](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(slider, &event);
        };
        wheel(120, Qt::ControlModifier);
        QCOMPARE(m_form->zoomPercent(), 110);
        wheel(60, Qt::ControlModifier); // half a notch: nothing yet
        QCOMPARE(m_form->zoomPercent(), 110);
        // The two halves add up to 120, a full notch, and take the zoom one step from 110 % to 125
        // %.
        wheel(60, Qt::ControlModifier);
        QCOMPARE(m_form->zoomPercent(), 125);
        // Two notches in a single event are two steps: 125 % to 110 % to 100 %.
        wheel(-240, Qt::ControlModifier);
        QCOMPARE(m_form->zoomPercent(), 100);
        // 3333 is the position the slider starts with; none of the wheel events may have moved it.
        QCOMPARE(slider->value(), 3333);
    }

    void everyStepScalesTheLayoutAndClipsNothing_data() {
        QTest::addColumn<int>("percent");
        for (int percent : ui::view::zoom::Steps)
            QTest::newRow(qPrintable(QString::number(percent))) << percent;
    }

    void everyStepScalesTheLayoutAndClipsNothing() {
        QFETCH(int, percent);
        m_form->milchanteil->setFocus();
        // A position other than the initial one, so the later check would notice a zoom that puts
        // the sliders back to their defaults.
        m_form->ScrollBar1->setValue(137);
        const QStringList texts = boxTexts(*m_form);
        // The spy is created after the slider has moved, so the redraw caused by that move is not
        // counted.
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        m_form->setZoomPercent(percent);

        // The window already stands at 100 %, so choosing that step redraws nothing. The count is
        // read without running the event loop, so for other steps the redraw has to be finished
        // when setZoomPercent returns.
        QCOMPARE(redraws.count(), percent == 100 ? 0 : 1);
        // The lookup with at() throws for a name that the recorded layout lacks, so a named
        // control that appears only when zooming also fails the test.
        const double scale = percent / 100.0;
        for (const auto& [name, geometry] : geometries(*m_form))
            QCOMPARE(geometry, expectedAt(m_layout.at(name), scale));
        QVERIFY2(clippedTexts(*m_form).isEmpty(), qPrintable(clippedTexts(*m_form).join(", ")));

        // Fonts follow the zoom, rounded down.
        m_form->Label1->ensurePolished();
        // The conversion to int cuts off the fraction: at 175 % 13 × 1.75 = 22.75 gives 22 pixels,
        // not 23.
        QCOMPARE(m_form->Label1->font().pixelSize(), int(13 * scale));

        // Focus, positions and texts survive; the chart is composed at the new size.
        QCOMPARE(QApplication::focusWidget(), m_form->milchanteil);
        QCOMPARE(m_form->ScrollBar1->value(), 137);
        QCOMPARE(boxTexts(*m_form), texts);
        const model::CoolingParameters p = model::parametersFromPositions(positionsOf(*m_form));
        // The raster and the picture on the widget are checked separately, because a correct
        // raster could still be shown stretched or out of date.
        QCOMPARE(DiagramBitmap.size(), m_form->PaintBox1->size());
        QCOMPARE(DiagramBitmap.convertToFormat(QImage::Format_RGB32),
                 diagram::renderChart(p, scale));
        QCOMPARE(chartOnScreen(*m_form), diagram::renderChart(p, scale));
    }

    void backAtOneHundredPercentEverythingIsAsLaidOut() {
        // The way leads through a step with many rounded edges. If zooming scaled the current
        // rectangles instead of the original ones, the rounding errors would stay behind at 100 %.
        m_form->setZoomPercent(250);
        m_form->setZoomPercent(100);
        QCOMPARE(geometries(*m_form), m_layout);
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
        m_form->Edit1->ensurePolished();
        QCOMPARE(m_form->Edit1->font().pixelSize(), 13);
    }

    void theInfoPictureFollowsTheZoom() {
        m_form->setZoomPercent(150);
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
        // 663 × 1.5 = 994.5 is rounded to 995, and 408 × 1.5 is exactly 612.
        QCOMPARE(m_form->Image2->size(), QSize(995, 612));
        // The device-independent size is the pixmap's size divided by its device pixel ratio, so
        // this holds even when the pixmap carries more pixels than the label.
        QCOMPARE(m_form->Image2->pixmap().deviceIndependentSize().toSize(), QSize(995, 612));
        // The panel is still open here, so the picture has to follow a zoom while it is visible as
        // well as when it is opened.
        m_form->setZoomPercent(100);
        QCOMPARE(m_form->Image2->pixmap().size(), QSize(663, 408));
    }

    void theFocusMarkAndTheThumbsStandOutWhenEnlarged_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("line");
        // The mark's line: 1 pixel up to 100 %, above that 2 pixels per 100 %, rounded.
        QTest::newRow("75 %") << 75 << 1;
        QTest::newRow("100 %") << 100 << 1;
        // 2 × 1.1 = 2.2 is rounded to 2, so the first step above 100 % already doubles the line.
        QTest::newRow("110 %") << 110 << 2;
        QTest::newRow("150 %") << 150 << 3;
        QTest::newRow("200 %") << 200 << 4;
        QTest::newRow("300 %") << 300 << 6;
    }

    void theFocusMarkAndTheThumbsStandOutWhenEnlarged() {
        QFETCH(int, percent);
        QFETCH(int, line);
        QScrollBar* slider = m_form->milchanteil;
        // Taken before focus and zoom change anything; it is the reference for the slider both at
        // 100 % and after the return to it.
        const QImage sliderAt100 = slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
        slider->setFocus();
        m_form->setZoomPercent(percent);

        // The mark: its line white, one pixel clear of the slider, on the panel's grey.
        const QFrame* mark = m_form->focusMark();
        QVERIFY(mark->isVisible());
        // On each side the mark reaches past the slider by its line and the one-pixel gap: at 150
        // % that is 3 + 1 = 4 pixels.
        QCOMPARE(mark->geometry(),
                 slider->geometry().adjusted(-line - 1, -line - 1, line + 1, line + 1));
        // Only the mark's rectangle is grabbed from the panel, so x = 0 is the outermost column of
        // the mark's left line.
        const QImage panel =
            m_form->Panel1->grab(mark->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        // Halfway down, a row crosses just the left line; near the top or bottom it could run
        // along a horizontal one.
        const int middle = panel.height() / 2;
        for (int x = 0; x < line; ++x)
            QCOMPARE(panel.pixel(x, middle), qRgb(255, 255, 255));
        // Columns 0 to line - 1 are the line itself, so the column at line is the gap, where the
        // panel shows through.
        const QRgb ground = panel.pixel(line, middle);
        QVERIFY(contrast::ratio(qRgb(255, 255, 255), ground) >= 3.0);

        // The thumb against its track.
        QStyleOptionSlider option;
        // QScrollBar keeps its own initStyleOption protected, so the option is filled by hand.
        // Range, page step and position all enter into the thumb's rectangle; leaving one out
        // would sample the wrong place.
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.pageStep = slider->pageStep();
        option.singleStep = slider->singleStep();
        option.subControls = QStyle::SC_All;
        const QRect thumb = slider->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                            QStyle::SC_ScrollBarSlider, slider);
        const QRect track = slider->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                            QStyle::SC_ScrollBarGroove, slider);
        // Grabbed again, since the reference above shows the slider before the zoom.
        const QImage shown = slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb thumbColour = shown.pixel(thumb.center());
        // The track on the wider side of the thumb, halfway to its end.
        const int trackX = thumb.left() - track.left() > track.right() - thumb.right()
                               ? (track.left() + thumb.left()) / 2
                               : (thumb.right() + track.right()) / 2;
        // With a track from 0 to 200 and a thumb from 40 to 60 the right side is the wider one,
        // and x is (60 + 200) / 2 = 130. Taking the wider side keeps the sample off the thumb even
        // when it sits at one end.
        const QRgb trackColour = shown.pixel(trackX, thumb.center().y());
        const double ratio = contrast::ratio(thumbColour, trackColour);
        qInfo("%d %%: thumb against track %.2f : 1", percent, ratio);
        // Below 100 % the ratio is only logged. At 100 % the focused slider must equal the
        // unfocused reference, as the focus mark is drawn outside it.
        if (percent > 100) {
            QVERIFY2(ratio >= 3.0, qPrintable(QString::number(ratio)));
        } else if (percent == 100) {
            // At 100 % the slider is drawn as it always was.
            QCOMPARE(shown, sliderAt100);
        }

        // Back at 100 %: the mark and the slider as laid out.
        m_form->setZoomPercent(100);
        // A line of 1 pixel and a gap of 1 make 2 on each side.
        QCOMPARE(mark->geometry(), slider->geometry().adjusted(-2, -2, 2, 2));
        QCOMPARE(slider->grab().toImage().convertToFormat(QImage::Format_RGB32), sliderAt100);
    }

    void zoomingDuringARedrawEndsInAFreshRedraw_data() {
        // The number of the yield, counted from 0, at which the zoom and a slider change are
        // queued into the running redraw.
        QTest::addColumn<int>("atYield");
        QTest::newRow("inside the readouts") << 0;
        QTest::newRow("during the red curve") << 1200;
        QTest::newRow("at the last sample") << 2403;
    }

    void zoomingDuringARedrawEndsInAFreshRedraw() {
        QFETCH(int, atYield);
        // The test picks its moment by counting yields, so the slice is 0 ms; with a real duration
        // the count would depend on the speed of the machine.
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        int yields = 0;
        // The probe runs in the middle of the redraw. It queues both calls instead of making them,
        // so they arrive as events in the order given: first the zoom, then the slider. The
        // counter goes on rising through later yields, so the condition is met only once.
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == atYield) {
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->setZoomPercent(200); }, Qt::QueuedConnection);
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->Zeitpkt->setValue(222); }, Qt::QueuedConnection);
            }
        };
        m_form->ScrollBar1->setValue(300);
        // The probe refers to local variables of this test, so it is removed before they go out of
        // scope.
        m_form->redrawGate().yieldProbe = nullptr;
        // Delivers whatever is still queued, such as calls posted so late that the redraw had no
        // further chance to let them in.
        QCoreApplication::processEvents();

        // The expectation is computed from the final positions. A raster holding part of the
        // interrupted curve, or drawn at the old scale, would differ from it.
        const model::CoolingParameters p = model::parametersFromPositions(positionsOf(*m_form));
        QCOMPARE(m_form->Zeitpkt->value(), 222);
        QCOMPARE(DiagramBitmap.convertToFormat(QImage::Format_RGB32), diagram::renderChart(p, 2));
        QCOMPARE(chartOnScreen(*m_form), diagram::renderChart(p, 2));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void goingFullScreenDuringARedrawEndsInAFreshRedraw() {
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            // The same arrangement as for the zoom, now with full screen requested at the 901st
            // yield and a slider change queued behind it.
            if (yields++ == 900) {
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->setPresentation(true); }, Qt::QueuedConnection);
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->milchanteil->setValue(7000); },
                    Qt::QueuedConnection);
            }
        };
        m_form->ScrollBar1->setValue(123);
        m_form->redrawGate().yieldProbe = nullptr;
        QVERIFY(m_form->isPresentation());
        QVERIFY(m_form->isPresentation());
        // The window system may resize the window some time after full screen is requested, so the
        // size is waited for.
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        // Lets the events that follow the resize run before the chart is compared.
        QCoreApplication::processEvents();

        QCOMPARE(m_form->milchanteil->value(), 7000);
        // Full screen is presentation mode: the fresh redraw is one in its bolder style.
        QVERIFY(m_form->chartStyle() != diagram::ChartStyle{});
        // Composed only now, because its scale comes from the chart's width, which is settled once
        // the window has its final size.
        const QImage fresh = presentedChart(*m_form);
        QCOMPARE(DiagramBitmap.convertToFormat(QImage::Format_RGB32), fresh);
        QCOMPARE(chartOnScreen(*m_form), fresh);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void fullScreenIsThePresentationCentredOnTheScreen_data() {
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("left with Esc") << int(Qt::Key_Escape);
        QTest::newRow("left with F11") << int(Qt::Key_F11);
    }

    void fullScreenIsThePresentationCentredOnTheScreen() {
        QFETCH(int, leaveKey);
        // A step other than 100 %, so leaving full screen has to bring back the chosen zoom and
        // not just the default.
        m_form->setZoomPercent(125);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QTest::keyClick(m_form.get(), Qt::Key_F11);
        QVERIFY(m_form->isPresentation());
        QVERIFY(m_form->isPresentation());
        QVERIFY(m_form->presentationAction()->isChecked());
        QTRY_VERIFY(m_form->isFullScreen());
        QTRY_COMPARE(m_form->size(), m_form->screen()->geometry().size());
        QCoreApplication::processEvents();

        const QSize screen = m_form->size();
        // In full screen the scale follows from the space available and need not match a zoom
        // step.
        QCOMPARE(m_form->contentScale(), m_form->PaintBox1->width() / 840.0);
        // Centred: the room left and right, above and below, equal to a pixel; all on screen.
        QRect content;
        // The union starts from a null rectangle, which adds nothing, so the result is the
        // smallest rectangle around the chart and the three panels.
        for (const QWidget* part :
             {static_cast<QWidget*>(m_form->PaintBox1), static_cast<QWidget*>(m_form->Panel1),
              static_cast<QWidget*>(m_form->Panel3), static_cast<QWidget*>(m_form->Panel4)})
            content |= part->geometry();
        QVERIFY(m_form->rect().contains(content));
        const int left = content.left();
        // QRect::right() is the last column inside, hence the 1: in a window 1000 wide, content
        // from 100 with width 800 ends at 899 and leaves 1000 - 1 - 899 = 100.
        const int right = screen.width() - 1 - content.right();
        const int top = content.top();
        const int bottom = screen.height() - 1 - content.bottom();
        // An odd number of spare pixels cannot be halved evenly, so one pixel of difference is
        // accepted.
        QVERIFY2(std::abs(left - right) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
        QVERIFY2(std::abs(top - bottom) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(top).arg(bottom)));
        QVERIFY2(clippedTexts(*m_form).isEmpty(), qPrintable(clippedTexts(*m_form).join(", ")));
        // At least one and not exactly one, since the change of window state and the resize may
        // each bring a redraw.
        QVERIFY(redraws.count() >= 1);
        QCOMPARE(chartOnScreen(*m_form).size(), m_form->PaintBox1->size());
        QCOMPARE(chartOnScreen(*m_form), presentedChart(*m_form));
        // The focus mark's line is at least 2 pixels wide, one pixel clear of the slider.
        QCOMPARE(QApplication::focusWidget(), m_form->kaffeeschwarz);
        // 2 pixels of line and 1 of gap make the 3.
        QVERIFY(m_form->kaffeeschwarz->geometry().left() - m_form->focusMark()->geometry().left() >=
                3);

        QTest::keyClick(m_form.get(), Qt::Key(leaveKey));
        QVERIFY(!m_form->isPresentation());
        QVERIFY(!m_form->presentationAction()->isChecked());
        QTRY_VERIFY(!m_form->isFullScreen());
        QCOMPARE(m_form->zoomPercent(), 125);
        QCOMPARE(m_form->contentScale(), 1.25);
        // The chart is back at 840 × 1.25 = 1050 pixels wide, with no trace of the full-screen
        // scale.
        QCOMPARE(m_form->PaintBox1->geometry(), QRect(10, 10, 1050, 550));
    }

    void aRememberedZoomComesBackWhole() {
        m_form.reset();
        const auto start = [](int rememberedPercent) {
            {
                // The settings object is gone at the end of this block, before showRemembered
                // reads the values.
                QSettings settings;
                ui::view::viewsettings::save(settings, {rememberedPercent, false});
            }
            auto form = std::make_unique<TForm1>();
            ui::view::viewsettings::showRemembered(*form);
            activate(*form);
            return form;
        };
        auto remembered = start(125);
        QCOMPARE(remembered->zoomPercent(), 125);
        const QImage atStart = windowOnScreen(*remembered);
        // Closed before the next window opens, so the two do not compete for activation and both
        // pictures show an active window.
        remembered.reset();

        // This window starts at 100 % and is brought to 125 % by two key presses, through 110 %.
        auto zoomed = start(100);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(zoomed.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zoomed->zoomPercent(), 125);
        // Layout, fonts, chart and focus mark: the whole window as the zoom keys make it.
        QCOMPARE(atStart, windowOnScreen(*zoomed));
    }

    void aRememberedZoomIsAsLargeAsTheScreenItStartsOnAllows() {
        m_form.reset();
        {
            QSettings settings;
            ui::view::viewsettings::save(settings, {300, false});
        }
        auto form = formOn(smallScreen());
        ui::view::viewsettings::showRemembered(*form);
        activate(*form);
        // 110 % needs 1119 x 793 pixels, more than 1024 x 768: 100 % is the largest step.
        QCOMPARE(form->zoomPercent(), 100);
        QCOMPARE(form->screen(), smallScreen());
        // Restored from maximised, the window is no larger than the screen.
        const QSize available = smallScreen()->availableGeometry().size();
        // expandedTo takes the larger width and the larger height, so the result equals the
        // available size only if the window exceeds it in neither direction.
        QVERIFY(available.expandedTo(form->normalGeometry().size()) == available);
    }

    void aWindowMovedToASmallerScreenShrinksItsZoomAndGrowsBack() {
        m_form.reset();
        auto form = formOn(QGuiApplication::primaryScreen());
        form->show();
        activate(*form);
        // On the large screen 200 % fits, so this becomes the step the window has to remember
        // through the move.
        form->setZoomPercent(200);
        QCOMPARE(form->zoomPercent(), 200);

        // Onto the projector: 200 % would reach past it; the largest step that fits is 100 %.
        form->move(smallScreen()->availableGeometry().topLeft());
        form->setScreen(smallScreen());
        // The change of screen and the smaller zoom after it come with events, so both are waited
        // for.
        QTRY_COMPARE(form->screen(), smallScreen());
        QTRY_COMPARE(form->zoomPercent(), 100);
        QCOMPARE(form->contentScale(), 1.0);
        QVERIFY2(clippedTexts(*form).isEmpty(), qPrintable(clippedTexts(*form).join(", ")));
        const QRect available = smallScreen()->availableGeometry();
        QVERIFY(available.size().expandedTo(form->size()) == available.size());

        // Back on the large screen, the step the user chose.
        form->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        form->setScreen(QGuiApplication::primaryScreen());
        // The reduction to 100 % must not replace the chosen step: zoomPercent gives the step in
        // use, while 200 % is kept for a screen with room for it.
        QTRY_COMPARE(form->zoomPercent(), 200);
    }

    void aZoomThatWouldNotFitChangesNothing() {
        m_form.reset();
        auto form = formOn(smallScreen());
        form->show();
        activate(*form);
        // The state is recorded after activation, as the title and focus appearance may change
        // with it.
        const auto layout = geometries(*form);
        const QImage before = windowOnScreen(*form);
        QSignalSpy redraws(form.get(), &TForm1::diagramDrawn);

        // Both zoom-in keys, the menu action and the wheel are tried in turn, so the limit has to
        // hold on every one of these ways.
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
        form->zoomInAction()->trigger();
        QWheelEvent wheel(QPointF(5, 5), form->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form->milchanteil, &wheel);

        QCOMPARE(form->zoomPercent(), 100);
        // A refused zoom must not even redraw the same picture.
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(geometries(*form), layout);
        QCOMPARE(windowOnScreen(*form), before);

        // Smaller always works.
        QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(form->zoomPercent(), 90);
        // Zooming in is refused only where the next step is too large: from 90 % the way back to
        // 100 % stays open.
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(form->zoomPercent(), 100);
    }

    void theRestoredWindowFitsTheScreen() {
        m_form.reset();
        auto form = formOn(smallScreen());
        form->show();
        activate(*form);
        const QRect available = smallScreen()->availableGeometry();
        // frameGeometry includes the title bar and borders, so the whole window has to fit and not
        // just its content.
        QVERIFY(available.contains(form->frameGeometry()));
        // Shown normal again after full screen.
        form->setPresentation(true);
        QTRY_VERIFY(form->isFullScreen());
        form->setPresentation(false);
        QTRY_VERIFY(!form->isFullScreen());
        // A maximised window would pass the next check whatever its normal size is, so that state
        // is ruled out first.
        QVERIFY(!form->isMaximized());
        QVERIFY(available.contains(form->frameGeometry()));
    }

    void theLargestStepThatFits_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("expected");
        // The content is 1017 x 721 pixels at 100 %.
        QTest::newRow("300 % on 5120 x 2880") << 300 << QSize(5120, 2880) << 300;
        // 300 % needs 2163 rows.
        QTest::newRow("300 % on 3840 x 2160") << 300 << QSize(3840, 2160) << 250;
        // 150 % needs 1526 x 1082 (1525.5 and 1081.5 rounded).
        QTest::newRow("150 % into exactly its size") << 150 << QSize(1526, 1082) << 150;
        // One missing row is enough to lose the step: 1081 is less than the 1082 needed, and 125 %
        // with about 901 rows is next.
        QTest::newRow("150 % one row short") << 150 << QSize(1526, 1081) << 125;
        // The height decides here: 150 % would be narrow enough with 1526 columns but needs 1082
        // rows.
        QTest::newRow("300 % on 1920 x 1080") << 300 << QSize(1920, 1080) << 125;
        QTest::newRow("300 % on 1024 x 768") << 300 << QSize(1024, 768) << 100;
        // 100 % applies even where it does not fit, and so does every smaller step.
        QTest::newRow("100 % on 800 x 600") << 100 << QSize(800, 600) << 100;
        // The search downwards ends at 100 % although that does not fit either; only startingStep
        // goes below it.
        QTest::newRow("110 % on 800 x 600") << 110 << QSize(800, 600) << 100;
        QTest::newRow("75 % on 640 x 480") << 75 << QSize(640, 480) << 75;
    }

    void theLargestStepThatFits() {
        QFETCH(int, percent);
        QFETCH(QSize, room);
        QFETCH(int, expected);
        QCOMPARE(ui::view::zoom::fittingStep(percent, room), expected);
    }

    /// The step a window starts at: as fittingStep, but where that does not fit either, the
    /// largest smaller step that does, and the smallest where none does.
    void theStepAWindowStartsAt_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<int>("expected");
        // 75 % needs 763 x 541 pixels, 90 % 915 x 649, 100 % 1017 x 721.
        QTest::newRow("100 % on 800 x 600") << 100 << QSize(800, 600) << 75;
        // 100 % and 90 % are both wider than 800 pixels, so the search goes on to 75 % with 763 x
        // 541.
        QTest::newRow("150 % on 800 x 600") << 150 << QSize(800, 600) << 75;
        QTest::newRow("90 % on 800 x 600") << 90 << QSize(800, 600) << 75;
        QTest::newRow("75 % on 800 x 600") << 75 << QSize(800, 600) << 75;
        // 721 rows are needed and 720 are there, so a window starts one step lower, where
        // fittingStep would stay at 100 %.
        QTest::newRow("100 % one row short") << 100 << QSize(1017, 720) << 90;
        QTest::newRow("100 % into exactly its size") << 100 << QSize(1017, 721) << 100;
        QTest::newRow("150 % on 1024 x 768") << 150 << QSize(1024, 768) << 100;
        QTest::newRow("300 % on 3840 x 2160") << 300 << QSize(3840, 2160) << 250;
        // Free space never enlarges the requested step.
        QTest::newRow("90 % where 100 % fits") << 90 << QSize(1920, 1080) << 90;
        QTest::newRow("nothing fits: the smallest step") << 125 << QSize(640, 480) << 75;
        // A default-constructed QSize is invalid, with -1 for both sides. It counts as unknown and
        // gives 100 %, not as a tiny screen, which would give 75 %.
        QTest::newRow("no screen known") << 150 << QSize() << 100;
    }

    void theStepAWindowStartsAt() {
        QFETCH(int, percent);
        QFETCH(QSize, room);
        QFETCH(int, expected);
        QCOMPARE(ui::view::zoom::startingStep(percent, room), expected);
    }

    void escapeDoesNothingOutsideFullScreen() {
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->isPresentation());
        QCOMPARE(redraws.count(), 0);
    }

    void theChartMenuOffersTheCommandsWithTheirKeys() {
        QStringList texts;
        // Separators are actions too and are skipped, so the list holds only the commands' texts.
        for (QAction* action : m_form->chartMenu()->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        for (const char* wanted : {"Vergrößern", "Verkleinern", "Originalgröße", "Vollbild"})
            QVERIFY2(texts.contains(QString::fromUtf8(wanted)), wanted);
        // shortcut() returns just the first key of an action. Where a command has several, the
        // whole list is searched, as for F5 beside F11 below.
        QVERIFY(m_form->zoomInAction()->shortcuts().contains(QKeySequence(QKeySequence::ZoomIn)));
        QCOMPARE(m_form->zoomResetAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(m_form->presentationAction()->shortcut(), QKeySequence(Qt::Key_F11));
        QVERIFY(m_form->presentationAction()->shortcuts().contains(QKeySequence(Qt::Key_F5)));
        QVERIFY(m_form->presentationAction()->isCheckable());
        // One entry for full screen: it is presentation mode.
        QCOMPARE(texts.count(QStringLiteral("Vollbild")), 1);
        QVERIFY(!texts.contains(QStringLiteral("Präsentation")));
        // Triggering the action has the same effect as the key: one step up.
        m_form->zoomInAction()->trigger();
        QCOMPARE(m_form->zoomPercent(), 110);
    }

private:
    std::unique_ptr<TForm1> m_form;
    // The layout at 100 % as init recorded it; expected rectangles are scaled from this and not
    // from the current ones.
    std::map<QString, QRect> m_layout;
    // Filled only by the tests that interrupt a redraw. It is declared after the form, so it is
    // also destroyed before it.
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots of the
// class.
QTEST_MAIN(ZoomTest)
#include "tst_zoom.moc"
