// Ending the program: "Ende" and the window frame end the event loop with exit code 0, and a
// click on "Ende" during a redraw lets that redraw finish first.
#include "formfixture.h"

#include <optional>

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

class ExitTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The window must end the program itself, not Qt's quit-on-last-window-closed.
        QApplication::setQuitOnLastWindowClosed(false);
        m_form = makeActivatedForm();
    }
    void cleanup() {
        m_slice.reset();
        m_form.reset();
    }

    void endeEndsTheEventLoopWithExitCodeZero() {
        QTimer::singleShot(0, m_form->Button3,
                           [this] { QTest::mouseClick(m_form->Button3, Qt::LeftButton); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void closingTheWindowFromItsFrameEndsTheProgram() {
        QTimer::singleShot(0, m_form.get(), [this] { m_form->close(); });
        QCOMPARE(QApplication::exec(), 0);
    }

    void endeDuringARedrawLetsTheRedrawFinish() {
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (++yields == 1000)
                QMetaObject::invokeMethod(m_form->Button3, &QPushButton::click,
                                          Qt::QueuedConnection);
        };
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        QTimer::singleShot(0, m_form.get(), [this] { m_form->Zeitpkt->setValue(100); });

        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(yields > 1000);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

private:
    std::unique_ptr<TForm1> m_form;
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

QTEST_MAIN(ExitTest)
#include "tst_exit.moc"
