// The info panel: "Info" shows the statement of the problem over the chart and nothing else;
// "Infobox schließen" hides it and redraws the curves; slider changes meanwhile never paint
// over the panel.
#include "formfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QImage grabArea(QWidget* window, const QRect& area) {
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class InfoPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_form = makeActivatedForm(); }
    void cleanup() { m_form.reset(); }

    void infoShowsThePanelWithItsPictureAndRedrawsNothing() {
        QVERIFY(m_form->Panel2->isHidden());
        const QImage raster = DiagramBitmap;
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        QTest::mouseClick(m_form->Button2, Qt::LeftButton);

        QVERIFY(m_form->Panel2->isVisible());
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(DiagramBitmap, raster);
        const QImage picture = m_form->Image2->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(663, 408));
        QCOMPARE(QColor(picture.pixel(2, 2)).lightness() > 240, true); // white ground

        // A second click while the panel is shown changes nothing.
        const QImage panel = grabArea(m_form.get(), m_form->Panel2->geometry());
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QVERIFY(m_form->Panel2->isVisible());
        QCOMPARE(grabArea(m_form.get(), m_form->Panel2->geometry()), panel);
        QCOMPARE(redraws.count(), 0);
    }

    void openingAndClosingLeavesTheChartAsItWas() {
        const QImage raster = DiagramBitmap;
        const QImage chart = grabArea(m_form.get(), m_form->PaintBox1->geometry());
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QTest::mouseClick(m_form->Button4, Qt::LeftButton);

        QVERIFY(m_form->Panel2->isHidden());
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(DiagramBitmap, raster);
        QCOMPARE(grabArea(m_form.get(), m_form->PaintBox1->geometry()), chart);
        QCOMPARE(boxTexts(*m_form), expectedTexts(model::SliderPositions{}));
    }

    void slidersMovedWhileThePanelIsShownNeverPaintOverIt() {
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        const QImage panel = grabArea(m_form.get(), m_form->Panel2->geometry());

        m_form->Zeitpkt->setValue(250);
        m_form->Milchtemp->setValue(60);
        m_form->ScrollBar1->setValue(300);

        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(grabArea(m_form.get(), m_form->Panel2->geometry()), panel);

        QTest::mouseClick(m_form->Button4, Qt::LeftButton);
        QCOMPARE(grabArea(m_form.get(), m_form->PaintBox1->geometry()),
                 expectedChart(positionsOf(*m_form)));
    }

    // The buttons answer the keyboard like every button on the desktop.
    void enterReturnAndSpacePressTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }

    void enterReturnAndSpacePressTheFocusedButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        m_form->Button2->setFocus();
        QTest::keyClick(m_form->Button2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_form->Panel2->isVisible());

        m_form->Button4->setFocus();
        QTest::keyClick(m_form->Button4, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(m_form->Panel2->isHidden());
        QCOMPARE(redraws.count(), 1);

        m_form->ScrollBar1->setValue(123);
        m_form->Button1->setFocus();
        QTest::keyClick(m_form->Button1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(positionsOf(*m_form), model::SliderPositions{});
    }

    void holdingEnterOrReturnPressesTheButtonOnce_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("button");
        for (const char* button : {"Button1", "Button2", "Button4"}) {
            QTest::addRow("Return on %s", button)
                << int(Qt::Key_Return) << int(Qt::NoModifier) << QString::fromLatin1(button);
            QTest::addRow("Enter on the keypad on %s", button)
                << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString::fromLatin1(button);
        }
    }

    void holdingEnterOrReturnPressesTheButtonOnce() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, button);
        auto* target = m_form->findChild<QPushButton*>(button);
        QVERIFY(target != nullptr);
        QSignalSpy clicks(target, &QAbstractButton::clicked);
        target->setFocus();

        // Held down, the key comes as one press, then the desktop's key repeat: a release and a
        // press marked as repeated for each repetition, and the release when it is let go.
        const auto send = [&](QEvent::Type type, bool autoRepeat) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::KeyPress, false);
        QCOMPARE(clicks.count(), 1);
        for (int repetition = 0; repetition < 5; ++repetition) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QCOMPARE(clicks.count(), 1);

        // Pressed again, it presses the button again.
        send(QEvent::KeyPress, false);
        send(QEvent::KeyRelease, false);
        QCOMPARE(clicks.count(), 2);
    }

    void returnWithAModifierDoesNotPressAButton() {
        m_form->Button2->setFocus();
        QTest::keyClick(m_form->Button2, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(m_form->Panel2->isHidden());
    }

private:
    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(InfoPanelTest)
#include "tst_infopanel.moc"
