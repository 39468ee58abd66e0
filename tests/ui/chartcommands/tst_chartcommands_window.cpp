// The chart commands in the window: in the chart's menu, working while the info panel is open
// and while a redraw runs, and never starting a redraw themselves.
#include "formfixture.h"

#include "diagram/chart.h"
#include "model/valuetable.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/chartcommands/chartdocuments.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

#include <optional>

namespace {

// Uses the system's decimal separator, so the expected text follows the locale of the machine that
// runs the test.
QString tableFor(const model::SliderPositions& positions) {
    return QString::fromStdString(model::tabSeparatedText(
        model::valueTable(positions, QLocale::system().decimalPoint().toStdString())));
}

} // namespace

// Every test gets a window of its own, already active, so key presses reach it and no slider
// position carries over. The clipboard is shared by the whole program, so each test checks it
// right after its own copy.
class ChartCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_form = makeActivatedForm(); }
    void cleanup() {
        // The slice was built on this form's redraw gate, so it has to go while that gate still
        // exists.
        m_slice.reset();
        m_form.reset();
    }

    void theChartMenuHoldsTheCommands() {
        QStringList texts;
        for (QAction* action : m_form->chartMenu()->actions())
            texts << action->text();
        // Only presence is checked: further entries or another order in the menu do not fail the
        // test.
        for (const char* wanted :
             {"Diagramm kopieren", "Werte kopieren", "Speichern unter …", "Drucken …"})
            QVERIFY2(texts.contains(QString::fromUtf8(wanted)), wanted);
    }

    void copyingWorksWhileTheInfoPanelIsOpenAndRedrawsNothing() {
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        // Set before the raster is kept and the spy attached, so nothing this change causes is
        // counted against the copying.
        m_form->Zeitpkt->setValue(123);
        const QImage raster = DiagramBitmap;
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);

        QTest::keyClick(m_form.get(), Qt::Key_C, Qt::ControlModifier);
        const QImage copied =
            QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        // The window's chart with each curve in its line pattern (a black-and-white copy).
        const QImage chart =
            diagram::renderChart(model::parametersFromPositions(positionsOf(*m_form)), 2);
        ui::chartcommands::ChartSnapshot snapshot =
            ui::chartcommands::snapshotOf(positionsOf(*m_form), ".");
        snapshot.style = ui::chartcommands::documentStyle();
        // Both pictures are cut to the chart's size from the top left corner, so whatever the copy
        // holds beyond that area is not compared.
        const QImage expected = ui::chartcommands::chartImage(snapshot)
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(QRect(QPoint(0, 0), chart.size()));
        QCOMPARE(copied.copy(QRect(QPoint(0, 0), chart.size())), expected);
        // Shows that the line patterns change the picture; otherwise a copy of the plain chart
        // would pass too.
        QVERIFY(expected != chart);
        QTest::keyClick(m_form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), tableFor(positionsOf(*m_form)));

        QCOMPARE(redraws.count(), 0);
        QCOMPARE(DiagramBitmap, raster);
        QVERIFY(m_form->Panel2->isVisible());
    }

    void copyingDuringARedrawTakesThePositionsOfThatMomentAndStartsNoRedraw() {
        // A slice of zero milliseconds is there to make the redraw yield often enough to reach the
        // count below.
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            // The old count is compared, so the copy is queued once, on call 1501, when yields
            // becomes 1501. That is why the check after the redraw asks for more than 1500.
            if (yields++ == 1500) {
                // Queued, so the copy runs from event processing and not inside the probe. The
                // test runs no event loop of its own after setValue.
                QMetaObject::invokeMethod(
                    m_form->chartCommands(), [this] { m_form->chartCommands()->copyValues(); },
                    Qt::QueuedConnection);
            }
        };
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        m_form->ScrollBar1->setValue(250);
        // The probe refers to the local counter and must not outlive it.
        m_form->redrawGate().yieldProbe = nullptr;

        QVERIFY(yields > 1500);
        // The one redraw is the slider's own; a second would come from the copy.
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), tableFor(positionsOf(*m_form)));
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void aSelectedBoxTextIsCopiedAsUsual() {
        m_form->Edit9->setFocus();
        m_form->Edit9->selectAll();
        QTest::keyClick(m_form->Edit9, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), m_form->Edit9->text());
        // No image on the clipboard means the box handled the key, not the chart's copy command.
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }

private:
    std::unique_ptr<TForm1> m_form;
    // Declared after the form, so it is also destroyed before it. Optional because only the test
    // with a running redraw needs it.
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

QTEST_MAIN(ChartCommandsTest)
#include "tst_chartcommands_window.moc"
