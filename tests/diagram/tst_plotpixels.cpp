// The chart as pixels: the reading line and the three curves on the background picture.
#include "diagramfixture.h"

#include <QTest>

using diagram::Curve;
using namespace diagramtest;

namespace {

// Yield calls at which a plot stops so that only some curves are on the raster.
constexpr int StopBeforeMixFirst = SamplesPerCurve + 1;
constexpr int StopBeforeCoolFirst = 2 * SamplesPerCurve + 1;

model::SliderPositions positions(int Zeitpkt = 50, int milchanteil = 3333, int ScrollBar1 = 50) {
    model::SliderPositions s;
    s.mixTime = Zeitpkt;
    s.milkFraction = milchanteil;
    s.readTime = ScrollBar1;
    return s;
}

bool isColour(const QImage& image, int x, int y, QRgb colour) {
    return image.valid(x, y) && image.pixel(x, y) == colour;
}

/// A pixel of this colour that the plot put there: the antialiased scale text of the background
/// holds a few greys that happen to equal silver.
bool drawn(const QImage& image, int x, int y, QRgb colour) {
    return isColour(image, x, y, colour) && background().pixel(x, y) != colour;
}

int countDrawn(const QImage& image, QRgb colour, int left = 0,
               int right = diagram::ChartWidth - 1) {
    int count = 0;
    for (int y = 0; y < diagram::ChartHeight; ++y) {
        for (int x = left; x <= right; ++x) {
            count += drawn(image, x, y, colour) ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class PlotPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void startValuesChart();
    void readingLineAtMinuteZeroLiesOnTheAxis();
    void readingLineAtMinute40IsOutsideTheRaster();
    void mixingAtMinuteZeroDrawsBlueOnePixelLeftOfRed();
    void mixingAtMinute40DrawsBlueExactlyOverSilver();
    void noMilkHidesSilverUnderRedAndBlue();
    void samePixelsAsDrawingEveryLineOnItsOwn_data();
    void samePixelsAsDrawingEveryLineOnItsOwn();
};

void PlotPixelsTest::startValuesChart() {
    const model::CoolingParameters p = parameters();
    const QImage silverOnly = plotted(p, StopBeforeMixFirst);
    const QImage chart = plotted(p);

    // The black coffee starts at (40, 10) on the top grid row; the blue curve lies on it until
    // the mixing time.
    QCOMPARE(silverOnly.pixel(40, 10), Silver);
    QCOMPARE(chart.pixel(40, 10), Blue);

    // The red curve drops on x = 40 from 100 °C to the mixture, 410 − round(4 · 68.0032) = 138;
    // the temperature axis continues below it.
    for (int y = 20; y <= 138; ++y) {
        QVERIFY2(isColour(chart, 40, y, Red), qPrintable(at(40, y)));
    }
    QCOMPARE(chart.pixel(41, 80), White);
    QCOMPARE(chart.pixel(40, 141), Ink);

    // The blue drop at minute 5 stands on column 140: from the black coffee at sample 100,
    // 22 + 78 · e^(−0.4695) = 70.774 °C (row 127), to the mixture cooled for one step,
    // 22 + e^(−0.0939 · 0.05) · 26.511 = 48.387 °C (row 216).
    for (int y = 129; y <= 214; ++y) {
        QVERIFY2(isColour(chart, 140, y, Blue), qPrintable(at(140, y)));
        QVERIFY2(isColour(chart, 139, y, Blue), qPrintable(at(139, y)));
    }
    for (int y = 140; y <= 200; ++y) {
        QVERIFY2(!isColour(chart, 141, y, Blue), qPrintable(at(141, y)));
        QVERIFY2(!isColour(chart, 138, y, Blue), qPrintable(at(138, y)));
    }

    // The grey reading line at minute 5, one pixel wide from y = 10 to 430, over the grid, the
    // time axis and the scale, wherever no curve covers it.
    for (int y : {10, 60, 300, 408, 409, 410, 415, 425, 430}) {
        QVERIFY2(isColour(chart, 140, y, ReadingGrey), qPrintable(at(140, y)));
    }
    QCOMPARE(chart.pixel(140, 9), GridGrey);
    QCOMPARE(chart.pixel(140, 431), White);
    QCOMPARE(chart.pixel(139, 300), White);
    QCOMPARE(chart.pixel(141, 300), White);

    // After the mixing time the black coffee shows in silver: minute 13, 45.008 °C, row 230.
    QCOMPARE(chart.pixel(300, 230), Silver);
    QCOMPARE(countPixels(chart, Blue, 300, 0, 300, 230), 0);
}

void PlotPixelsTest::readingLineAtMinuteZeroLiesOnTheAxis() {
    const QImage chart = plotted(parameters(positions(50, 3333, 0)));
    for (int y : {200, 409, 415, 421, 425, 430}) {
        QVERIFY2(isColour(chart, 40, y, ReadingGrey), qPrintable(at(40, y)));
    }
    QCOMPARE(chart.pixel(39, 415), Ink);
    QCOMPARE(chart.pixel(40, 431), White);
}

void PlotPixelsTest::readingLineAtMinute40IsOutsideTheRaster() {
    const QImage chart = plotted(parameters(positions(50, 3333, 400)));
    for (int y = 0; y < diagram::ChartHeight; ++y) {
        for (int x = 0; x < diagram::ChartWidth; ++x) {
            const QRgb pixel = chart.pixel(x, y);
            if (pixel != background().pixel(x, y)) {
                QVERIFY2(pixel == Silver || pixel == Red || pixel == Blue, qPrintable(at(x, y)));
            }
        }
    }
}

void PlotPixelsTest::mixingAtMinuteZeroDrawsBlueOnePixelLeftOfRed() {
    const model::CoolingParameters p = parameters(positions(0));
    const QImage withoutBlue = plotted(p, StopBeforeCoolFirst);
    const QImage chart = plotted(p);

    // Beyond the first lines, blue covers exactly the red pixels moved one column left, and red
    // shows where blue does not cover it.
    int visibleRed = 0;
    for (int y = 0; y < diagram::ChartHeight; ++y) {
        for (int x = 42; x < diagram::ChartWidth - 1; ++x) {
            const bool redRight = drawn(withoutBlue, x + 1, y, Red);
            const bool red = drawn(withoutBlue, x, y, Red);
            QVERIFY2(drawn(chart, x, y, Blue) == redRight, qPrintable(at(x, y)));
            QVERIFY2(drawn(chart, x, y, Red) == (red && !redRight), qPrintable(at(x, y)));
            visibleRed += red && !redRight ? 1 : 0;
        }
    }
    QVERIFY(visibleRed > 100);
    // The first blue line runs from (40, 10) to (39, 138), left of the red drop.
    QCOMPARE(chart.pixel(39, 138), Blue);
    QCOMPARE(chart.pixel(38, 100), Blue);
}

void PlotPixelsTest::mixingAtMinute40DrawsBlueExactlyOverSilver() {
    const model::CoolingParameters p = parameters(positions(400));
    const QImage silverOnly = plotted(p, StopBeforeMixFirst);
    const QImage chart = plotted(p);

    QCOMPARE(countDrawn(chart, Silver), 0);
    QVERIFY(countDrawn(chart, Blue) > 800);
    for (int y = 0; y < diagram::ChartHeight; ++y) {
        for (int x = 0; x < diagram::ChartWidth; ++x) {
            QVERIFY2(drawn(chart, x, y, Blue) == drawn(silverOnly, x, y, Silver),
                     qPrintable(at(x, y)));
        }
    }
}

void PlotPixelsTest::noMilkHidesSilverUnderRedAndBlue() {
    const model::CoolingParameters p = parameters(positions(50, 0));
    const QImage silverOnly = plotted(p, StopBeforeMixFirst);
    const QImage withoutBlue = plotted(p, StopBeforeCoolFirst);
    const QImage chart = plotted(p);

    // Red takes the black coffee's values and covers it completely.
    for (int y = 0; y < diagram::ChartHeight; ++y) {
        for (int x = 0; x < diagram::ChartWidth; ++x) {
            QVERIFY2(drawn(withoutBlue, x, y, Red) == drawn(silverOnly, x, y, Silver),
                     qPrintable(at(x, y)));
        }
    }
    QCOMPARE(countDrawn(chart, Silver), 0);

    // Blue covers red up to the mixing time and runs one pixel left of it afterwards.
    for (int y = 0; y < diagram::ChartHeight; ++y) {
        for (int x = 0; x <= 130; ++x) {
            QVERIFY2(drawn(chart, x, y, Blue) == drawn(withoutBlue, x, y, Red),
                     qPrintable(at(x, y)));
        }
        for (int x = 150; x < diagram::ChartWidth - 1; ++x) {
            QVERIFY2(drawn(chart, x, y, Blue) == drawn(withoutBlue, x + 1, y, Red),
                     qPrintable(at(x, y)));
        }
    }
    QCOMPARE(countDrawn(chart, Red, 0, 130), 0);
    QVERIFY(countDrawn(chart, Red, 150) > 100);
}

void PlotPixelsTest::samePixelsAsDrawingEveryLineOnItsOwn_data() {
    QTest::addColumn<model::SliderPositions>("positions");

    QTest::newRow("start values") << model::SliderPositions{};
    QTest::newRow("mixing at minute 0") << positions(0);
    QTest::newRow("mixing at 0.2 min") << positions(2);
    QTest::newRow("mixing at minute 40") << positions(400);
    QTest::newRow("no milk") << positions(50, 0);
    QTest::newRow("reading at minute 0") << positions(50, 3333, 0);
    QTest::newRow("reading at minute 40") << positions(50, 3333, 400);

    QTest::newRow("fastest cooling to 0 °C") << fastestCooling();

    model::SliderPositions slow;
    slow.roomTemp = 40;
    slow.coolingCoeff = 200;
    slow.mixTime = 123;
    slow.readTime = 401 / 2;
    QTest::newRow("slowest cooling in a warm room") << slow;

    QTest::newRow("more warm milk than coffee") << moreWarmMilkThanCoffee();
}

void PlotPixelsTest::samePixelsAsDrawingEveryLineOnItsOwn() {
    QFETCH(model::SliderPositions, positions);
    const model::CoolingParameters p = parameters(positions);
    const Recording r = record(p);

    QImage raster = background().copy();
    diagram::PlotState state;
    QVERIFY(diagram::plotDiagram(raster, p, state));
    const QImage expected = drawLineByLine(background(), p, r.sink.moves);
    QVERIFY2(raster == expected, qPrintable(firstDifference(raster, expected)));
    QVERIFY(raster != background());
}

QTEST_MAIN(PlotPixelsTest)
#include "tst_plotpixels.moc"
