// The chart at other scales than 100 %: drawn at the physical resolution of the raster (sizes,
// reading line, grid and axes on the scaled pixel grid, curves 2·s pixels wide through the
// unrounded positions), never a stretched 100 % picture; and at 100 % exactly as before.
#include "diagram/chart.h"
#include "diagram/stroke.h"
#include "diagramfixture.h"

#include <QPicture>
#include <QTest>

#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <span>

Q_DECLARE_METATYPE(diagram::ChartStyle)

using diagram::Curve;
using namespace diagramtest;

namespace {

/// The physical pixels [first, last] that the chart units [from, to) cover at scale s.
struct Span {
    int first;
    int last;
};

Span span(int from, int to, double s) {
    return {qRound(from * s), qRound(to * s) - 1};
}

QString scaleText(double s) {
    return QStringLiteral("scale %1").arg(s);
}

/// Whether the pixels run.first … run.last are colour and the pixels just before and after are
/// not: rows of the column line when rows is true, else columns of the row line.
bool isRun(const QImage& image, bool rows, Span run, int line, QRgb colour, QString* why) {
    for (int i = run.first - 1; i <= run.last + 1; ++i) {
        const QPoint p = rows ? QPoint(line, i) : QPoint(i, line);
        const bool inside = i >= run.first && i <= run.last;
        if ((image.pixel(p) == colour) != inside) {
            *why = QStringLiteral("%1: %2").arg(at(p.x(), p.y())).arg(image.pixel(p), 8, 16);
            return false;
        }
    }
    return true;
}

/// How much of a grey curve colour covers a pixel that was under before, 0 … 1.
double coverage(QRgb pixel, QRgb under, QRgb grey) {
    return double(qRed(under) - qRed(pixel)) / (qRed(under) - qRed(grey));
}

/// Distance of p from the line segment a … b, in chart units.
double distance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

/// Aligned 2 × 2 blocks in a rectangle whose four pixels are not all equal: none in a picture
/// stretched to twice its size.
int unevenBlocks(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb p = image.pixel(x, y);
            count += (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                      image.pixel(x + 1, y + 1) != p)
                         ? 1
                         : 0;
        }
    }
    return count;
}

/// The largest difference of one colour channel between two images of the same size, and how
/// many pixels differ by more than tolerance.
struct Difference {
    int largest = 0;
    int beyond = 0;
};

Difference difference(const QImage& a, const QImage& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
            d.largest = std::max(d.largest, channel);
            d.beyond += channel > tolerance ? 1 : 0;
        }
    }
    return d;
}

/// The chart of p at scale s drawn by Qt's own stroker, as a reference: the scaled background,
/// the reading line as the rectangle [x, x + 1) × [10, 431) in chart units, and each curve as one
/// polyline through the recorded positions with a 2-unit pen, square caps and mitred joins
/// (Qt::SvgMiterJoin: bevelled where a mitre would reach further than the pen width, as in SVG
/// and PDF; Qt::MiterJoin would cut such a mitre off at twice the pen width instead).
QImage strokedByQt(const model::CoolingParameters& p, double s) {
    QImage image = diagram::chartBackground(s);
    QPainter painter(&image);
    painter.scale(image.width() / 840.0, image.width() / 840.0);
    painter.fillRect(QRectF(diagram::PlotX(p.ReadTime), 10, 1, 421), QColor::fromRgb(ReadingGrey));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Recording r = record(p);
    for (Curve curve : {Curve::Black, Curve::MixFirst, Curve::CoolFirst}) {
        std::vector<QPointF> points;
        for (const PenMove& move : r.sink.moves) {
            if (move.curve == curve) {
                points.push_back(move.position);
            }
        }
        const QRgb colour = curve == Curve::Black ? Silver : curve == Curve::MixFirst ? Red : Blue;
        painter.setPen(
            QPen(QColor::fromRgb(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::SvgMiterJoin));
        painter.drawPolyline(points.data(), int(points.size()));
    }
    return image;
}

/// The chart of p at scale s in style drawn by Qt's own stroker and dasher, as a reference: as
/// strokedByQt, with pens of the style's width, and a patterned curve's pen carrying its pattern
/// (in pen widths) with flat ends.
QImage dashedByQt(const model::CoolingParameters& p, double s, const diagram::ChartStyle& style) {
    QImage image = diagram::chartBackground(s, style);
    QPainter painter(&image);
    painter.scale(image.width() / 840.0, image.width() / 840.0);
    const double x = diagram::PlotX(p.ReadTime) + (1 - style.readingLineWidth) / 2;
    painter.fillRect(QRectF(x, 10, style.readingLineWidth, 421), QColor::fromRgb(ReadingGrey));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Recording r = record(p);
    for (Curve curve : {Curve::Black, Curve::MixFirst, Curve::CoolFirst}) {
        std::vector<QPointF> points;
        for (const PenMove& move : r.sink.moves) {
            if (move.curve == curve) {
                points.push_back(move.position);
            }
        }
        QPen pen(style.colour(curve), style.curveWidth, Qt::SolidLine, Qt::SquareCap,
                 Qt::SvgMiterJoin);
        const std::span<const double> pattern = diagram::curvePattern(curve);
        if (style.patterned && !pattern.empty()) {
            pen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
            pen.setCapStyle(Qt::FlatCap);
        }
        painter.setPen(pen);
        painter.drawPolyline(points.data(), int(points.size()));
    }
    return image;
}

/// The physical pixels that the chart units [left, right) × [top, bottom) cover at scale s.
QRect scaledArea(int left, int top, int right, int bottom, double s) {
    return QRect(QPoint(qRound(left * s), qRound(top * s)),
                 QPoint(qRound(right * s) - 1, qRound(bottom * s) - 1));
}

/// The background as a vector device receives it, recorded in a QPicture (whose paint engine
/// is no raster), then played back on a raster of chartBackground(s)'s size with the same
/// scale: what the chart painted as vectors looks like at that resolution.
QImage backgroundPlayedFromVectors(double s) {
    QPicture picture;
    {
        QPainter recorder(&picture);
        diagram::paintBackground(recorder);
    }
    QImage image(qRound(840 * s), qRound(440 * s), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(image.width() / 840.0, image.width() / 840.0);
    painter.drawPicture(0, 0, picture);
    return image;
}

QString areaText(const QRect& area) {
    return QStringLiteral("pixels x %1–%2, y %3–%4")
        .arg(area.left())
        .arg(area.right())
        .arg(area.top())
        .arg(area.bottom());
}

/// Pixels in area that are neither ink nor field: the shaded edge of a smooth outline, which a
/// stamp of whole pixels never has.
int shadedPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += p != Ink && p != White ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class ScaledChartTest : public QObject {
    Q_OBJECT

private slots:
    void atScaleOneEverythingIsAsBefore();
    void paintBackgroundPaintsTheChartOnAnyPainter();
    void deviceResolutionChangesNothing_data();
    void deviceResolutionChangesNothing();
    void readingLineOnTheScaledColumns_data();
    void readingLineOnTheScaledColumns();
    void gridAndAxesOnTheScaledPixelGrid_data();
    void gridAndAxesOnTheScaledPixelGrid();
    void curvesAreTwiceTheScaleWide_data();
    void curvesAreTwiceTheScaleWide();
    void curvesRunThroughTheScaledPositions_data();
    void curvesRunThroughTheScaledPositions();
    void curvesCoverWhatQtsStrokerCovers_data();
    void curvesCoverWhatQtsStrokerCovers();
    void outlineEndsSquareOrFlat_data();
    void outlineEndsSquareOrFlat();
    void patternedCurvesCoverWhatQtsDasherCovers_data();
    void patternedCurvesCoverWhatQtsDasherCovers();
    void doubleSizeIsDrawnNotStretched();
    void arrowheadsAreOutlinesAtTheScaledResolution_data();
    void arrowheadsAreOutlinesAtTheScaledResolution();
    void devicePixelRatioChangesNothing();
    void stopAtDoubleSizeDrawsNothingAfterIt_data();
    void stopAtDoubleSizeDrawsNothingAfterIt();
    void restoreWipesTheScaledChart();
    void paintChartOnARasterIsTheRenderedChart_data();
    void paintChartOnARasterIsTheRenderedChart();
};

void ScaledChartTest::atScaleOneEverythingIsAsBefore() {
    QCOMPARE(diagram::chartBackground(1.0), background());
    for (const model::SliderPositions& s :
         {model::SliderPositions{}, withMixTime(0), withMixTime(2), withMixTime(400)}) {
        const model::CoolingParameters p = parameters(s);
        // The whole chart at 100 % is what a redraw composes: background, then the plotter.
        const QImage chart = diagram::renderChart(p, 1.0);
        QCOMPARE(chart.size(), QSize(840, 440));
        QCOMPARE(chart.format(), QImage::Format_RGB32);
        const QImage redraw = plotted(p);
        QVERIFY2(chart == redraw, qPrintable(firstDifference(chart, redraw)));
    }
}

void ScaledChartTest::paintBackgroundPaintsTheChartOnAnyPainter() {
    // On a larger raster at a whole-pixel offset: the 100 % chart there, nothing around it.
    QImage canvas(900, 500, QImage::Format_RGB32);
    canvas.fill(Qt::darkGreen);
    const QRgb green = canvas.pixel(0, 0);
    QPainter painter(&canvas);
    painter.translate(30, 40);
    painter.setPen(QPen(Qt::magenta, 7));
    painter.setBrush(Qt::cyan);
    const QTransform before = painter.transform();
    diagram::paintBackground(painter);
    // The painter comes back as it was given.
    QCOMPARE(painter.transform(), before);
    QCOMPARE(painter.pen(), QPen(Qt::magenta, 7));
    QCOMPARE(painter.brush(), QBrush(Qt::cyan));
    QVERIFY(!painter.hasClipping());
    painter.end();

    const QImage placed = canvas.copy(30, 40, 840, 440);
    QVERIFY2(placed == background(), qPrintable(firstDifference(placed, background())));
    QCOMPARE(countPixels(canvas, green, 0, 0, 899, 39) +
                 countPixels(canvas, green, 0, 480, 899, 499) +
                 countPixels(canvas, green, 0, 40, 29, 479) +
                 countPixels(canvas, green, 870, 40, 899, 479),
             900 * 500 - 840 * 440);
}

void ScaledChartTest::deviceResolutionChangesNothing_data() {
    QTest::addColumn<int>("dpi");
    QTest::newRow("72 dpi, as an SVG file") << 72;
    QTest::newRow("300 dpi, as a printer") << 300;
    QTest::newRow("1200 dpi, as a PDF writer") << 1200;
}

void ScaledChartTest::deviceResolutionChangesNothing() {
    QFETCH(int, dpi);
    // Chart units are device pixels whatever resolution the device claims: pixel-sized
    // letters, and scale numbers spaced one unit apart (Qt scales an absolute letter spacing
    // with the resolution, which would spread "100" over the arrowhead on a PDF page).
    QImage image(840, 440, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    QCOMPARE(image.logicalDpiX(), dpi);
    {
        QPainter painter(&image);
        diagram::paintBackground(painter);
    }
    // Everything but the texts pixel for pixel; each text where it stands at 96 dpi, to a
    // pixel (the spacing can only be asked for in steps of 1/64 pixel).
    const QRect texts[] = {
        QRect(QPoint(0, 0), QPoint(33, 19)),       // 100
        QRect(QPoint(0, 20), QPoint(33, 115)),     // temperature caption
        QRect(QPoint(0, 116), QPoint(33, 380)),    // 70 … 10
        QRect(QPoint(100, 416), QPoint(760, 439)), // 5 … 35
        QRect(QPoint(745, 380), QPoint(828, 406)), // time caption
    };
    for (const QRect& area : texts) {
        const QRect expected =
            inkBox(background(), area.left(), area.top(), area.right(), area.bottom());
        const QRect actual = inkBox(image, area.left(), area.top(), area.right(), area.bottom());
        QVERIFY2(std::abs(actual.left() - expected.left()) <= 1 &&
                     std::abs(actual.right() - expected.right()) <= 1 &&
                     std::abs(actual.top() - expected.top()) <= 1 &&
                     std::abs(actual.bottom() - expected.bottom()) <= 1,
                 qPrintable(boxText(actual) + QStringLiteral(" instead of ") + boxText(expected)));
    }
    QImage withoutTexts = image.copy();
    QImage expectedWithoutTexts = background().copy();
    {
        QPainter a(&withoutTexts);
        QPainter b(&expectedWithoutTexts);
        for (const QRect& area : texts) {
            a.fillRect(area, Qt::white);
            b.fillRect(area, Qt::white);
        }
    }
    QVERIFY2(withoutTexts == expectedWithoutTexts,
             qPrintable(firstDifference(withoutTexts, expectedWithoutTexts)));
}

void ScaledChartTest::readingLineOnTheScaledColumns_data() {
    QTest::addColumn<double>("s");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    // The start values' reading line stands on column 140, [140, 141) in chart units.
    QTest::newRow("75 %") << 0.75 << QSize(630, 330) << 105 << 105;
    QTest::newRow("125 %") << 1.25 << QSize(1050, 550) << 175 << 175;
    QTest::newRow("150 %") << 1.5 << QSize(1260, 660) << 210 << 211;
    QTest::newRow("200 %") << 2.0 << QSize(1680, 880) << 280 << 281;
    QTest::newRow("250 %") << 2.5 << QSize(2100, 1100) << 350 << 352;
    QTest::newRow("300 %") << 3.0 << QSize(2520, 1320) << 420 << 422;
    QTest::newRow("375 %") << 3.75 << QSize(3150, 1650) << 525 << 528;
}

void ScaledChartTest::readingLineOnTheScaledColumns() {
    QFETCH(double, s);
    QFETCH(QSize, size);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);

    const QImage back = diagram::chartBackground(s);
    QCOMPARE(back.size(), size);
    QCOMPARE(back.format(), QImage::Format_RGB32);
    QCOMPARE(back.devicePixelRatio(), 1.0);
    const QImage chart = diagram::renderChart(parameters(), s);
    QCOMPARE(chart.size(), size);
    QCOMPARE(chart.format(), QImage::Format_RGB32);

    // Across the line in the open field above and below the curves.
    QString why;
    for (int y : {60, 300}) {
        QVERIFY2(isRun(chart, false, {firstColumn, lastColumn}, qRound(y * s), ReadingGrey, &why),
                 qPrintable(why));
    }
    // Down from chart row 10, over the top grid row and the grid column it stands on, to row
    // 430 below the time scale.
    const Span rows = span(10, 431, s);
    for (int x = firstColumn; x <= lastColumn; ++x) {
        QCOMPARE(chart.pixel(x, rows.first - 1), GridGrey);
        for (int y : {rows.first, rows.first + 1, rows.last - 1, rows.last}) {
            QVERIFY2(chart.pixel(x, y) == ReadingGrey, qPrintable(at(x, y)));
        }
        QVERIFY(chart.pixel(x, rows.last + 1) != ReadingGrey);
    }
}

void ScaledChartTest::gridAndAxesOnTheScaledPixelGrid_data() {
    QTest::addColumn<double>("s");
    for (double s : {0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        QTest::newRow(qPrintable(scaleText(s))) << s;
    }
}

void ScaledChartTest::gridAndAxesOnTheScaledPixelGrid() {
    QFETCH(double, s);
    const QImage back = diagram::chartBackground(s);
    QString why;
    // Grid column of minute 20 at x = 440 and grid row of 60 °C at y = 170, one unit each.
    QVERIFY2(isRun(back, false, span(440, 441, s), qRound(100 * s), GridGrey, &why),
             qPrintable(why));
    QVERIFY2(isRun(back, true, span(170, 171, s), qRound(600 * s), GridGrey, &why),
             qPrintable(why));
    // Temperature axis over x = 39 … 40 and time axis over y = 409 … 410, two units each.
    QVERIFY2(isRun(back, false, span(39, 41, s), qRound(300 * s), Ink, &why), qPrintable(why));
    QVERIFY2(isRun(back, true, span(409, 411, s), qRound(300 * s), Ink, &why), qPrintable(why));
    // Tick of minute 30 below the time axis, y = 411 … 415.
    QVERIFY2(isRun(back, true, span(409, 416, s), span(640, 641, s).first, Ink, &why),
             qPrintable(why));
}

void ScaledChartTest::curvesAreTwiceTheScaleWide_data() {
    QTest::addColumn<double>("s");
    for (double s : {1.25, 1.5, 2.0, 3.0}) {
        QTest::newRow(qPrintable(scaleText(s))) << s;
    }
}

void ScaledChartTest::curvesAreTwiceTheScaleWide() {
    QFETCH(double, s);
    const model::CoolingParameters p = parameters();
    const QImage chart = diagram::renderChart(p, s);
    const QImage back = diagram::chartBackground(s);
    const Recording r = record(p);

    // The black coffee between minutes 19 and 24, clear of the other curves: its ink summed
    // down a column, times the cosine of the slope, is the width across.
    const std::vector<PenMove> black = r.sink.samples(Curve::Black);
    for (int sample = 390; sample <= 470; sample += 20) {
        const QPointF here = black[sample].position;
        const QPointF slope = black[sample + 1].position - black[sample - 1].position;
        const double cosine = slope.x() / std::hypot(slope.x(), slope.y());
        const int x = int(std::floor(here.x() * s));
        double ink = 0;
        for (int y = int((here.y() - 4) * s); y <= int((here.y() + 4) * s); ++y) {
            ink += coverage(chart.pixel(x, y), back.pixel(x, y), Silver);
        }
        const double width = ink * cosine;
        QVERIFY2(std::abs(width - 2 * s) < 0.15,
                 qPrintable(QStringLiteral("sample %1: %2 px").arg(sample).arg(width)));
    }
}

void ScaledChartTest::curvesRunThroughTheScaledPositions_data() {
    QTest::addColumn<double>("s");
    for (double s : {1.25, 2.0, 3.0}) {
        QTest::newRow(qPrintable(scaleText(s))) << s;
    }
}

void ScaledChartTest::curvesRunThroughTheScaledPositions() {
    QFETCH(double, s);
    const model::CoolingParameters p = parameters();
    const QImage chart = diagram::renderChart(p, s);
    const Recording r = record(p);
    const std::vector<PenMove> curves[] = {r.sink.samples(Curve::Black),
                                           r.sink.samples(Curve::MixFirst),
                                           r.sink.samples(Curve::CoolFirst)};
    const QRgb colours[] = {Silver, Red, Blue};

    // The pixel under each sample's scaled position has its curve's colour, wherever the
    // curves drawn later keep more than two units away; the sample at x = 840 lies outside.
    int checked = 0;
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < SamplesPerCurve - 1; i += 10) {
            const QPointF position = curves[c][i].position;
            bool covered = false;
            for (int later = c + 1; later < 3; ++later) {
                for (int j = std::max(i - 3, 1); j <= std::min(i + 3, SamplesPerCurve - 1); ++j) {
                    covered = covered || distance(position, curves[later][j - 1].position,
                                                  curves[later][j].position) < 2.5;
                }
            }
            if (covered) {
                continue;
            }
            const QPoint pixel(int(std::floor(position.x() * s)),
                               int(std::floor(position.y() * s)));
            QVERIFY2(chart.pixel(pixel) == colours[c],
                     qPrintable(QStringLiteral("curve %1 sample %2 %3")
                                    .arg(c)
                                    .arg(i)
                                    .arg(at(pixel.x(), pixel.y()))));
            ++checked;
        }
    }
    QVERIFY(checked > 150);
}

void ScaledChartTest::curvesCoverWhatQtsStrokerCovers_data() {
    QTest::addColumn<model::SliderPositions>("positions");
    QTest::addColumn<double>("s");

    const std::pair<const char*, model::SliderPositions> settings[] = {
        {"start values", model::SliderPositions{}},
        {"mixing at minute 0", withMixTime(0)},
        {"mixing at 0.2 min", withMixTime(2)},
        {"fastest cooling to 0 °C", fastestCooling()},
        {"more warm milk than coffee", moreWarmMilkThanCoffee()},
    };
    for (const auto& [name, positions] : settings) {
        for (double s : {0.75, 1.25, 2.0, 3.0}) {
            QTest::addRow("%s, %s", name, qPrintable(scaleText(s))) << positions << s;
        }
    }
}

void ScaledChartTest::curvesCoverWhatQtsStrokerCovers() {
    QFETCH(model::SliderPositions, positions);
    QFETCH(double, s);
    const model::CoolingParameters p = parameters(positions);

    // The plotter fills the curves' outlines piece by piece; Qt's stroker, given the same
    // positions and pen, must cover the same area. Where they differ it is by a shade of an
    // antialiased edge pixel, never by a pixel one covers and the other does not, nor by an
    // edge pixel covered twice where two pieces meet.
    const QImage chart = diagram::renderChart(p, s);
    const QImage reference = strokedByQt(p, s);
    const Difference d = difference(chart, reference, 8);
    QVERIFY2(d.largest <= 64, qPrintable(QStringLiteral("largest difference %1").arg(d.largest)));
    QVERIFY2(d.beyond < 100,
             qPrintable(QStringLiteral("%1 pixels differ by more than a trace").arg(d.beyond)));
}

void ScaledChartTest::outlineEndsSquareOrFlat_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("flatEnds");
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<double>("area");

    // A pen 2 units wide: square ends reach a half width beyond the end points, flat ends stop
    // there (a dash), and a dash of no length covers nothing.
    const QList<QPointF> across{QPointF(10, 10), QPointF(20, 10)};
    QTest::newRow("square") << across << false << QRectF(9, 9, 12, 2) << 24.0;
    QTest::newRow("flat") << across << true << QRectF(10, 9, 10, 2) << 20.0;
    const QList<QPointF> down{QPointF(5, 0), QPointF(5, 4), QPointF(5, 8)};
    QTest::newRow("flat, downwards, through a middle point")
        << down << true << QRectF(4, 0, 2, 8) << 16.0;
    QTest::newRow("square, one point")
        << QList<QPointF>{QPointF(3, 3)} << false << QRectF(2, 2, 2, 2) << 4.0;
    QTest::newRow("flat, one point")
        << QList<QPointF>{QPointF(3, 3), QPointF(3, 3)} << true << QRectF() << 0.0;
}

void ScaledChartTest::outlineEndsSquareOrFlat() {
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, flatEnds);
    QFETCH(QRectF, bounds);
    QFETCH(double, area);
    std::vector<QPointF> outline;
    std::vector<QPointF> side;
    diagram::strokeOutline(points.data(), int(points.size()), 1.0, outline, side, flatEnds);
    QCOMPARE(QPolygonF(QList<QPointF>(outline.begin(), outline.end())).boundingRect(), bounds);
    // The polygon's area (shoelace), for a straight line the pen's rectangle.
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % outline.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    QCOMPARE(std::abs(twice) / 2, area);
}

void ScaledChartTest::patternedCurvesCoverWhatQtsDasherCovers_data() {
    QTest::addColumn<model::SliderPositions>("positions");
    QTest::addColumn<double>("s");
    QTest::addColumn<diagram::ChartStyle>("style");

    diagram::ChartStyle patterned;
    patterned.patterned = true;
    const std::pair<const char*, model::SliderPositions> settings[] = {
        {"start values", model::SliderPositions{}},
        {"mixing at 0.2 min", withMixTime(2)},
        {"fastest cooling to 0 °C", fastestCooling()},
        {"more warm milk than coffee", moreWarmMilkThanCoffee()},
    };
    for (const auto& [name, positions] : settings) {
        for (double s : {1.0, 2.0, 3.0})
            QTest::addRow("%s, %s", name, qPrintable(scaleText(s))) << positions << s << patterned;
        QTest::addRow("%s, presentation on 1080 rows", name)
            << positions << 1573.0 / 840 << diagram::presentationStyle(1080, 1573.0 / 840);
    }
}

void ScaledChartTest::patternedCurvesCoverWhatQtsDasherCovers() {
    QFETCH(model::SliderPositions, positions);
    QFETCH(double, s);
    QFETCH(diagram::ChartStyle, style);
    const model::CoolingParameters p = parameters(positions);
    QVERIFY(style.patterned);

    // The plotter cuts a patterned curve into its dashes along the curve's length and fills
    // each dash's outline; Qt's dasher, given the same positions and a pen with the pattern,
    // must cover the same area: the same dashes at the same places, with the same flat ends.
    QImage chart = diagram::chartBackground(s, style);
    diagram::PlotState state;
    QVERIFY(diagram::plotDiagram(chart, p, state, style));
    const QImage reference = dashedByQt(p, s, style);
    const Difference d = difference(chart, reference, 8);
    QVERIFY2(d.largest <= 64, qPrintable(QStringLiteral("largest difference %1").arg(d.largest)));
    QVERIFY2(d.beyond < 100,
             qPrintable(QStringLiteral("%1 pixels differ by more than a trace").arg(d.beyond)));
    // And the pattern is there: the solid reference differs from it in thousands of pixels.
    diagram::ChartStyle solid = style;
    solid.patterned = false;
    QVERIFY(difference(chart, dashedByQt(p, s, solid), 8).beyond > 1000);
}

void ScaledChartTest::doubleSizeIsDrawnNotStretched() {
    const QImage chart = diagram::renderChart(parameters(), 2.0);
    QCOMPARE(chart.size(), QSize(1680, 880));
    // The measure itself: a 100 % chart stretched to twice its size has only even blocks.
    const QImage stretched = plotted(parameters()).scaled(1680, 880);
    QCOMPARE(unevenBlocks(stretched, stretched.rect()), 0);

    // Text edges: the time caption, x ≈ 753 … 824, y ≈ 388 … 401 at 100 %.
    const QRect caption(2 * 750, 2 * 385, 2 * 78, 2 * 20);
    QVERIFY2(unevenBlocks(chart, caption) > 100,
             qPrintable(QString::number(unevenBlocks(chart, caption))));
    // Its letters are twice as large, not a 100 % rendering.
    const QRect ink =
        inkBox(chart, caption.left(), caption.top(), caption.right(), caption.bottom());
    const QRect ink100 = inkBox(background(), 750, 385, 827, 404);
    QVERIFY2(std::abs(ink.width() - 2 * ink100.width()) <= 4, qPrintable(boxText(ink)));
    QVERIFY2(std::abs(ink.height() - 2 * ink100.height()) <= 4, qPrintable(boxText(ink)));
    // Curve edges: the curves between minutes 10 and 30.
    const QRect curves(2 * 240, 2 * 200, 2 * 400, 2 * 130);
    QVERIFY2(unevenBlocks(chart, curves) > 1000,
             qPrintable(QString::number(unevenBlocks(chart, curves))));
}

void ScaledChartTest::arrowheadsAreOutlinesAtTheScaledResolution_data() {
    QTest::addColumn<double>("s");
    for (double s : {1.1, 1.25, 1.5, 2.0, 3.0}) {
        QTest::newRow(qPrintable(scaleText(s))) << s;
    }
}

void ScaledChartTest::arrowheadsAreOutlinesAtTheScaledResolution() {
    QFETCH(double, s);
    // Above 100 % the arrowheads are the smooth outlines the vector chart has, drawn at the
    // raster's resolution; a background that stamps the 100 % arrowheads' pixels and lets the
    // scale blow them up has blocks of pure ink there, no shaded edge, and differs from the
    // chart played back from its vector drawing.
    const QImage back = diagram::chartBackground(s);
    const QImage vectors = backgroundPlayedFromVectors(s);
    QCOMPARE(back.size(), vectors.size());

    // The temperature arrowhead above the top grid row, between the "100" and the field, and
    // the time arrowhead right of the caption, below the grid row of 10 °C.
    const QRect arrowheads[] = {scaledArea(33, 0, 47, 10, s), scaledArea(826, 400, 840, 418, s)};
    for (const QRect& area : arrowheads) {
        const QImage drawn = back.copy(area);
        const QImage expected = vectors.copy(area);
        QVERIFY2(drawn == expected, qPrintable(areaText(area) + QStringLiteral(": ") +
                                               firstDifference(drawn, expected)));
        QVERIFY2(shadedPixels(back, area) >= 8,
                 qPrintable(areaText(area) + QStringLiteral(": ") +
                            QString::number(shadedPixels(back, area)) +
                            QStringLiteral(" shaded pixels")));
    }
    // The 100 % arrowheads are the pixel stamps: ink and field only.
    for (const QRect& area :
         {QRect(QPoint(33, 0), QPoint(46, 9)), QRect(QPoint(826, 400), QPoint(839, 417))}) {
        QCOMPARE(shadedPixels(background(), area), 0);
    }
}

void ScaledChartTest::devicePixelRatioChangesNothing() {
    const model::CoolingParameters p = parameters();
    for (double s : {1.0, 2.0}) {
        QImage plain = diagram::chartBackground(s);
        QImage marked = plain.copy();
        marked.setDevicePixelRatio(2.0);
        diagram::PlotState state;
        QVERIFY(diagram::plotDiagram(plain, p, state));
        QVERIFY(diagram::plotDiagram(marked, p, state));
        // Drawn in physical pixels all the same, and the raster keeps its ratio.
        QVERIFY2(marked == plain, qPrintable(firstDifference(marked, plain)));
        QCOMPARE(marked.devicePixelRatio(), 2.0);
    }
}

void ScaledChartTest::stopAtDoubleSizeDrawsNothingAfterIt_data() {
    QTest::addColumn<int>("stopAt");
    QTest::newRow("before the first sample") << 1;
    QTest::newRow("before the second black sample") << 2;
    QTest::newRow("inside the black curve") << 400;
    QTest::newRow("before the first red sample") << 802;
    QTest::newRow("inside the red curve") << 1200;
    QTest::newRow("before the blue drop") << 1603 + 101;
    QTest::newRow("after the blue drop") << 1603 + 150;
    QTest::newRow("before the very last sample") << 2403;
}

void ScaledChartTest::stopAtDoubleSizeDrawsNothingAfterIt() {
    QFETCH(int, stopAt);
    const model::CoolingParameters p = parameters();
    const Recording full = record(p);
    const QImage back = diagram::chartBackground(2.0);

    QImage raster = back.copy();
    diagram::PlotState state;
    CountingHook counter{stopAt};
    QVERIFY(!diagram::plotDiagram(raster, p, state, counter.hook()));
    QCOMPARE(counter.calls, stopAt);

    // The reading line and exactly the lines of the samples before the stop, drawn as the
    // plotter draws curves.
    QImage expected = back.copy();
    {
        QPainter painter(&expected);
        painter.scale(2, 2);
        painter.fillRect(QRectF(diagram::PlotX(p.ReadTime), 10, 1, 421),
                         QColor::fromRgb(ReadingGrey));
        diagram::CurvePainter curves(painter);
        int lines = 0;
        for (const PenMove& move : full.sink.moves) {
            if (move.sample < 0) {
                curves.moveTo(move.curve, move.point, move.position);
            } else if (lines++ < stopAt - 1) {
                curves.lineTo(move.curve, move.sample, move.point, move.position, move.celsius);
            } else {
                break;
            }
        }
    }
    QVERIFY2(raster == expected, qPrintable(firstDifference(raster, expected)));

    // No trace of a curve whose first sample was not taken.
    const int samplesBefore = stopAt - 1;
    if (samplesBefore <= SamplesPerCurve) {
        QCOMPARE(countPixels(raster, Red, 0, 0, 1679, 879), 0);
    }
    if (samplesBefore <= 2 * SamplesPerCurve) {
        QCOMPARE(countPixels(raster, Blue, 0, 0, 1679, 879), 0);
    }
}

void ScaledChartTest::restoreWipesTheScaledChart() {
    const QImage back = diagram::chartBackground(2.0);
    QImage raster = back.copy();
    diagram::PlotState state;
    QVERIFY(diagram::plotDiagram(raster, parameters(), state));
    QVERIFY(raster != back);
    const uchar* buffer = raster.constBits();

    diagram::restoreBackground(raster, back);
    QVERIFY(raster == back);
    // Into the raster's own pixels, not a new copy.
    QCOMPARE(raster.constBits(), buffer);
}

void ScaledChartTest::paintChartOnARasterIsTheRenderedChart_data() {
    QTest::addColumn<double>("s");
    for (double s : {1.5, 2.0}) {
        QTest::newRow(qPrintable(scaleText(s))) << s;
    }
}

void ScaledChartTest::paintChartOnARasterIsTheRenderedChart() {
    QFETCH(double, s);
    const model::CoolingParameters p = parameters();
    // The one entry point for copying and printing, on a scaled raster painter (which it
    // clips to the chart), draws the very pixels of the raster chart.
    const QImage rendered = diagram::renderChart(p, s);
    QImage painted(rendered.size(), QImage::Format_RGB32);
    painted.fill(Qt::black);
    {
        QPainter painter(&painted);
        painter.scale(s, s);
        diagram::paintChart(painter, p);
    }
    QVERIFY2(painted == rendered, qPrintable(firstDifference(painted, rendered)));
}

QTEST_MAIN(ScaledChartTest)
#include "tst_scaledchart.moc"
