// Slider input: keys and thumb drags move each slider within its range and redraw once per
// position change; "Reset - Startwerte" redraws once per slider it really moves.
#include "formfixture.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>

namespace {

// Asks the slider's own style where the thumb is, in the slider's coordinates. The option is
// filled by hand because QScrollBar::initStyleOption() is protected; range, page step and position
// decide the thumb's length and place.
QRect thumbRect(QScrollBar* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                           QStyle::SC_ScrollBarSlider, slider);
}

// Delivers one left-button event synchronously, so its effects can be checked on return. A move
// changes no button, so it carries Qt::NoButton and tells of the held one only through buttons.
// For a release the caller passes Qt::NoButton there, as buttons holds the state after the event.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Where a test counts signals, it sets its start positions before creating the spies, so the
// set-up's own changes and redraws stay out of the counts. Texts and chart are compared with what
// the fixture's helpers expect for the current or the default positions.
class SliderTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no row sees positions or
    // focus left behind by another.
    void init() { m_form = makeActivatedForm(); }
    void cleanup() { m_form.reset(); }

    // Crosses seven sliders with eight keys and three starts, 168 rows in all, each pressing its
    // key three times.
    void keysMoveTheFocusedSliderWithinItsRange_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");

        // The ranges come from the model's quantities, as the window's sliders get them.
        const struct {
            const char* name;
            const model::QuantityScale& scale;
        } sliders[] = {
            {"kaffeeschwarz", model::CoffeeTempScale}, {"Milchtemp", model::MilkTempScale},
            {"Raumtemp", model::RoomTempScale},        {"Zeitpkt", model::MixTimeScale},
            {"milchanteil", model::MilkFractionScale}, {"koeff", model::CoolingCoeffScale},
            {"ScrollBar1", model::ReadTimeScale}};
        const struct {
            const char* label;
            Qt::Key key;
        } keys[] = {{"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
                    {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
                    {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
                    {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down}};
        for (const auto& s : sliders) {
            for (const auto& k : keys) {
                // From the middle, and from both ends so that the clamping shows.
                const int min = s.scale.min;
                const int max = s.scale.max;
                // For the room temperature, 0 to 40, the starts are 20, 1 and 39. Three presses of
                // Left from 1 would lead to -2 and have to stop at 0.
                for (int from : {(min + max) / 2, min + 1, max - 1}) {
                    QTest::addRow("%s %s from %d", s.name, k.label, from)
                        << s.name << from << int(k.key) << 3;
                }
            }
        }
    }

    void keysMoveTheFocusedSliderWithinItsRange() {
        QFETCH(QString, name);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, presses);

        auto* slider = m_form->findChild<QScrollBar*>(name);
        QVERIFY(slider);
        slider->setValue(from);
        slider->setFocus();
        QCOMPARE(QApplication::focusWidget(), slider);

        // Adds up the presses without regard to the range. One clamp afterwards gives the same
        // result as clamping after each press, because a row repeats a single key and so moves in
        // one direction only.
        int expected = from;
        for (int i = 0; i < presses; ++i) {
            switch (key) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                expected -= 1;
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                expected += 1;
                break;
            case Qt::Key_PageUp:
                expected -= slider->pageStep();
                break;
            case Qt::Key_PageDown:
                expected += slider->pageStep();
                break;
            case Qt::Key_Home:
                expected = slider->minimum();
                break;
            case Qt::Key_End:
                expected = slider->maximum();
                break;
            }
        }
        const int clamped = std::clamp(expected, slider->minimum(), slider->maximum());

        QSignalSpy changes(slider, &QScrollBar::valueChanged);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(slider, Qt::Key(key));

        QCOMPARE(slider->value(), clamped);
        // A press against the end of the range emits no valueChanged and must not redraw either:
        // Right pressed three times from max - 1 gives one change and one redraw.
        QCOMPARE(redraws.count(), changes.count());
        // Looks at each value signalled on the way, not just the last, so a slider that overshoots
        // and then corrects itself fails.
        for (const auto& change : changes) {
            const int v = change.at(0).toInt();
            QVERIFY(v >= slider->minimum() && v <= slider->maximum());
        }
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
    }

    // The mark is compared in its parent's coordinates, so it has to move into the panel of the
    // focused slider before the geometries can match. It stands two pixels outside the slider on
    // each side.
    void aFrameMarksTheFocusedSlider() {
        const QFrame* mark = m_form->focusMark();
        QCOMPARE(QApplication::focusWidget(), m_form->kaffeeschwarz);
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->parentWidget(), m_form->Panel1);
        QCOMPARE(mark->geometry(), m_form->kaffeeschwarz->geometry().adjusted(-2, -2, 2, 2));

        m_form->ScrollBar1->setFocus(Qt::TabFocusReason);
        QVERIFY(mark->isVisible());
        QCOMPARE(mark->parentWidget(), m_form->Panel3);
        QCOMPARE(mark->geometry(), m_form->ScrollBar1->geometry().adjusted(-2, -2, 2, 2));

        QTest::keyClick(m_form->ScrollBar1, Qt::Key_Tab); // on to the box Edit7
        QCOMPARE(QApplication::focusWidget(), m_form->Edit7);
        // Edit7 is a box and no slider, so the mark has to disappear instead of following the
        // focus.
        QVERIFY(!mark->isVisible());
    }

    void draggingTheThumbRedrawsAtEveryPosition_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"kaffeeschwarz", "Milchtemp", "Raumtemp", "Zeitpkt", "milchanteil",
                                 "koeff", "ScrollBar1"})
            QTest::newRow(name) << name;
    }

    void draggingTheThumbRedrawsAtEveryPosition() {
        QFETCH(QString, name);
        auto* slider = m_form->findChild<QScrollBar*>(name);
        QVERIFY(slider);
        // Starting at the minimum lets the drag cross the whole range.
        slider->setValue(slider->minimum());

        QSignalSpy changes(slider, &QScrollBar::valueChanged);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        // Taken once, before the drag: the later positions are offsets from this point, not from
        // the thumb as it moves.
        const QPoint grip = thumbRect(slider).center();
        sendMouse(slider, QEvent::MouseButtonPress, grip, Qt::LeftButton);
        // Shows that the press hit the thumb. On the bare track it would page the slider instead
        // of starting a drag.
        QVERIFY(slider->isSliderDown());

        // Walk the thumb to the right in small steps and on beyond the end of the track.
        for (int dx = 3; dx <= slider->width() + 40; dx += 3) {
            sendMouse(slider, QEvent::MouseMove, grip + QPoint(dx, 0), Qt::LeftButton);
            QVERIFY(slider->value() >= slider->minimum());
            QVERIFY(slider->value() <= slider->maximum());
            // The boxes have to keep up during the drag; the chart is compared once, after the
            // release.
            QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
        }
        sendMouse(slider, QEvent::MouseButtonRelease, grip + QPoint(slider->width() + 40, 0),
                  Qt::NoButton);

        QCOMPARE(slider->value(), slider->maximum());
        // A slider that reported its value only on release would give a single change, and the
        // equal counts below would then prove little.
        QVERIFY(changes.count() > 5);
        QCOMPARE(redraws.count(), changes.count());
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
    }

    void resetWithEverySliderAtItsStartDoesNotRedraw() {
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        QCOMPARE(redraws.count(), 0);
    }

    void resetAfterOnlyTheReadingTimeMovedRedrawsOnce() {
        // Moves one slider off its start of 50, so the single redraw below can come only from its
        // way back.
        m_form->ScrollBar1->setValue(123);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QTest::mouseClick(m_form->Button1, Qt::LeftButton);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(m_form->ScrollBar1->value(), 50);
        QCOMPARE(boxTexts(*m_form), expectedTexts(model::SliderPositions{}));
    }

    void resetRestoresAllSevenInTheirOrder() {
        // Each position differs from its start value. A slider already at its start would emit
        // nothing and be missing from both the order and the count.
        setPositions(*m_form, {60, 90, 5, 0, 0, 9000, 400});
        QStringList order;
        for (QScrollBar* slider : slidersOf(*m_form)) {
            connect(slider, &QScrollBar::valueChanged, this,
                    [&order, slider] { order << slider->objectName(); });
        }
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        QTest::mouseClick(m_form->Button1, Qt::LeftButton);

        // Comparing whole lists also catches a slider that moves twice or not at all, not just a
        // wrong order.
        QCOMPARE(order, (QStringList{"Raumtemp", "kaffeeschwarz", "Milchtemp", "koeff",
                                     "milchanteil", "Zeitpkt", "ScrollBar1"}));
        // The redraws are not merged: seven sliders moved, so the chart is drawn seven times.
        QCOMPARE(redraws.count(), 7);
        QCOMPARE(positionsOf(*m_form), model::SliderPositions{});
        QCOMPARE(boxTexts(*m_form), expectedTexts(model::SliderPositions{}));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(model::SliderPositions{}));
    }

private:
    // Owns the window from init() to cleanup() and is empty outside them.
    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(SliderTest)
#include "tst_sliders.moc"
