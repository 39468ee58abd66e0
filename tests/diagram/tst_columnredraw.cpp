// A change of the reading time alone redraws only the columns of the old and the new reading
// line: the raster then equals, pixel for pixel, a full redraw of the new time, at 100 %, at
// other scales and in the projected style, whatever the curves cross in those columns.
#include "diagram/background.h"
#include "diagram/plotter.h"
#include "model/cooling.h"

#include <QGuiApplication>
#include <QRegion>
#include <QStringList>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(diagram::ChartStyle)

namespace {

QImage fullChart(const QImage& background, const model::CoolingParameters& p,
                 const diagram::ChartStyle& style, diagram::PlotState& state) {
    QImage raster = background.copy();
    diagram::plotDiagram(raster, p, state, style);
    return raster;
}

} // namespace

class ColumnRedrawTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheReadingLinesColumnsChange_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<diagram::ChartStyle>("style");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        const diagram::ChartStyle plain;
        // 1920 × 1080 in presentation mode: the chart 1346 pixels wide.
        const diagram::ChartStyle projected = diagram::presentationStyle(1080, 1346.0 / 840);
        QTest::newRow("100 %, one step") << 1.0 << plain << 5.0 << 5.1;
        QTest::newRow("100 %, across the mixing") << 1.0 << plain << 4.9 << 5.0;
        QTest::newRow("100 %, at the start") << 1.0 << plain << 0.1 << 0.0;
        QTest::newRow("100 %, to the end") << 1.0 << plain << 39.9 << 40.0;
        QTest::newRow("125 %") << 1.25 << plain << 12.3 << 12.4;
        QTest::newRow("200 %, a jump") << 2.0 << plain << 3.0 << 31.4;
        QTest::newRow("projected, one step") << 1346.0 / 840 << projected << 5.0 << 5.1;
        QTest::newRow("projected, at the mixing") << 1346.0 / 840 << projected << 5.1 << 5.0;
        QTest::newRow("projected, to the end") << 1346.0 / 840 << projected << 39.9 << 40.0;
        QTest::newRow("projected, at the start") << 1346.0 / 840 << projected << 0.1 << 0.0;
        // Steps where a curve passes the old line's column at its very edge.
        QTest::newRow("150 %, 6.3 to 6.4 min") << 1.5 << plain << 6.3 << 6.4;
        QTest::newRow("projected, 6.4 to 6.5 min") << 1346.0 / 840 << projected << 6.4 << 6.5;
    }
    void onlyTheReadingLinesColumnsChange() {
        QFETCH(double, scale);
        QFETCH(diagram::ChartStyle, style);
        QFETCH(double, from);
        QFETCH(double, to);
        const QImage background = diagram::chartBackground(scale, style);
        model::CoolingParameters p = model::parametersFromPositions({});
        p.ReadTime = from;
        diagram::PlotState before;
        QImage raster = fullChart(background, p, style, before);

        p.ReadTime = to;
        QRegion columns(diagram::readingLineColumns(raster, from, style));
        columns += diagram::readingLineColumns(raster, to, style);
        diagram::PlotState state = before;
        QVERIFY(diagram::plotDiagramColumns(raster, background, columns, p, state, style));

        diagram::PlotState fresh;
        const QImage expected = fullChart(background, p, style, fresh);
        QCOMPARE(raster, expected);
        // The values read off the curves are those of a full redraw.
        QCOMPARE(state.SampleTime, fresh.SampleTime);
        QCOMPARE(state.MixTimeBlackTemp, fresh.MixTimeBlackTemp);
        QCOMPARE(state.Readouts.BlackTemp, fresh.Readouts.BlackTemp);
        // And it redrew a small part of the raster: two lines' columns.
        int redrawn = 0;
        for (const QRect& r : columns)
            redrawn += r.width();
        QVERIFY2(redrawn <= 0.05 * raster.width(), qPrintable(QString::number(redrawn)));
    }

    // The reading time stepped through every slider position, forwards to 40 min and back, each
    // step redrawing only the two lines' columns of the raster the steps before left: after
    // every step it equals a full redraw, with no column of a curve left out beside the line.
    void everyStepOfASweepEqualsAFullRedraw_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<diagram::ChartStyle>("style");
        QTest::newRow("150 %") << 1.5 << diagram::ChartStyle{};
        QTest::newRow("projected, 1346 px")
            << 1346.0 / 840 << diagram::presentationStyle(1080, 1346.0 / 840);
    }
    void everyStepOfASweepEqualsAFullRedraw() {
        QFETCH(double, scale);
        QFETCH(diagram::ChartStyle, style);
        const QImage background = diagram::chartBackground(scale, style);
        model::SliderPositions positions;
        positions.readTime = 0;
        diagram::PlotState state;
        QImage raster =
            fullChart(background, model::parametersFromPositions(positions), style, state);

        std::vector<int> steps;
        for (int position = 1; position <= 400; ++position)
            steps.push_back(position);
        for (int position = 399; position >= 0; --position)
            steps.push_back(position);
        int wrong = 0;
        QStringList firstWrong;
        for (const int position : steps) {
            const double from = model::parametersFromPositions(positions).ReadTime;
            positions.readTime = position;
            const model::CoolingParameters p = model::parametersFromPositions(positions);
            QRegion columns(diagram::readingLineColumns(raster, from, style));
            columns += diagram::readingLineColumns(raster, p.ReadTime, style);
            QVERIFY(diagram::plotDiagramColumns(raster, background, columns, p, state, style));
            diagram::PlotState fresh;
            const QImage expected = fullChart(background, p, style, fresh);
            if (raster != expected) {
                ++wrong;
                if (firstWrong.size() < 5)
                    firstWrong << QStringLiteral("%1 to %2 min").arg(from).arg(p.ReadTime);
                raster = expected; // each step judged on its own
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 steps differ, first: %2")
                                            .arg(wrong)
                                            .arg(firstWrong.join(QStringLiteral(", ")))));
    }

    void theColumnsCoverTheLineAndAMargin() {
        const QImage raster = diagram::chartBackground(2.0);
        const QRect columns = diagram::readingLineColumns(raster, 10.0, {});
        // At 200 % the line of column 240 fills the pixel columns 480 and 481.
        QVERIFY(columns.left() <= 479);
        QVERIFY(columns.right() >= 482);
        QVERIFY(columns.width() <= 8);
        QCOMPARE(columns.height(), raster.height());
    }
};

QTEST_MAIN(ColumnRedrawTest)
#include "tst_columnredraw.moc"
