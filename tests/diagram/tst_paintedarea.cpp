// A redraw puts back only the pixels the earlier chart painted over its background: afterwards
// the raster is the background, pixel for pixel, whatever the curves, the reading line, the
// scale and the style were; and whatever the area did not record (another background, pixels
// painted without it, a raster shared with another image) is put back in full.
#include "diagram/background.h"
#include "diagram/paintedarea.h"
#include "diagram/plotter.h"
#include "model/cooling.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(diagram::ChartStyle)

namespace {

/// Slider positions that take the curves to the chart's edges and corners.
std::vector<model::SliderPositions> manySettings() {
    std::vector<model::SliderPositions> all;
    all.push_back({});
    model::SliderPositions hot;
    hot.coffeeTemp = 100;
    hot.roomTemp = 40;
    hot.coolingCoeff = 200;
    hot.readTime = 400;
    all.push_back(hot);
    model::SliderPositions steep;
    steep.coolingCoeff = 9000;
    steep.roomTemp = 0;
    steep.milkTemp = 0;
    steep.milkFraction = 8000;
    steep.mixTime = 0;
    steep.readTime = 0;
    all.push_back(steep);
    model::SliderPositions late;
    late.mixTime = 400;
    late.milkTemp = 100;
    late.readTime = 123;
    all.push_back(late);
    model::SliderPositions lukewarm;
    lukewarm.coffeeTemp = 50;
    lukewarm.milkFraction = 0;
    lukewarm.mixTime = 217;
    all.push_back(lukewarm);
    return all;
}

/// The pixels the rectangles cover, counted once.
qint64 coveredPixels(const std::vector<QRect>& rects) {
    QRegion region;
    for (const QRect& r : rects)
        region += r;
    qint64 pixels = 0;
    for (const QRect& r : region)
        pixels += qint64(r.width()) * r.height();
    return pixels;
}

void addScales() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<diagram::ChartStyle>("style");
    const diagram::ChartStyle plain;
    QTest::newRow("100 %") << 1.0 << plain;
    QTest::newRow("125 %") << 1.25 << plain;
    QTest::newRow("200 %") << 2.0 << plain;
    QTest::newRow("projected at 1024 x 768")
        << 982.0 / 840 << diagram::presentationStyle(768, 982.0 / 840);
    QTest::newRow("projected at 1920 x 1080")
        << 1368.0 / 840 << diagram::presentationStyle(1080, 1368.0 / 840);
}

/// A projected chart at scale 1.5 whose raster was restored once, so that its painted area
/// records what is drawn next.
struct ProjectedChart {
    double scale = 1.5;
    diagram::ChartStyle style = diagram::presentationStyle(1080, scale);
    QImage background = diagram::chartBackground(scale, style);
    QImage raster = background.copy();
    diagram::PaintedArea painted;
    diagram::PlotState state;

    ProjectedChart() { diagram::restoreBackground(raster, background, painted); }

    /// Draws the chart of p (stopping where stop says so); true when it was drawn to its end.
    bool plot(const model::CoolingParameters& p, const diagram::YieldHook& stop = {}) {
        return diagram::plotDiagram(raster, p, state, style, stop, nullptr, &painted);
    }
};

} // namespace

class PaintedAreaTest : public QObject {
    Q_OBJECT

private slots:
    void aRestoreLeavesTheBackground_data() { addScales(); }
    void aRestoreLeavesTheBackground() {
        QFETCH(double, scale);
        QFETCH(diagram::ChartStyle, style);
        const QImage background = diagram::chartBackground(scale, style);
        QImage raster = background.copy();
        diagram::PaintedArea painted;
        QVERIFY(painted.isEverywhere());

        const bool antialiased = scale != 1.0 || style != diagram::ChartStyle{};
        bool first = true;
        for (const model::SliderPositions& positions : manySettings()) {
            // The first restore knows nothing of the raster; later ones copy the antialiased
            // charts' pieces alone.
            QCOMPARE(diagram::restoreBackground(raster, background, painted),
                     antialiased && !first);
            first = false;
            QCOMPARE(raster, background);
            QVERIFY(!painted.isEverywhere());
            QVERIFY(painted.rects().empty());

            diagram::PlotState state;
            const model::CoolingParameters p = model::parametersFromPositions(positions);
            QVERIFY(diagram::plotDiagram(raster, p, state, style, {}, nullptr, &painted));
            // Every pixel that differs from the background lies in a recorded rectangle.
            QRegion recorded;
            for (const QRect& r : painted.rects())
                recorded += r;
            for (int y = 0; y < raster.height(); ++y) {
                const auto* drawn = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
                const auto* empty = reinterpret_cast<const QRgb*>(background.constScanLine(y));
                for (int x = 0; x < raster.width(); ++x) {
                    if (drawn[x] != empty[x] && !painted.isEverywhere() &&
                        !recorded.contains(QPoint(x, y)))
                        QFAIL(qPrintable(
                            QStringLiteral("(%1, %2) painted, not recorded").arg(x).arg(y)));
                }
            }
            if (antialiased) {
                // The antialiased charts record their pieces: a small part of the raster.
                QVERIFY(!painted.isEverywhere());
                const qint64 all = qint64(raster.width()) * raster.height();
                QVERIFY2(coveredPixels(painted.rects()) < all / 2,
                         qPrintable(QString::number(coveredPixels(painted.rects()))));
            } else {
                // The aliased 100 % chart is put back whole.
                QVERIFY(painted.isEverywhere());
            }
        }
        diagram::restoreBackground(raster, background, painted);
        QCOMPARE(raster, background);
    }

    void aChartOverARestoredOneIsAFreshChart_data() { addScales(); }
    void aChartOverARestoredOneIsAFreshChart() {
        QFETCH(double, scale);
        QFETCH(diagram::ChartStyle, style);
        const QImage background = diagram::chartBackground(scale, style);
        QImage raster = background.copy();
        diagram::PaintedArea painted;
        const auto settings = manySettings();
        for (const model::SliderPositions& positions : settings) {
            diagram::restoreBackground(raster, background, painted);
            diagram::PlotState state;
            diagram::plotDiagram(raster, model::parametersFromPositions(positions), state, style,
                                 {}, nullptr, &painted);
        }
        QImage fresh = background.copy();
        diagram::PlotState state;
        diagram::plotDiagram(fresh, model::parametersFromPositions(settings.back()), state, style);
        QCOMPARE(raster, fresh);
    }

    void redrawnColumnsAreTakenBack() {
        ProjectedChart c;
        model::CoolingParameters p = model::parametersFromPositions({});
        c.plot(p);
        // The reading line walks from 5 to 30 minutes, a column redraw at a time.
        for (int tenths = 51; tenths <= 300; tenths += 7) {
            const double from = p.ReadTime;
            p.ReadTime = tenths / 10.0;
            QRegion columns(diagram::readingLineColumns(c.raster, from, c.style));
            columns += diagram::readingLineColumns(c.raster, p.ReadTime, c.style);
            QVERIFY(diagram::plotDiagramColumns(c.raster, c.background, columns, p, c.state,
                                                c.style, {}, &c.painted));
        }
        QVERIFY(!c.painted.isEverywhere());
        QVERIFY(diagram::restoreBackground(c.raster, c.background, c.painted));
        QCOMPARE(c.raster, c.background);
    }

    void aStoppedChartIsTakenBack() {
        ProjectedChart c;
        int samples = 0;
        QVERIFY(!c.plot(model::parametersFromPositions({}), [&] { return ++samples > 1000; }));
        QVERIFY(c.raster != c.background);
        QVERIFY(diagram::restoreBackground(c.raster, c.background, c.painted));
        QCOMPARE(c.raster, c.background);
    }

    void whatWasNotRecordedIsPutBackWhole_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("another background") << "another background";
        QTest::newRow("the background changed") << "the background changed";
        QTest::newRow("painted, marked everywhere") << "painted, marked everywhere";
        QTest::newRow("another raster") << "another raster";
    }
    void whatWasNotRecordedIsPutBackWhole() {
        QFETCH(QString, change);
        ProjectedChart c;
        c.plot(model::parametersFromPositions({}));

        if (change == "another background") {
            // The same size, another grid.
            c.background = diagram::chartBackground(c.scale, diagram::ChartStyle{});
        } else if (change == "the background changed") {
            c.background.setPixel(5, 5, qRgb(1, 2, 3));
        } else if (change == "painted, marked everywhere") {
            QPainter(&c.raster).fillRect(QRect(0, 0, 30, 30), Qt::black);
            c.painted.markEverywhere();
        } else {
            c.raster = diagram::chartBackground(c.scale, diagram::ChartStyle{});
            c.raster.setPixel(7, 7, qRgb(9, 9, 9));
        }
        QVERIFY(!diagram::restoreBackground(c.raster, c.background, c.painted));
        QCOMPARE(c.raster, c.background);
    }

    void aSharedRasterKeepsTheOtherImagesPixels() {
        ProjectedChart c;
        c.plot(model::parametersFromPositions({}));
        const QImage kept = c.raster; // shares the chart's pixels
        const QImage chart = c.raster.copy();
        QVERIFY(!diagram::restoreBackground(c.raster, c.background, c.painted));
        QCOMPARE(c.raster, c.background);
        QCOMPARE(kept, chart);
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    PaintedAreaTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paintedarea.moc"
