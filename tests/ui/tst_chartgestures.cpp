// The chart as a control of the reading time: clicks, drags and one finger set ScrollBar1 to the
// minute under the pointer at every scale of the chart, the trace label shows the boxes' digits
// at the pointer's time, the player runs the reading time to 40 min and stops when asked, and
// the focused chart moves the reading time by keys.
#include "contrast.h"
#include "formfixture.h"

#include "model/valuetable.h"
#include "ui/accessibility.h"
#include "ui/chart/chartgestures.h"
#include "ui/chart/chartpointer.h"
#include "ui/chart/readtimeplayer.h"
#include "ui/measured/measuredcommands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

#include <cmath>
#include <optional>

namespace {

/// One touch screen for all tests: Qt keeps every registered device for the life of the
/// program, so each test making its own would only pile them up.
QPointingDevice* touchScreen() {
    // Made on the first call, not at program start, so the application object already exists when
    // Qt registers the device.
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

/// How the chart is shown in a run: plain, zoomed or in presentation mode.
enum class View { Plain, Zoom200, Presentation };

// Zoom and presentation change the chart's width, and chartPoint() measures by that width, so a
// test calls this before it works out any point. Full screen may arrive late from the window
// system and is waited for; processEvents() then lets the pending layout and paint events through.
// The function must return void, because QTRY_VERIFY leaves it by a plain return.
void show(TForm1& form, View view) {
    if (view == View::Zoom200)
        form.setZoomPercent(200);
    if (view == View::Presentation) {
        form.setPresentation(true);
        QTRY_VERIFY(form.isFullScreen());
    }
    QCoreApplication::processEvents();
}

/// Calls rows once for each way the chart is shown, with the view's row name.
void addViewRows(const std::function<void(const QByteArray&)>& rows) {
    // These names are also the keys viewOf() compares with. A name added here without a branch
    // there would run as View::Plain.
    for (const char* view : {"100 %", "200 %", "presentation"})
        rows(QByteArray(view));
}

View viewOf(const QByteArray& name) {
    if (name == "200 %")
        return View::Zoom200;
    if (name == "presentation")
        return View::Presentation;
    return View::Plain;
}

/// The widget point of a time and temperature on the chart as it is shown now: the chart's
/// own mapping in chart units, times the chart's scale. 40 min lies on the chart's right edge:
/// its point is the last pixel column.
QPoint chartPoint(const TForm1& form, long double minutes, long double celsius = 50) {
    // Example at a width of 840, scale 1: 12.3 min is 40 + 12.3 * 20 = 286 units, so x = 286. At
    // 1680 the scale is 2 and x = 572. For 40 min the product is 840, one past the last column
    // 839, where a click would miss the widget; qMin brings it back.
    const int width = form.PaintBox1->width();
    const double s = width / double(diagram::ChartWidth);
    return QPoint(qMin(qRound(diagram::chartX(minutes) * s), width - 1),
                  qRound(diagram::chartY(celsius) * s));
}

// What the form's sliders should say after a test step. The reading time comes from the caller,
// not from ScrollBar1, so a wrong slider value cannot slip into the expectation; the other sliders
// are taken as they stand.
model::SliderPositions withReadTime(const TForm1& form, int position) {
    model::SliderPositions p = positionsOf(form);
    p.readTime = position;
    return p;
}

// Finds the player by its type among the form's descendants, at any depth.
ui::chart::ReadTimePlayer* playerOf(const TForm1& form) {
    return form.findChild<ui::chart::ReadTimePlayer*>();
}

// Needs a ChartGestures among the form's descendants, as its result is used at once. The label
// belongs to the gestures and is the same object while a test runs, so tests keep the pointer
// across moves.
QLabel* traceOf(const TForm1& form) {
    return form.findChild<ui::chart::ChartGestures*>()->traceLabel();
}

// Returns with the window active or not at all: qFatal() ends the program, so what follows a call
// can rely on activation.
void activate(TForm1& form) {
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the window did not become active");
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one that has a partner named with _data
// from that partner's rows. The tests drive the form with synthetic mouse, touch and key events,
// then read ScrollBar1, the boxes, the trace label and the raster.
class ChartGesturesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each row too, not just before each test, so no row sees slider
    // positions, zoom or a playing run left by another.
    void init() { m_form = makeActivatedForm(); }
    void cleanup() {
        // The time slice was made on the gate reached through the form, so it has to end while the
        // form still exists.
        m_slice.reset();
        m_form.reset();
    }

    // The pure mapping: one slider position is 2 chart units (20 units per minute), the time
    // axis starts 40 units in; at s = 2 every unit is two pixels.
    void widgetXMapsToTheNearestPosition_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("position");
        QTest::newRow("0 min") << 840.0 << 40.0 << 0;
        QTest::newRow("12.3 min") << 840.0 << 286.0 << 123;
        // Rounding goes to the nearest position: (286.9 - 40) / 2 = 123.45 gives 123, while the
        // next row's (287 - 40) / 2 = 123.5 goes up to 124.
        QTest::newRow("a unit right of 12.3 min") << 840.0 << 286.9 << 123;
        QTest::newRow("halfway up to 12.4 min") << 840.0 << 287.0 << 124;
        QTest::newRow("40 min") << 840.0 << 840.0 << 400;
        // Left of the axis the sum turns negative, (0 - 40) / 2 = -20, and is held at 0; the row
        // after it gives 980 and is held at 400.
        QTest::newRow("left margin") << 840.0 << 0.0 << 0;
        QTest::newRow("right of 40 min") << 840.0 << 2000.0 << 400;
        QTest::newRow("12.3 min at 200 %") << 1680.0 << 572.0 << 123;
        // Dividing by the scale comes first: 573 / 2 = 286.5 units, and (286.5 - 40) / 2 = 123.25
        // is still 123. Both pixel columns of the doubled line thus give one position.
        QTest::newRow("12.3 min line's second column at 200 %") << 1680.0 << 573.0 << 123;
        QTest::newRow("20 min at 150 %") << 1260.0 << 660.0 << 200;
        // The scale is 630 / 840 = 0.75: 628 / 0.75 = 837.33 units, (837.33 - 40) / 2 = 398.67,
        // which rounds to 399.
        QTest::newRow("39.9 min at 75 %") << 630.0 << 628.0 << 399;
        // Rounding alone would not do here: 629 / 0.75 = 838.67 units give 399.33, that is 399.
        // The last column has to count as 400, or 40 min could not be reached with the pointer on
        // a reduced chart.
        QTest::newRow("last pixel column at 75 %") << 630.0 << 629.0 << 400;
        QTest::newRow("last pixel column at 100 %") << 840.0 << 839.0 << 400;
    }

    void widgetXMapsToTheNearestPosition() {
        QFETCH(double, width);
        QFETCH(double, x);
        QFETCH(int, position);
        QCOMPARE(ui::chart::chartpointer::positionAt(x, width), position);
    }

    // The positions are both ends, their neighbours and one between. The width 1337 gives a scale
    // of about 1.59, so that lines off the whole pixels are covered as well.
    void theReadingLineIsWhereItIsDrawn_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("width");
        for (int position : {0, 1, 123, 399, 400})
            for (double width : {840.0, 1680.0, 1337.0})
                QTest::addRow("%d at %g", position, width) << position << width;
    }

    void theReadingLineIsWhereItIsDrawn() {
        QFETCH(int, position);
        QFETCH(double, width);
        // The line covers the chart column PlotX(t), [x, x + 1) units: its centre maps back to
        // the same position and lies within the pointer's reach of the line.
        const double x = ui::chart::chartpointer::readingLineX(position, width);
        // Written out from the chart's 840 units, so the expectation does not lean on the mapping
        // under test.
        const double s = width / 840;
        // A position is a tenth of a minute, so 123 becomes 12.3. The added 0.5 is the centre of
        // the one-unit column.
        QCOMPARE(x, (diagram::PlotX(position / 10.0L) + 0.5) * s);
        // Being half a unit off is a quarter of a position's 2 units, well short of the half step
        // at which rounding would move to the next one.
        QCOMPARE(ui::chart::chartpointer::positionAt(x, width), position);
        // The reach is in widget pixels, not chart units: 3 pixels are inside and 6 outside at all
        // three widths, so the line is no harder to grab on a small chart.
        QVERIFY(ui::chart::chartpointer::nearReadingLine(x + 3, position, width));
        QVERIFY(!ui::chart::chartpointer::nearReadingLine(x + 6, position, width));
    }

    void theTraceLabelStaysOffTheReadingLine_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<double>("lineX");
        QTest::newRow("right of the line") << QPoint(500, 200) << 300.5;
        QTest::newRow("left of the line") << QPoint(200, 200) << 300.5;
        QTest::newRow("on the line") << QPoint(300, 200) << 300.5;
        // Right of the pointer there are 10 pixels for a label 130 wide, so it has to move left,
        // yet it may not cross the line at 700.5. From there to the chart's edge at 840 there are
        // 139.5 pixels, just enough.
        QTest::newRow("right edge, line to the left") << QPoint(830, 200) << 700.5;
        // Left of the line there are 120.5 pixels, too few for the label's 130, so it must stand
        // on the far side from the pointer. The pointer is also 10 pixels above the bottom of a
        // chart 440 high.
        QTest::newRow("left edge, line to the right") << QPoint(45, 430) << 120.5;
        QTest::newRow("just right of a line at the right edge") << QPoint(805, 20) << 800.5;
        QTest::newRow("just left of a line at the left edge") << QPoint(50, 20) << 60.5;
    }

    void theTraceLabelStaysOffTheReadingLine() {
        QFETCH(QPoint, pointer);
        QFETCH(double, lineX);
        const QSize chart(840, 440);
        const QRect place =
            ui::chart::chartpointer::traceLabelPlace(pointer, QSize(130, 70), lineX, chart);
        QVERIFY(QRect(QPoint(0, 0), chart).contains(place));
        // QRect::right() is the last column inside the rectangle, so 1 is added to get its outer
        // edge. A label from 170 with width 130 has right() 299 and ends at 300, clear of a line
        // at 300.5.
        QVERIFY2(place.right() + 1 < lineX || place.left() > lineX,
                 qPrintable(QStringLiteral("%1 … %2").arg(place.left()).arg(place.right())));
        QVERIFY(!place.contains(pointer));
    }

    void aClickSetsTheReadingTime_data() {
        QTest::addColumn<QByteArray>("view");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<int>("position");
        addViewRows([](const QByteArray& view) {
            QTest::addRow("%s 12.3 min", view.constData()) << view << 12.3 << 123;
            QTest::addRow("%s 0 min", view.constData()) << view << 0.0 << 0;
            QTest::addRow("%s 40 min", view.constData()) << view << 40.0 << 400;
            QTest::addRow("%s 27.8 min", view.constData()) << view << 27.8 << 278;
            // -1.9 min lies at 40 - 38 = 2 units, still on the widget but left of the axis, and is
            // held at 0.
            QTest::addRow("%s left margin", view.constData()) << view << -1.9 << 0;
            // 39.96 min is at 839.2 units, which at 100 % rounds to column 839, and (839 - 40) / 2
            // = 399.5 goes up to 400.
            QTest::addRow("%s nearer to 40 min than to 39.9", view.constData())
                << view << 39.96 << 400;
        });
    }

    void aClickSetsTheReadingTime() {
        QFETCH(QByteArray, view);
        QFETCH(double, minutes);
        QFETCH(int, position);
        // The view comes first: the point below is computed from the width the chart has at that
        // moment.
        show(*m_form, viewOf(view));
        const QPoint at = chartPoint(*m_form, minutes);
        QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {}, at);
        QCOMPARE(m_form->ScrollBar1->value(), position);
        // The slider alone would not show that the change reached the calculation, so the boxes
        // are compared as well.
        QCOMPARE(boxTexts(*m_form), expectedTexts(withReadTime(*m_form, position)));
        // The click must also bring the focus, since the chart takes its keys only when focused
        // and Tab does not lead there.
        QVERIFY(m_form->PaintBox1->hasFocus());
    }

    void clicksBeyondTheChartClamp_data() {
        QTest::addColumn<QByteArray>("view");
        addViewRows([](const QByteArray& view) { QTest::newRow(view) << view; });
    }

    void clicksBeyondTheChartClamp() {
        QFETCH(QByteArray, view);
        show(*m_form, viewOf(view));
        // x = 1 is in the margin left of the axis. A click there is not ignored but sets the
        // nearer end of the range.
        QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {}, QPoint(1, 5));
        QCOMPARE(m_form->ScrollBar1->value(), 0);
        QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {},
                          QPoint(m_form->PaintBox1->width() - 1, 5));
        QCOMPARE(m_form->ScrollBar1->value(), 400);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void aDragEndsWhereItIsReleased_data() {
        QTest::addColumn<QByteArray>("view");
        addViewRows([](const QByteArray& view) { QTest::newRow(view) << view; });
    }

    void aDragEndsWhereItIsReleased() {
        QFETCH(QByteArray, view);
        show(*m_form, viewOf(view));
        QWidget* chart = m_form->PaintBox1;
        QTest::mousePress(chart, Qt::LeftButton, {}, chartPoint(*m_form, 5.0L));
        // The press by itself sets the time; no move is needed.
        QCOMPARE(m_form->ScrollBar1->value(), 50);
        QTest::mouseMove(chart, chartPoint(*m_form, 20.0L));
        QCOMPARE(m_form->ScrollBar1->value(), 200);
        QTest::mouseMove(chart, chartPoint(*m_form, 31.4L));
        QCOMPARE(m_form->ScrollBar1->value(), 314);
        // Released at a point no move has visited, so 333 can come only from the release's own
        // position and not from the last move at 31.4 min.
        QTest::mouseRelease(chart, Qt::LeftButton, {}, chartPoint(*m_form, 33.3L));
        QCOMPARE(m_form->ScrollBar1->value(), 333);
        // Without the button the pointer only traces.
        QTest::mouseMove(chart, chartPoint(*m_form, 10.0L));
        QCOMPARE(m_form->ScrollBar1->value(), 333);
        // Zoom and presentation scale the picture when it is shown; the raster itself keeps
        // DiagramBitmap's size in all three views.
        QCOMPARE(m_form->PaintBox1->shownRaster().size(), DiagramBitmap.size());
        QCOMPARE(boxTexts(*m_form), expectedTexts(withReadTime(*m_form, 333)));
    }

    void theRightButtonLeavesTheReadingTime() {
        const int before = m_form->ScrollBar1->value();
        QTest::mousePress(m_form->PaintBox1, Qt::RightButton, {}, chartPoint(*m_form, 30.0L));
        // Checked while the button is still down, as the left button would have set the time by
        // now.
        QCOMPARE(m_form->ScrollBar1->value(), before);
        QTest::mouseRelease(m_form->PaintBox1, Qt::RightButton, {}, chartPoint(*m_form, 30.0L));
    }

    void theCursorTellsWhatAClickDoes() {
        QWidget* chart = m_form->PaintBox1;
        m_form->ScrollBar1->setValue(123);
        // Two pixels off the line is within its reach, so the pointer shows that the line can be
        // dragged. The second point, at 20 min, is 440 - 286 = 154 units away, where a click makes
        // the line jump.
        QTest::mouseMove(chart, chartPoint(*m_form, 12.3L) + QPoint(2, 0));
        QCOMPARE(chart->cursor().shape(), Qt::SizeHorCursor);
        QTest::mouseMove(chart, chartPoint(*m_form, 20.0L));
        QCOMPARE(chart->cursor().shape(), Qt::PointingHandCursor);
    }

    void theTraceShowsTheBoxesDigitsAtThePointersTime_data() {
        QTest::addColumn<double>("minutes");
        QTest::addColumn<int>("position");
        QTest::newRow("0 min") << 0.0 << 0;
        QTest::newRow("before mixing") << 3.7 << 37;
        QTest::newRow("at mixing") << 5.0 << 50;
        QTest::newRow("12.3 min") << 12.3 << 123;
        QTest::newRow("27.8 min") << 27.8 << 278;
        QTest::newRow("30 min") << 30.0 << 300;
    }

    void theTraceShowsTheBoxesDigitsAtThePointersTime() {
        QFETCH(double, minutes);
        QFETCH(int, position);
        // The reading line is put away from the pointer in every row, at 300 for the 123 row and
        // at 123 otherwise. At the same place, a label that showed the reading time instead of the
        // pointer's time would pass.
        m_form->ScrollBar1->setValue(position == 123 ? 300 : 123);
        const int readingLine = m_form->ScrollBar1->value();
        QTest::mouseMove(m_form->PaintBox1, chartPoint(*m_form, minutes));
        QLabel* trace = traceOf(*m_form);
        QVERIFY(trace->isVisible());
        QCOMPARE(m_form->ScrollBar1->value(), readingLine); // tracing moves nothing
        // Kept as text before the slider moves below, because the label may change with the new
        // chart.
        const QString shown = trace->text();
        const double lineX =
            ui::chart::chartpointer::readingLineX(readingLine, m_form->PaintBox1->width());
        QVERIFY(trace->geometry().right() + 1 < lineX || trace->geometry().left() > lineX);

        // The boxes with the slider at the pointer's time show the same digits.
        m_form->ScrollBar1->setValue(position);
        // The label's first line is the time, in the digits Edit7 shows for the same position; the
        // curves follow, one line each.
        QVERIFY(shown.startsWith(m_form->Edit7->text() + QStringLiteral(" min\n")));
        // Same order and same number as model::Curves: the loop runs over the curves and indexes
        // this array, so a new curve needs its box here.
        const QLineEdit* boxes[] = {m_form->Edit8, m_form->Edit9, m_form->Edit10};
        for (std::size_t i = 0; i < model::Curves.size(); ++i) {
            const model::Curve& curve = model::Curves[i];
            // The colour's name is built from pointer and length, read as UTF-8, so it need not
            // end in a zero byte.
            const QString line =
                QString::fromUtf8(curve.colour.data(), qsizetype(curve.colour.size())) +
                QStringLiteral(": ") + boxes[i]->text() + QStringLiteral(" °C");
            QVERIFY2(shown.contains(line), qPrintable(shown + " / " + line));
        }
        // The digits use the system locale's decimal sign, so the test holds with a comma as well
        // as with a point.
        QVERIFY(shown.count(QLocale::system().decimalPoint()) >= 3);

        // A synthetic pointer does not leave by itself, so the event is sent by hand. sendEvent()
        // delivers it before returning, which is why it can live on the stack.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_form->PaintBox1, &leave);
        QVERIFY(!trace->isVisible());
    }

    // Where the label has no room under the pointer, near the time axis, it stands above it; near
    // the top of the plot, under it. Either way it shows its text whole, inside the chart, and
    // leaves the pointer's spot free.
    void theTraceFlipsAboveThePointerNearTheTimeAxis_data() {
        QTest::addColumn<QByteArray>("view");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("celsius");
        QTest::addColumn<bool>("above");
        addViewRows([](const QByteArray& view) {
            const auto row = [&](const char* name, double minutes, double celsius, bool above) {
                QTest::newRow(view + ", " + name) << view << minutes << celsius << above;
            };
            row("on the time axis", 12.3, 0, true);
            row("just above the time axis", 30, 3, true);
            row("the plot's lowest row", 2, -5, true);
            row("top of the plot", 12.3, 98, false);
            // With room on both sides the label goes under the pointer; above is the exception for
            // the lowest part of the plot.
            row("middle of the plot", 20, 50, false);
        });
    }
    void theTraceFlipsAboveThePointerNearTheTimeAxis() {
        QFETCH(QByteArray, view);
        QFETCH(double, minutes);
        QFETCH(double, celsius);
        QFETCH(bool, above);
        show(*m_form, viewOf(view));
        QWidget* chart = m_form->PaintBox1;
        const QPoint pointer = chartPoint(*m_form, minutes, celsius);
        // A precondition of the row: outside the plot the label is hidden, and its place would say
        // nothing.
        QVERIFY(ui::chart::chartpointer::inPlot(pointer, chart->width()));
        QTest::mouseMove(chart, pointer);
        QLabel* trace = traceOf(*m_form);
        QVERIFY(trace->isVisible());
        const QRect place = trace->geometry();
        const QString where = QStringLiteral("pointer at %1, label %2 … %3 on a chart %4 high")
                                  .arg(pointer.y())
                                  .arg(place.top())
                                  .arg(place.bottom())
                                  .arg(chart->height());
        QVERIFY2(chart->rect().contains(place), qPrintable(where));
        // QRect::bottom() is the last row inside the label, so the strict comparisons leave the
        // pointer's own row free on either side.
        if (above)
            QVERIFY2(place.bottom() < pointer.y(), qPrintable(where));
        else
            QVERIFY2(place.top() > pointer.y(), qPrintable(where));
        // Its text whole: the label as large as its text asks.
        QVERIFY2(place.size().expandedTo(trace->sizeHint()) == place.size(),
                 qPrintable(QStringLiteral("%1 × %2, needs %3 × %4")
                                .arg(place.width())
                                .arg(place.height())
                                .arg(trace->sizeHint().width())
                                .arg(trace->sizeHint().height())));
    }

    void theTraceHidesOutsideThePlot() {
        QTest::mouseMove(m_form->PaintBox1, chartPoint(*m_form, 10.0L));
        QVERIFY(traceOf(*m_form)->isVisible());
        // Above and left of the plot but still on the widget: no leave event arrives, so the move
        // itself has to hide the label.
        QTest::mouseMove(m_form->PaintBox1, QPoint(5, 5));
        QVERIFY(!traceOf(*m_form)->isVisible());
    }

    /// A dialog opened over the window (from the chart's menu or by a key, the pointer still on
    /// the chart) takes the trace away: it would stand stale behind the dialog, since the
    /// pointer's moves no longer reach the chart. (For a modal dialog Qt itself tells the widget
    /// under the pointer that the pointer left, where it knows that widget; a dialog that is not
    /// modal only takes the window's activation.)
    void theTraceHidesWhenADialogOpens_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Messreihen zuordnen from the chart's menu") << "menu";
        QTest::newRow("window modal") << "window modal";
        QTest::newRow("not modal") << "not modal";
    }
    void theTraceHidesWhenADialogOpens() {
        QFETCH(QString, dialog);
        // Two series at 0, 5 and 10 min, so that there are series to assign when the menu's dialog
        // is asked for.
        QVERIFY(m_form->measuredCommands()->loadText(
            QStringLiteral("Zeit (min);A;B\n0;80;70\n5;60;55\n10;50;45\n"),
            QStringLiteral("Test")));
        const QPoint at = chartPoint(*m_form, 10.0L);
        QTest::mouseMove(m_form->PaintBox1, at);
        QLabel* trace = traceOf(*m_form);
        QVERIFY(trace->isVisible());

        if (dialog == QLatin1String("menu")) {
            // Both start at the value that fails, so a callback that does not run, or finds no
            // dialog, cannot pass for success.
            bool opened = false;
            bool shownBehind = true;
            // Queued ahead of the click because the dialog blocks: mouseClick() below returns only
            // after it has closed. The callback runs in the dialog's own event loop, notes whether
            // the trace is still shown, and closes the dialog so that the test can go on.
            QTimer::singleShot(0, m_form.get(), [&] {
                QWidget* modal = QApplication::activeModalWidget();
                opened = modal != nullptr;
                shownBehind = trace->isVisible();
                if (modal)
                    modal->close();
            });
            // As a right click on the chart opens it.
            emit m_form->PaintBox1->customContextMenuRequested(at);
            QMenu* menu = m_form->chartMenu();
            QTRY_VERIFY(menu->isVisible());
            QAction* assign = nullptr;
            // Found by the beginning of its text, so a suffix such as an ellipsis does not matter.
            for (QAction* action : menu->actions()) {
                if (action->text().startsWith(QStringLiteral("Messreihen zuordnen")))
                    assign = action;
            }
            QVERIFY(assign);
            // The click goes to the entry's place in the open menu, so the menu must be visible
            // first.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(assign).center());
            QVERIFY(opened);
            QVERIFY(!shownBehind);
        } else {
            // On the stack with the form as parent: it is destroyed at the end of this block,
            // before the form, and takes itself off the form's list of children. open() makes it
            // window modal, show() leaves it non-modal.
            QDialog box(m_form.get());
            if (dialog == QLatin1String("window modal"))
                box.open();
            else
                box.show();
            // Waited for, because the change of activation reaches the window through the event
            // loop.
            QTRY_VERIFY(!trace->isVisible());
            box.close();
        }
        QVERIFY(!trace->isVisible());
        // Back on the chart, the pointer's next move shows it again.
        activate(*m_form);
        QTest::mouseMove(m_form->PaintBox1, chartPoint(*m_form, 12.0L));
        QVERIFY(trace->isVisible());
    }

    void theProjectedTraceIsReadFromAfar() {
        QTest::mouseMove(m_form->PaintBox1, chartPoint(*m_form, 10.0L));
        QLabel* trace = traceOf(*m_form);
        const QFont window = trace->font();
        m_form->setPresentation(true);
        QTRY_VERIFY(m_form->isPresentation());
        QTest::mouseMove(m_form->PaintBox1, chartPoint(*m_form, 12.0L));
        QVERIFY(trace->isVisible());
        // As large as the parameters' values: 3.1 % of the screen's rows.
        QVERIFY2(trace->font().pixelSize() >= 0.031 * m_form->height(),
                 qPrintable(QString::number(trace->font().pixelSize())));
        // QFontInfo gives the size really used; QFont::pixelSize() is -1 for a font set in points,
        // and the comparison would then hold for any size.
        QVERIFY(trace->font().pixelSize() > QFontInfo(window).pixelSize());
        // Section 1 is the second line, the first curve's. The label must have grown with its
        // font, or the longer text would be cut off.
        QVERIFY(trace->width() >= trace->fontMetrics().horizontalAdvance(
                                      trace->text().section(QLatin1Char('\n'), 1, 1)));
        // Taken as a number now, since the label's font changes when presentation ends.
        const int projected = QFontInfo(trace->font()).pixelSize();
        // Back in the window, the font it inherits from the chart again.
        m_form->setPresentation(false);
        QTRY_VERIFY(!m_form->isPresentation());
        QTest::mouseMove(m_form->PaintBox1, chartPoint(*m_form, 10.0L));
        // The large size comes from a style sheet. It must be emptied, not set to another size,
        // for the label to inherit the chart's font again.
        QCOMPARE(trace->styleSheet(), QString());
        QCOMPARE(trace->font(), m_form->PaintBox1->font());
        QVERIFY(QFontInfo(trace->font()).pixelSize() < projected);
    }

    void playingRunsToFortyMinutesAlongWallTime() {
        ui::chart::ReadTimePlayer* player = playerOf(*m_form);
        qint64 elapsed = 0;
        // The run is timed by this function and not by real time, so the test sets the
        // milliseconds passed and calls advance() itself. One position lasts 25 ms: 400 positions
        // take 10 s.
        player->clock = [&] { return elapsed; };
        m_form->ScrollBar1->setValue(0);
        // Set up after the slider was put to 0, so that change is not counted below.
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        player->start();
        QVERIFY(player->isPlaying());
        QCOMPARE(player->action()->text(), QStringLiteral("Anhalten"));
        elapsed = 25;
        player->advance();
        QCOMPARE(m_form->ScrollBar1->value(), 1);
        // A slow step: the positions wall time passed meanwhile are skipped, not queued.
        elapsed = 1000;
        player->advance();
        QCOMPARE(m_form->ScrollBar1->value(), 40);
        // One redraw for the step to 1 and one for the jump to 40; the 38 positions between them
        // were not drawn.
        QCOMPARE(redraws.count(), 2);
        // 9975 / 25 = 399, the last position before the end: the player must still be running. At
        // 10000 it reaches 400 and stops by itself.
        elapsed = 9975;
        player->advance();
        QCOMPARE(m_form->ScrollBar1->value(), 399);
        QVERIFY(player->isPlaying());
        elapsed = 10000;
        player->advance();
        QCOMPARE(m_form->ScrollBar1->value(), 400);
        QVERIFY(!player->isPlaying());
        QCOMPARE(player->action()->text(), QStringLiteral("Ablesezeit abspielen"));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void playingStartsWhereTheReadingTimeStands_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("start");
        QTest::newRow("at 5 min") << 50 << 50;
        QTest::newRow("at 39.9 min") << 399 << 399;
        // A run from the end would be over at once, so start() goes back to 0 first.
        QTest::newRow("at 40 min: from 0") << 400 << 0;
    }

    void playingStartsWhereTheReadingTimeStands() {
        QFETCH(int, from);
        QFETCH(int, start);
        ui::chart::ReadTimePlayer* player = playerOf(*m_form);
        qint64 elapsed = 0;
        player->clock = [&] { return elapsed; };
        m_form->ScrollBar1->setValue(from);
        player->start();
        QCOMPARE(m_form->ScrollBar1->value(), start);
        elapsed = 75;
        player->advance();
        // 75 ms are 3 positions: 50 goes to 53 and 0 to 3. From 399 the sum is 402, held at 400,
        // and reaching the end also stops the run, as the next check says.
        QCOMPARE(m_form->ScrollBar1->value(), qMin(start + 3, 400));
        QCOMPARE(player->isPlaying(), start + 3 < 400);
    }

    void theTimerPlaysToTheEnd() {
        // The timer drives the steps; a clock running ten times as fast keeps the test short.
        ui::chart::ReadTimePlayer* player = playerOf(*m_form);
        qint64 elapsed = 0;
        // Each reading moves the clock on by 250 ms, that is 10 positions, so the run is over
        // after some 40 readings however slow the redraws are.
        player->clock = [&] { return elapsed += 250; };
        m_form->ScrollBar1->setValue(0);
        QTest::keyClick(m_form.get(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(player->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), 30000);
        QCOMPARE(m_form->ScrollBar1->value(), 400);
        // After the skipped positions the chart on show must be the complete one for 40 min, not
        // one left from an earlier step.
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void playingStops_data() {
        QTest::addColumn<QString>("means");
        // The names are matched by the branches of playingStops(). Its last branch has no name of
        // its own and takes "slider key", so a new means needs its branch before that one.
        for (const char* means :
             {"Ctrl+Space", "menu entry", "Esc", "click on the chart", "touch on the chart",
              "reading-time slider", "other slider", "slider key"})
            QTest::newRow(means) << QString::fromLatin1(means);
    }

    void playingStops() {
        QFETCH(QString, means);
        ui::chart::ReadTimePlayer* player = playerOf(*m_form);
        qint64 elapsed = 0;
        player->clock = [&] { return elapsed; };
        m_form->ScrollBar1->setValue(100);
        // The play entry has to stay the last one in the chart's menu; this test reaches it by its
        // place.
        m_form->chartMenu()->actions().last()->trigger();
        QVERIFY(player->isPlaying());
        QCOMPARE(m_form->chartMenu()->actions().last()->text(), QStringLiteral("Anhalten"));
        // 250 ms are 10 positions, 100 to 110. The run has really moved before it is stopped.
        elapsed = 250;
        player->advance();
        QCOMPARE(m_form->ScrollBar1->value(), 110);

        if (means == "Ctrl+Space") {
            QTest::keyClick(m_form.get(), Qt::Key_Space, Qt::ControlModifier);
        } else if (means == "menu entry") {
            m_form->chartMenu()->actions().last()->trigger();
        } else if (means == "Esc") {
            QTest::keyClick(m_form.get(), Qt::Key_Escape);
        } else if (means == "click on the chart") {
            // Where the reading line stands: the position stays, the run stops all the same.
            QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {}, chartPoint(*m_form, 11.0L));
        } else if (means == "touch on the chart") {
            // QTest::touchEvent() sends what was added when the temporary goes away at the end of
            // the statement. Press and release are therefore two statements, and two events.
            QPointingDevice* device = touchScreen();
            QTest::touchEvent(m_form.get(), device)
                .press(0, chartPoint(*m_form, 11.0L), m_form->PaintBox1);
            QTest::touchEvent(m_form.get(), device)
                .release(0, chartPoint(*m_form, 11.0L), m_form->PaintBox1);
        } else if (means == "reading-time slider") {
            // A value the player did not set itself: a change from outside ends the run and keeps
            // its value.
            m_form->ScrollBar1->setValue(77);
        } else if (means == "other slider") {
            m_form->Raumtemp->setValue(5);
        } else {
            // A key goes to the focused slider, as from a user; the change it makes to the milk
            // temperature ends the run like the slider moved directly.
            m_form->Milchtemp->setFocus();
            QTest::keyClick(m_form->Milchtemp, Qt::Key_Right);
        }
        QVERIFY(!player->isPlaying());
        QCOMPARE(m_form->chartMenu()->actions().last()->text(),
                 QStringLiteral("Ablesezeit abspielen"));
        const int stoppedAt = m_form->ScrollBar1->value();
        // Enough for 200 more positions if the run were still on. A step that comes after the
        // stop, as from a timer already due, must change nothing.
        elapsed = 5000;
        player->advance();
        QCOMPARE(m_form->ScrollBar1->value(), stoppedAt);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void escapeStopsPlayingWithoutLeavingPresentation() {
        show(*m_form, View::Presentation);
        ui::chart::ReadTimePlayer* player = playerOf(*m_form);
        // The clock stands still, so the run cannot reach its end by itself, and only Esc can have
        // stopped it.
        player->clock = [] { return qint64(0); };
        player->start();
        // While playing, Esc belongs to the player; the same key leaves presentation once nothing
        // plays.
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!player->isPlaying());
        QVERIFY(m_form->isPresentation());
        QTest::keyClick(m_form.get(), Qt::Key_Escape);
        QVERIFY(!m_form->isPresentation());
    }

    void aSliderChangeDuringAPlayedStepEndsInAFreshRedraw() {
        // Slow redraws: every yield point hands pending events to the loop.
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        ui::chart::ReadTimePlayer* player = playerOf(*m_form);
        qint64 elapsed = 0;
        player->clock = [&] { return elapsed; };
        m_form->ScrollBar1->setValue(0);
        player->start();
        int yields = 0;
        // Called at the redraw's yield points. The thousandth lies well inside the drawing, and if
        // a redraw had fewer, the milk temperature would stay as it was and the check for 50 below
        // would fail.
        m_form->redrawGate().yieldProbe = [&] {
            if (++yields == 1000) {
                QScrollBar* milk = m_form->Milchtemp;
                // Queued, not called here, so the change arrives through the event loop in the
                // middle of the redraw, as a user's would.
                QMetaObject::invokeMethod(
                    milk, [milk] { milk->setValue(50); }, Qt::QueuedConnection);
                // The next step arrives inside the running redraw as well.
                elapsed = 500;
                // Posted after the milk change and so delivered after it. By then that change has
                // stopped the player, and this step must not move the time: at 500 ms it would go
                // to 20, but 10 is expected below.
                QMetaObject::invokeMethod(player, &ui::chart::ReadTimePlayer::advance,
                                          Qt::QueuedConnection);
            }
        };
        elapsed = 250;
        player->advance();
        // The probe refers to locals of this function, so it is taken off before they go.
        // processEvents() then lets through what is still queued.
        m_form->redrawGate().yieldProbe = nullptr;
        QCoreApplication::processEvents();
        QVERIFY(!player->isPlaying());
        const model::SliderPositions final = positionsOf(*m_form);
        QCOMPARE(final.milkTemp, 50);
        QCOMPARE(final.readTime, 10);
        // Both pictures are checked: the one the redraw draws into and the one the widget shows. A
        // broken-off redraw could leave either with curves of the old milk temperature.
        QCOMPARE(DiagramBitmap, expectedChart(final));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(final));
        QCOMPARE(boxTexts(*m_form), expectedTexts(final));
    }

    void aFingerDragsTheReadingTime_data() {
        QTest::addColumn<QByteArray>("view");
        addViewRows([](const QByteArray& view) { QTest::newRow(view) << view; });
    }

    void aFingerDragsTheReadingTime() {
        QFETCH(QByteArray, view);
        show(*m_form, viewOf(view));
        QPointingDevice* device = touchScreen();
        QWidget* chart = m_form->PaintBox1;
        QTest::touchEvent(m_form.get(), device).press(0, chartPoint(*m_form, 7.5L), chart);
        QCOMPARE(m_form->ScrollBar1->value(), 75);
        // The trace is there while the finger is down and goes when it lifts, since a finger,
        // unlike a mouse, does not hover over the chart afterwards.
        QVERIFY(traceOf(*m_form)->isVisible());
        QTest::touchEvent(m_form.get(), device).move(0, chartPoint(*m_form, 18.2L), chart);
        QCOMPARE(m_form->ScrollBar1->value(), 182);
        QTest::touchEvent(m_form.get(), device).release(0, chartPoint(*m_form, 25.6L), chart);
        QCOMPARE(m_form->ScrollBar1->value(), 256);
        QVERIFY(!traceOf(*m_form)->isVisible());
        QCOMPARE(boxTexts(*m_form), expectedTexts(withReadTime(*m_form, 256)));
    }

    void aPinchOnTheChartChangesNothing() {
        QPointingDevice* device = touchScreen();
        QWidget* chart = m_form->PaintBox1;
        const int before = m_form->ScrollBar1->value();
        // Both points are chained into one statement, so they arrive in a single event and the
        // chart sees two fingers from the start.
        QTest::touchEvent(m_form.get(), device)
            .press(0, chartPoint(*m_form, 10.0L), chart)
            .press(1, chartPoint(*m_form, 30.0L), chart);
        QTest::touchEvent(m_form.get(), device)
            .move(0, chartPoint(*m_form, 5.0L), chart)
            .move(1, chartPoint(*m_form, 35.0L), chart);
        QTest::touchEvent(m_form.get(), device)
            .release(0, chartPoint(*m_form, 5.0L), chart)
            .release(1, chartPoint(*m_form, 35.0L), chart);
        // Two fingers that land together, move apart and lift set no reading time.
        QCOMPARE(m_form->ScrollBar1->value(), before);
        QVERIFY(!traceOf(*m_form)->isVisible());
        QCOMPARE(m_form->zoomPercent(), 100);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void aFingerDragsASlidersThumb() {
        // The same drag by mouse and by finger moves the thumb to the same position.
        QScrollBar* slider = m_form->ScrollBar1;
        // Where the thumb lies depends on the style and the slider's size, so the style is asked,
        // with the range, value and steps filled in as the slider has them.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->value();
        option.sliderValue = slider->value();
        option.pageStep = slider->pageStep();
        option.singleStep = slider->singleStep();
        const QPoint thumb =
            slider->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, slider)
                .center();
        // A quarter of the slider's width to the right, along its own axis.
        const QPoint to = thumb + QPoint(slider->width() / 4, 0);
        const int start = slider->value();

        QTest::mousePress(slider, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(slider, to);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
        const int byMouse = slider->value();
        // Guards the comparison below: if the mouse had not moved the thumb, a finger that did
        // nothing would agree with it.
        QVERIFY(byMouse > start);
        // Back to the start, so that the thumb lies under the same point again when the finger
        // goes down.
        slider->setValue(start);

        QPointingDevice* device = touchScreen();
        QTest::touchEvent(m_form.get(), device).press(0, thumb, slider);
        QTest::touchEvent(m_form.get(), device).move(0, to, slider);
        QTest::touchEvent(m_form.get(), device).release(0, to, slider);
        QCOMPARE(slider->value(), byMouse);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void keysMoveTheReadingTimeOnTheFocusedChart_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Left") << 123 << int(Qt::Key_Left) << 122;
        QTest::newRow("Right") << 123 << int(Qt::Key_Right) << 124;
        // Arrows go 1 position, a tenth of a minute, and the page keys 10, a whole minute. Near
        // the ends the step is cut short: 4 - 10 gives 0 and 395 + 10 gives 400.
        QTest::newRow("Page Up") << 123 << int(Qt::Key_PageUp) << 113;
        QTest::newRow("Page Down") << 123 << int(Qt::Key_PageDown) << 133;
        QTest::newRow("Home") << 123 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 123 << int(Qt::Key_End) << 400;
        QTest::newRow("Left at 0") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Page Down near 0") << 4 << int(Qt::Key_PageDown) << 14;
        QTest::newRow("Page Up near 40") << 395 << int(Qt::Key_PageUp) << 385;
        QTest::newRow("Right at 40") << 400 << int(Qt::Key_Right) << 400;
        QTest::newRow("Page Up near 0") << 4 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("Page Down near 40") << 395 << int(Qt::Key_PageDown) << 400;
    }

    void keysMoveTheReadingTimeOnTheFocusedChart() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        // One click does both preparations: it puts the reading time at from, 123 being 12.3 min,
        // and gives the chart the focus.
        QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {}, chartPoint(*m_form, from / 10.0L));
        QCOMPARE(m_form->ScrollBar1->value(), from);
        QVERIFY(m_form->PaintBox1->hasFocus());
        QTest::keyClick(m_form->PaintBox1, Qt::Key(key));
        QCOMPARE(m_form->ScrollBar1->value(), to);
        QCOMPARE(boxTexts(*m_form), expectedTexts(withReadTime(*m_form, to)));
        // A screen reader's text must follow the keys too. It is built from the same boxes, so
        // spoken and shown digits agree; the check after it makes sure the first coffee's value is
        // really in it.
        QCOMPARE(m_form->PaintBox1->accessibleDescription(),
                 ui::accessibility::chartDescription(m_form->Edit7->text(), m_form->Edit4->text(),
                                                     m_form->Edit8->text(), m_form->Edit9->text(),
                                                     m_form->Edit10->text()));
        QVERIFY(m_form->PaintBox1->accessibleDescription().contains(m_form->Edit8->text()));
    }

    /// Every key moves the reading time on the focused chart as it moves the focused reading-time
    /// slider: Page Down (a presenter remote's "next") and Right later, Page Up and Left earlier.
    void theChartsKeysAgreeWithTheSliders_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("direction"); // -1 earlier, +1 later, 0 to an end
        QTest::newRow("Left") << int(Qt::Key_Left) << -1;
        QTest::newRow("Right") << int(Qt::Key_Right) << 1;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << -1;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 1;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 0;
    }
    void theChartsKeysAgreeWithTheSliders() {
        QFETCH(int, key);
        QFETCH(int, direction);
        const int from = 200;
        m_form->ScrollBar1->setValue(from);
        m_form->ScrollBar1->setFocus();
        QTest::keyClick(m_form->ScrollBar1, Qt::Key(key));
        // What the slider makes of the key is the yardstick; the chart then starts from the same
        // 200.
        const int bySlider = m_form->ScrollBar1->value();

        QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {}, chartPoint(*m_form, from / 10.0L));
        QCOMPARE(m_form->ScrollBar1->value(), from);
        QVERIFY(m_form->PaintBox1->hasFocus());
        QTest::keyClick(m_form->PaintBox1, Qt::Key(key));
        QCOMPARE(m_form->ScrollBar1->value(), bySlider);
        // Equal results are not enough, as both could go the wrong way. Home and End have
        // direction 0 and skip this.
        if (direction != 0)
            QCOMPARE((bySlider > from) ? 1 : -1, direction);
    }

    void theFocusedChartIsFramed() {
        const QRgb white = qRgb(255, 255, 255);
        // Grabs the widget as painted and looks at the middle of all four edges, plus the
        // innermost row of the top frame, w - 1. That last point shows that the frame is as thick
        // as focusFrameWidth() says.
        const auto frameShown = [this] {
            const QImage shot =
                m_form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int w = m_form->PaintBox1->focusFrameWidth();
            const QPoint edges[] = {{shot.width() / 2, 0},
                                    {shot.width() / 2, shot.height() - 1},
                                    {0, shot.height() / 2},
                                    {shot.width() - 1, shot.height() / 2},
                                    {shot.width() / 2, w - 1}};
            for (const QPoint& p : edges) {
                if (shot.pixel(p) != ui::chart::ChartView::FocusColour)
                    return false;
            }
            return true;
        };
        QVERIFY(!frameShown());
        QTest::mouseClick(m_form->PaintBox1, Qt::LeftButton, {}, chartPoint(*m_form, 12.3L));
        QVERIFY(m_form->PaintBox1->hasFocus());
        QVERIFY(frameShown());
        QVERIFY(m_form->PaintBox1->focusFrameWidth() >= 2);
        // It lies on the chart's white field.
        QVERIFY(contrast::ratio(ui::chart::ChartView::FocusColour, white) >= 3);
        // The chart itself does not carry it: the raster stays the redraw's.
        QCOMPARE(m_form->PaintBox1->shownRaster(), DiagramBitmap);
        m_form->kaffeeschwarz->setFocus();
        QVERIFY(!frameShown());
    }

    void tabPassesTheChartBy() {
        // ClickFocus takes the focus by mouse but stays out of the Tab chain. The loop then shows
        // it in practice, sending each Tab to whichever widget has the focus at that moment.
        QCOMPARE(m_form->PaintBox1->focusPolicy(), Qt::ClickFocus);
        m_form->kaffeeschwarz->setFocus();
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != m_form->PaintBox1);
        }
        QVERIFY(first != nullptr);
    }

    // The gestures need of a window no more than its chart, its reading-time slider, the
    // sliders' positions and whether it presents: a bare widget, a scroll bar and two functions
    // stand in for the whole form.
    void aChartAndASliderAreAllTheGesturesNeed() {
        QWidget window;
        window.resize(900, 600);
        auto* chart = new QWidget(&window);
        chart->setGeometry(0, 0, diagram::ChartWidth, 440);
        auto* slider = new QScrollBar(Qt::Horizontal, &window);
        slider->setGeometry(0, 450, 400, 20);
        slider->setRange(0, 400);
        slider->setValue(50);
        model::SliderPositions others;
        bool presenting = false;
        int asked = 0;
        // Its parent is the window, which deletes it together with the chart and the slider. The
        // two functions refer to locals of this test, so they may be called only while it runs.
        auto* gestures = new ui::chart::ChartGestures(
            ui::chart::ChartGestures::Window{&window, chart, slider,
                                             [&] {
                                                 // Counts the calls, to show further down that the
                                                 // positions really come through this function.
                                                 ++asked;
                                                 model::SliderPositions p = others;
                                                 p.readTime = slider->value();
                                                 return p;
                                             },
                                             [&] { return presenting; }});
        QCOMPARE(gestures->parent(), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto at = [](long double minutes) {
            // No scale is needed here: the chart is diagram::ChartWidth wide, so one unit is one
            // pixel.
            return QPoint(qRound(diagram::chartX(minutes)), qRound(diagram::chartY(50)));
        };

        QTest::mouseClick(chart, Qt::LeftButton, {}, at(12.3L));
        QCOMPARE(slider->value(), 123);
        QLabel* trace = gestures->traceLabel();
        QVERIFY(trace->isVisible());
        QCOMPARE(trace->text(), gestures->traceText(123));
        QVERIFY(asked > 0);
        QVERIFY(trace->styleSheet().isEmpty());

        // The trace reads the other sliders through the window's function: hot milk warms the
        // mixed coffees at 12.3 min, and a new chart brings the trace up to date.
        const QString coldMilk = trace->text();
        others.milkTemp = 90;
        // No redraw runs behind this bare window, so the test itself reports the new chart. The
        // pointer has not moved; the label must refresh at the place where it stands.
        gestures->chartDrawn();
        QVERIFY(trace->text() != coldMilk);
        QCOMPARE(trace->text(), gestures->traceText(123));
        // The second line belongs to the first curve and must stay the same, since the milk's
        // temperature has no part in it.
        QCOMPARE(trace->text().section(u'\n', 1, 1), coldMilk.section(u'\n', 1, 1));

        // Presenting, the trace is as large as the parameters' values for the window's height.
        presenting = true;
        gestures->chartDrawn();
        // For a window 600 high, 0.031 * 600 = 18.6, rounded up to 19 px.
        QCOMPARE(trace->styleSheet(),
                 QStringLiteral("font-size: %1px;").arg(int(std::ceil(0.031 * window.height()))));
    }

private:
    std::unique_ptr<TForm1> m_form;
    // Filled by the one test that needs slow redraws and empty otherwise. Declared after m_form,
    // it is also destroyed before it, in the same order as in cleanup().
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

QTEST_MAIN(ChartGesturesTest)
#include "tst_chartgestures.moc"
