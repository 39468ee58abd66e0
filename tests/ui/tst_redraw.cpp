// Redraw requests that arrive while a redraw runs: however many there are, the raster, the
// chart on screen and the ten boxes end up as a fresh redraw of the final slider positions.
#include "formfixture.h"

#include "ui/chart/chartstate.h"

#include <optional>

#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>

namespace {

/// Posts a slider change that the running redraw will receive at its next yield point.
void postSliderChange(QScrollBar* slider, int value) {
    QMetaObject::invokeMethod(
        slider, [slider, value] { slider->setValue(value); }, Qt::QueuedConnection);
}

QImage onScreen(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

/// The chart a fresh redraw of the window's slider positions composes at its present scale.
QImage freshChart(const TForm1& form) {
    QImage raster = diagram::chartBackground(form.PaintBox1->width() / 840.0, form.chartStyle());
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions(positionsOf(form)), state,
                         form.chartStyle());
    return raster;
}

/// The picture Image1 shows: a new one each time the chart's raster is rebuilt.
qint64 backgroundShown(const TForm1& form) {
    return form.Image1->pixmap().cacheKey();
}

constexpr double model::CoolingParameters::*ParameterFields[] = {
    &model::CoolingParameters::CoffeeTemp,   &model::CoolingParameters::MilkTemp,
    &model::CoolingParameters::RoomTemp,     &model::CoolingParameters::MixTime,
    &model::CoolingParameters::MilkFraction, &model::CoolingParameters::CoolingCoeff,
    &model::CoolingParameters::ReadTime,
};

} // namespace

class RedrawTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_form = makeActivatedForm();
        // Every yield point hands pending events to the event loop, as on a slow machine.
        m_slice.emplace(m_form->redrawGate(), std::chrono::milliseconds(0));
    }

    void cleanup() {
        m_slice.reset();
        m_form.reset();
    }

    void ordinaryRedrawHandsNoEventsToTheLoop() {
        // A redraw that ends within its time slice (even on a slow sanitizer build).
        const ui::chart::RedrawGate::ScopedTimeSlice slice(m_form->redrawGate(),
                                                           std::chrono::milliseconds(5000));
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == 0)
                postSliderChange(m_form->Milchtemp, 50);
        };
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        m_form->Zeitpkt->setValue(120);
        // One yield inside the readouts and one before each of the 3 × 801 samples.
        QCOMPARE(yields, 1 + 3 * 801);
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(m_form->Milchtemp->value(), 4); // still pending: nothing re-entered
        QCoreApplication::processEvents();
        QCOMPARE(m_form->Milchtemp->value(), 50);
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
    }

    void changesDuringARedrawRestartItWithTheNewestPositions_data() {
        QTest::addColumn<int>("atYield");
        QTest::newRow("inside the readouts") << 0;
        QTest::newRow("during the silver curve") << 300;
        QTest::newRow("during the red curve") << 1200;
        QTest::newRow("during the blue curve") << 2000;
        QTest::newRow("at the last sample") << 2403;
    }

    void changesDuringARedrawRestartItWithTheNewestPositions() {
        QFETCH(int, atYield);
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == atYield) {
                postSliderChange(m_form->Zeitpkt, 7);
                postSliderChange(m_form->milchanteil, 0);
                postSliderChange(m_form->kaffeeschwarz, 77);
            }
        };
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        m_form->ScrollBar1->setValue(300);

        QCOMPARE(redraws.count(), 1);
        // The stale redraw stopped at the yield point that delivered the changes; the restart
        // ran once more through the readouts and all 3 × 801 samples.
        QCOMPARE(yields, atYield + 1 + (1 + 3 * 801));
        const model::SliderPositions final{77, 4, 22, 7, 0, 939, 300};
        QCOMPARE(positionsOf(*m_form), final);
        QCOMPARE(DiagramBitmap, expectedChart(final));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(final));
        QCOMPARE(boxTexts(*m_form), expectedTexts(final));
    }

    void aRepaintDuringARedrawShowsTheLastComposedChart() {
        const QImage before = m_form->PaintBox1->shownRaster();
        int yields = 0;
        QImage seenMidway;
        m_form->redrawGate().yieldProbe = [&] {
            if (++yields == 1500)
                seenMidway = onScreen(m_form->PaintBox1);
        };
        m_form->Raumtemp->setValue(5);
        QCOMPARE(seenMidway, before);
        QCOMPARE(onScreen(m_form->PaintBox1), expectedChart(positionsOf(*m_form)));
    }

    void handlersRunInsideARedrawLeaveTheFinalState() {
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            ++yields;
            if (yields == 500)
                QMetaObject::invokeMethod(m_form->Button2, &QPushButton::click,
                                          Qt::QueuedConnection);
            if (yields == 900)
                QMetaObject::invokeMethod(m_form->Button4, &QPushButton::click,
                                          Qt::QueuedConnection);
            if (yields == 1300)
                QMetaObject::invokeMethod(m_form->Button1, &QPushButton::click,
                                          Qt::QueuedConnection);
        };
        m_form->koeff->setValue(5000);
        QVERIFY(m_form->Panel2->isHidden());
        QCOMPARE(positionsOf(*m_form), model::SliderPositions{});
        QCOMPARE(DiagramBitmap, expectedChart(model::SliderPositions{}));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(model::SliderPositions{}));
        QCOMPARE(boxTexts(*m_form), expectedTexts(model::SliderPositions{}));
    }

    void tenThousandRandomChangesEndInAFreshRedraw() {
        auto* random = QRandomGenerator::global();
        const QList<QScrollBar*> sliders = slidersOf(*m_form);
        int posted = 0;
        constexpr int total = 10000;
        m_form->redrawGate().yieldProbe = [&] {
            // Several changes may arrive at one yield point, or none for a while.
            while (posted < total && random->bounded(4) == 0) {
                QScrollBar* slider = sliders[random->bounded(sliders.size())];
                postSliderChange(slider, random->bounded(slider->minimum(), slider->maximum() + 1));
                ++posted;
            }
        };
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        m_form->ScrollBar1->setValue(200);
        while (posted < total) // a change may end the redraw before all are posted
            m_form->ScrollBar1->setValue(m_form->ScrollBar1->value() == 200 ? 201 : 200);
        m_form->redrawGate().yieldProbe = nullptr;
        QCoreApplication::processEvents();

        QCOMPARE(posted, total);
        QVERIFY(redraws.count() >= 1);
        const model::SliderPositions final = positionsOf(*m_form);
        QCOMPARE(DiagramBitmap, expectedChart(final));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(final));
        QCOMPARE(onScreen(m_form->PaintBox1), expectedChart(final));
        QCOMPARE(boxTexts(*m_form), expectedTexts(final));
    }

    void aBoxWhoseTextStaysKeepsTheUsersSelection() {
        // The user selects in one box; the other box's selection ends with it, as usual.
        const QString blackBefore = m_form->Edit8->text();
        m_form->Edit8->setSelection(1, 3);
        QCOMPARE(m_form->Edit8->selectedText(), m_form->Edit8->text().mid(1, 3));
        m_form->Edit1->setFocus();
        m_form->Edit1->setSelection(0, 2);
        QCOMPARE(m_form->Edit1->selectedText(), QStringLiteral("10"));
        QSignalSpy redraws(m_form.get(), &TForm1::diagramDrawn);
        m_form->ScrollBar1->setValue(77); // a new reading time: the readouts change
        QCOMPARE(redraws.count(), 1);
        QCOMPARE(m_form->Edit1->selectedText(), QStringLiteral("10"));
        QCOMPARE(m_form->Edit1->text(), QStringLiteral("100"));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
        QVERIFY(m_form->Edit8->text() != blackBefore);
    }

    void parametersDifferingInOneValueAreUnequal_data() {
        QTest::addColumn<int>("field");
        const char* const names[] = {"coffee",     "milk",        "room",        "mixing time",
                                     "milk share", "coefficient", "reading time"};
        for (int i = 0; i < int(std::size(ParameterFields)); ++i)
            QTest::newRow(names[i]) << i;
    }

    void parametersDifferingInOneValueAreUnequal() {
        QFETCH(int, field);
        const model::CoolingParameters p = model::parametersFromPositions({});
        model::CoolingParameters q = p;
        QVERIFY(q == p);
        q.*ParameterFields[field] += 0.25;
        QVERIFY(!(q == p));
        QVERIFY(p != q);
    }

    void aSettingMovedAfterTheReadingTimeRedrawsTheWholeChart_data() {
        QTest::addColumn<int>("slider");
        const char* const names[] = {"kaffeeschwarz", "Milchtemp",   "Raumtemp",
                                     "Zeitpkt",       "milchanteil", "koeff"};
        for (int i = 0; i < int(ui::Sliders.size()); ++i) {
            if (ui::Sliders[i].scale != &model::ReadTimeScale)
                QTest::newRow(names[i]) << i;
        }
    }

    void aSettingMovedAfterTheReadingTimeRedrawsTheWholeChart() {
        // A moved reading time redraws only its columns; any other setting all of the chart.
        QFETCH(int, slider);
        m_form->ScrollBar1->setValue(250);
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QScrollBar* moved = (*m_form).*ui::Sliders[slider].slider;
        moved->setValue(moved->value() == moved->maximum() ? moved->minimum() : moved->maximum());
        m_form->ScrollBar1->setValue(260);
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)));
    }

    void aZoomDuringARedrawRebuildsTheRasterOnce() {
        // The zoom arrives at a yield point; the redraw rebuilds the raster when it starts again.
        const qint64 before = backgroundShown(*m_form);
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == 700)
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->setZoomPercent(75); }, Qt::QueuedConnection);
        };
        m_form->ScrollBar1->setValue(300);
        QCoreApplication::processEvents();
        QCOMPARE(m_form->zoomPercent(), 75);
        QVERIFY(backgroundShown(*m_form) != before);
        QCOMPARE(DiagramBitmap.size(), m_form->PaintBox1->size());
        QCOMPARE(DiagramBitmap, freshChart(*m_form));

        // A later redraw that starts again keeps that raster: the rebuild was taken once.
        const qint64 rebuilt = backgroundShown(*m_form);
        yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == 700)
                postSliderChange(m_form->Raumtemp, 30);
        };
        m_form->ScrollBar1->setValue(120);
        m_form->redrawGate().yieldProbe = nullptr;
        QCoreApplication::processEvents();
        QCOMPARE(yields, 701 + 1 + 3 * 801);
        QCOMPARE(backgroundShown(*m_form), rebuilt);
        QCOMPARE(DiagramBitmap, freshChart(*m_form));
        QCOMPARE(m_form->PaintBox1->shownRaster(), freshChart(*m_form));
    }

    void aZoomUndoneDuringARedrawEndsAtTheScaleShown() {
        // Zoomed out and back in before the redraw starts again: the raster is the one for the
        // chart area's size when it does.
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == 700) {
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->setZoomPercent(75); }, Qt::QueuedConnection);
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->setZoomPercent(100); }, Qt::QueuedConnection);
            }
        };
        m_form->ScrollBar1->setValue(300);
        m_form->redrawGate().yieldProbe = nullptr;
        QCoreApplication::processEvents();
        QCOMPARE(m_form->zoomPercent(), 100);
        QCOMPARE(DiagramBitmap, expectedChart(positionsOf(*m_form)));
        QCOMPARE(m_form->PaintBox1->shownRaster(), expectedChart(positionsOf(*m_form)));
    }

    void aChartDrawnOverAfterARebuildIsRedrawnWhole() {
        // The raster rebuilt while a redraw ran holds the finished chart afterwards; closing the
        // info box draws the chart over itself (its antialiased edges darker at 75 %), so the next
        // reading time must not redraw only its columns onto that.
        int yields = 0;
        m_form->redrawGate().yieldProbe = [&] {
            if (yields++ == 700)
                QMetaObject::invokeMethod(
                    m_form.get(), [this] { m_form->setZoomPercent(75); }, Qt::QueuedConnection);
        };
        m_form->ScrollBar1->setValue(300);
        m_form->redrawGate().yieldProbe = nullptr;
        QCoreApplication::processEvents();
        QCOMPARE(m_form->zoomPercent(), 75);
        m_form->Button2->click();
        m_form->Button4->click();
        QVERIFY(DiagramBitmap != freshChart(*m_form));
        m_form->ScrollBar1->setValue(310);
        QCOMPARE(DiagramBitmap, freshChart(*m_form));
        QCOMPARE(m_form->PaintBox1->shownRaster(), freshChart(*m_form));
    }

private:
    std::unique_ptr<TForm1> m_form;
    std::optional<ui::chart::RedrawGate::ScopedTimeSlice> m_slice;
};

QTEST_MAIN(RedrawTest)
#include "tst_redraw.moc"
