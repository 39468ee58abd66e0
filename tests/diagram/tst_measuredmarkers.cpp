// Measured points as markers on the chart: thinned to one point per series and pixel column,
// points outside the plot field counted and left out, each marker a disc in its curve's colour
// with a dark edge at the chart position of its point, at 100 % and at other scales, on the
// raster as on any painter.
#include "diagram/measuredmarkers.h"
#include "diagramfixture.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

using diagram::Curve;
using diagram::MarkerInput;
using diagram::MeasuredMarkers;
using namespace diagramtest;

// Checks the thinning of measured series to chart points, and the drawing of those points, against
// results worked out a second way in the tests. The helpers build inputs (recorded series, spread
// markers, markers made by hand) and compare marker sets or images pixel by pixel. The thinning
// tests compare points in chart units with a plain recomputation, with fixed coordinates or with a
// thinning from scratch. The drawing tests put markers on a copy of a chart background and hold
// the result against the untouched copy, against paintMarkers on a scaled QPainter or against a
// drawing of all markers. Several tests also check that something was drawn or dropped at all, so
// that they cannot pass on empty results.
Q_DECLARE_METATYPE(diagram::Curve)
Q_DECLARE_METATYPE(QImage::Format)
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// NaN and the infinities stand for unusable readings; they have to end up among the points
// outside, never as a marker position.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

/// The chart's everyday colours of the curves.
QRgb colourOf(Curve curve) {
    // A curve other than Black and MixFirst counts as blue, so a further curve needs a case of its
    // own here.
    return curve == Curve::Black ? Silver : curve == Curve::MixFirst ? Red : Blue;
}

/// The background of the chart at the scale of a raster width / 840.
QImage backgroundAt(double scale) {
    // The copy matters at 100 %: the caller gets pixels of its own and cannot draw into an image
    // other tests use. The exact comparison works because the rows pass the literal 1.0.
    return scale == 1.0 ? background().copy() : diagram::chartBackground(scale);
}

// Wraps one series as a span of length one, the form thinMarkers takes. The vectors need to live
// only until the call returns, so braced lists may be passed as arguments.
MeasuredMarkers thinned(Curve curve, const std::vector<double>& minutes,
                        const std::vector<double>& celsius) {
    const MarkerInput input{curve, minutes, celsius};
    return diagram::thinMarkers(std::span(&input, 1));
}

/// Markers of one point each, not thinned: the point as it is.
MeasuredMarkers markersAt(std::initializer_list<std::pair<Curve, QPointF>> points) {
    // Every pair becomes a series of its own with a drawn count of 1, so the order of the list is
    // the drawing order and a curve may occur twice. The positions are chart units, not minutes
    // and °C.
    MeasuredMarkers markers;
    for (const auto& [curve, point] : points) {
        markers.series.push_back({curve, {point}, 1});
    }
    return markers;
}

/// Markers of all three curves spread over the field at fractional positions, a few hundred
/// each, overlapping one another and the curves of other colours.
MeasuredMarkers spreadMarkers() {
    // A step of 0.1 min is 2 chart units, so no two points of a series share a column and thinning
    // keeps all 400. The last time, 39.9 + 0.0274 min, and temperatures between about 17 and 93 °C
    // stay inside the field.
    std::vector<std::vector<double>> minutes(3);
    std::vector<std::vector<double>> celsius(3);
    for (int i = 0; i < 400; ++i) {
        for (int c = 0; c < 3; ++c) {
            // The shift of 0.0137 min per curve is 0.274 chart units, which puts the centres of
            // the second and third curve between whole pixels.
            const double t = 0.1 * i + 0.0137 * c;
            minutes[c].push_back(t);
            celsius[c].push_back(20.0 + 70.0 * std::exp(-0.05 * (c + 1) * t) +
                                 3.1 * std::sin(1.7 * i + c));
        }
    }
    const MarkerInput inputs[] = {{Curve::Black, minutes[0], celsius[0]},
                                  {Curve::MixFirst, minutes[1], celsius[1]},
                                  {Curve::CoolFirst, minutes[2], celsius[2]}};
    return diagram::thinMarkers(inputs);
}

/// Markers on the corners and edges of the field, half of each outside the chart.
MeasuredMarkers edgeMarkers() {
    const std::vector<double> minutes{0, 40, 0, 40, 20, 20, 0, 40};
    const std::vector<double> celsius{0, 0, 102.5, 102.5, 0, 102.5, 50, 50};
    const MarkerInput inputs[] = {{Curve::MixFirst, minutes, celsius}};
    return diagram::thinMarkers(inputs);
}

/// A series as a recording delivers it: points of the field and outside it, times going back
/// now and then, a reading that is no number; seed varies it.
std::pair<std::vector<double>, std::vector<double>> recordedSeries(int count, int seed) {
    std::vector<double> minutes;
    std::vector<double> celsius;
    for (int i = 0; i < count; ++i) {
        // Points follow one another at 0.037 min, 0.74 chart units, for seed 0, so some neighbours
        // share a column. Every 17th jumps back 0.4 min, 8 columns, into columns already passed;
        // for i = 5 that gives 0.185 − 0.4 = −0.215 min, before the start of the field.
        const double t = 0.037 * i * (1 + 0.1 * seed) - (i % 17 == 5 ? 0.4 : 0.0);
        // Only the stored time becomes NaN; the temperature below is still computed from t and
        // stays a number.
        minutes.push_back(i % 101 == 50 ? NaN : t);
        // 104 °C lies above the top edge at 102.5 °C, so these points count as outside whatever
        // their time.
        celsius.push_back(i % 53 == 7 ? 104.0 : 20.0 + 70.0 * std::exp(-0.04 * t) + seed);
    }
    return {minutes, celsius};
}

/// Both markers the same: each series' curve, points and drawn points, and the points outside.
void compareMarkers(const MeasuredMarkers& actual, const MeasuredMarkers& expected) {
    // The sizes come first, so that the loop never indexes a series that actual lacks.
    QCOMPARE(actual.series.size(), expected.series.size());
    for (std::size_t i = 0; i < expected.series.size(); ++i) {
        QCOMPARE(actual.series[i].curve, expected.series[i].curve);
        QCOMPARE(actual.series[i].points, expected.series[i].points);
        QCOMPARE(actual.series[i].drawn, expected.series[i].drawn);
    }
    QCOMPARE(actual.outside, expected.outside);
}

/// The largest difference of one colour channel between two pixels.
int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

/// Nearest and farthest distance of the points of pixel (x, y) from centre, device pixels.
std::pair<double, double> pixelDistances(int x, int y, QPointF centre) {
    const double nearX = std::clamp(centre.x(), double(x), x + 1.0) - centre.x();
    const double nearY = std::clamp(centre.y(), double(y), y + 1.0) - centre.y();
    const double farX = std::max(std::abs(x - centre.x()), std::abs(x + 1 - centre.x()));
    const double farY = std::max(std::abs(y - centre.y()), std::abs(y + 1 - centre.y()));
    return {std::hypot(nearX, nearY), std::hypot(farX, farY)};
}

/// How two images of the same size differ.
struct Difference {
    int largest = 0;   ///< largest channel difference
    // A difference equal to the tolerance is still accepted.
    int beyond = 0;    ///< pixels differing by more than the tolerance
    int different = 0; ///< pixels differing at all
};

// Walks the size of a and reads b at the same coordinates, so the caller must make sure that both
// images have the same size.
Difference difference(const QImage& a, const QImage& b, int tolerance) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const int channel = channelDifference(a.pixel(x, y), b.pixel(x, y));
            d.largest = std::max(d.largest, channel);
            d.beyond += channel > tolerance ? 1 : 0;
            d.different += channel > 0 ? 1 : 0;
        }
    }
    return d;
}

/// before with markers painted by paintMarkers at the scale of its width, the centres on the
/// nearest eighth of a pixel when toEighths is true.
QImage painted(const QImage& before, const MeasuredMarkers& markers,
               const diagram::ChartStyle& style, bool toEighths) {
    // The chart is 840 units wide, so the width alone gives the scale; before has to be a whole
    // chart, not a cut-out.
    const double scale = before.width() / 840.0;
    MeasuredMarkers placed = markers;
    if (toEighths) {
        for (MeasuredMarkers::Series& series : placed.series) {
            for (QPointF& point : series.points) {
                // To device pixels, to the nearest eighth, and back to chart units. At scale 2, x
                // = 300.3 is device pixel 600.6, in eighths 4804.8, rounded 4805, and 4805 / 16 =
                // 300.3125, which the painter puts at 600.625.
                point = QPointF(std::floor(point.x() * scale * 8 + 0.5),
                                std::floor(point.y() * scale * 8 + 0.5)) /
                        (8 * scale);
            }
        }
    }
    QImage image = before.copy();
    QPainter painter(&image);
    // paintMarkers takes positions in chart units, so the scaling to device pixels has to be on
    // the painter before the call.
    painter.scale(scale, scale);
    diagram::paintMarkers(painter, placed, style);
    return image;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name with _data added, so the two must be renamed together. QFETCH finds a column by its name
// and needs exactly the type given to addColumn, which is why the types above are declared as
// metatypes.
class MeasuredMarkersTest : public QObject {
    Q_OBJECT

private slots:
    // Thinning
    void pointsOutsideTheFieldAreCountedNotDrawn_data();
    void pointsOutsideTheFieldAreCountedNotDrawn();
    void firstPointOfEveryColumnKept_data();
    void firstPointOfEveryColumnKept();
    void seriesKeepTheirOrderAndColumnsOfTheirOwn();
    void unequalSpansPairUpToTheShorter();
    void growingSeriesThinnedPieceByPiece_data();
    void growingSeriesThinnedPieceByPiece();
    void otherSeriesThinnedAfresh_data();
    void otherSeriesThinnedAfresh();

    // Drawing
    void markerStandsOnItsPoint_data();
    void markerStandsOnItsPoint();
    void laterSeriesDrawnOnTop_data();
    void laterSeriesDrawnOnTop();
    void rasterMatchesPainter_data();
    void rasterMatchesPainter();
    void changedMarkersDrawnAfresh_data();
    void changedMarkersDrawnAfresh();
    void noMarkersDrawNothing_data();
    void noMarkersDrawNothing();
    void markerPixelsHoldTheMarker_data();
    void markerPixelsHoldTheMarker();
    void anAreaDrawnAsAllTheMarkersDrawIt_data();
    void anAreaDrawnAsAllTheMarkersDrawIt();
};

void MeasuredMarkersTest::pointsOutsideTheFieldAreCountedNotDrawn_data() {
    QTest::addColumn<double>("minutes");
    QTest::addColumn<double>("celsius");
    QTest::addColumn<bool>("inside");

    // The field runs from 0 to 40 min and from 0 to 102.5 °C with all four limits included; the
    // next rows stand exactly on them.
    QTest::newRow("middle of the field") << 17.3 << 55.5 << true;
    QTest::newRow("minute 0 on the temperature axis") << 0.0 << 50.0 << true;
    QTest::newRow("minute 40 at the right edge") << 40.0 << 50.0 << true;
    QTest::newRow("0 °C on the time axis") << 20.0 << 0.0 << true;
    QTest::newRow("102.5 °C at the top edge") << 20.0 << 102.5 << true;
    // The misses are kept small on purpose. 40.01 min is x = 840.2 and 102.6 °C is y = −0.4, less
    // than a pixel outside at 100 %, so a limit checked on rounded pixels instead of on the
    // reading itself could let them in.
    QTest::newRow("negative time") << -0.01 << 50.0 << false;
    QTest::newRow("a little after 40 min") << 40.01 << 50.0 << false;
    QTest::newRow("an hour") << 60.0 << 50.0 << false;
    QTest::newRow("above the chart") << 20.0 << 102.6 << false;
    QTest::newRow("boiling far above") << 20.0 << 250.0 << false;
    QTest::newRow("below 0 °C") << 20.0 << -0.1 << false;
    // Every ordered comparison with NaN is false, so a check written as t < 0 || t > 40 would take
    // NaN for a point inside. These rows demand that it counts as outside.
    QTest::newRow("time not a number") << NaN << 50.0 << false;
    QTest::newRow("temperature not a number") << 20.0 << NaN << false;
    QTest::newRow("infinite temperature") << 20.0 << Infinity << false;
    QTest::newRow("time minus infinity") << -Infinity << 50.0 << false;
}

void MeasuredMarkersTest::pointsOutsideTheFieldAreCountedNotDrawn() {
    QFETCH(double, minutes);
    QFETCH(double, celsius);
    QFETCH(bool, inside);

    // The point between two that are always inside, in columns of their own.
    const MeasuredMarkers markers =
        thinned(Curve::MixFirst, {5.0, minutes, 35.0}, {60.0, celsius, 30.0});

    // The point in question stands between two good ones, so this also shows that a rejected point
    // neither ends the series nor takes its neighbours with it.
    QCOMPARE(markers.series.size(), 1u);
    const MeasuredMarkers::Series& series = markers.series.front();
    QCOMPARE(series.curve, Curve::MixFirst);
    QCOMPARE(markers.outside, inside ? 0u : 1u);
    QCOMPARE(series.drawn, inside ? 3u : 2u);
    QCOMPARE(series.points.size(), inside ? 3u : 2u);
    // Written out as numbers, so that chartX and chartY are not checked against themselves alone:
    // 5 min is x = 40 + 20 × 5 = 140, and 60 °C is y = 410 − 4 × 60 = 170, counted downwards from
    // the top.
    QCOMPARE(series.points.front(), QPointF(140, 170));
    QCOMPARE(series.points.back(), QPointF(740, 290));
    if (inside) {
        QCOMPARE(series.points[1], QPointF(diagram::chartX(minutes), diagram::chartY(celsius)));
    }
    QVERIFY(!markers.empty());
}

void MeasuredMarkersTest::firstPointOfEveryColumnKept_data() {
    QTest::addColumn<std::vector<double>>("minutes");
    QTest::addColumn<std::vector<double>>("celsius");

    // A minute is 20 columns wide. 10.02 min is x = 240.4, still in the column of 10.0 min at 240,
    // while 10.05 min in the next row is x = 241 and starts a column of its own.
    QTest::newRow("two in one column")
        << std::vector<double>{10.0, 10.02} << std::vector<double>{50.0, 49.0};
    QTest::newRow("neighbouring columns")
        << std::vector<double>{10.0, 10.05} << std::vector<double>{50.0, 49.0};
    // The first reading, 40 °C, must stay: neither the hottest nor the last one replaces it.
    QTest::newRow("same time twice, later one hotter")
        << std::vector<double>{12.0, 12.0, 12.0} << std::vector<double>{40.0, 90.0, 10.0};

    // A logger's second-by-second readings and a much denser series: many points a column.
    std::vector<double> seconds;
    std::vector<double> seconds_celsius;
    // A second is a third of a column, so about three readings compete for each. The last, s =
    // 2400, is exactly 40 min and still inside.
    for (int s = 0; s <= 2400; ++s) {
        seconds.push_back(s / 60.0);
        seconds_celsius.push_back(22.0 + 70.0 * std::exp(-0.05 * s / 60.0));
    }
    QTest::newRow("every second for 40 min") << seconds << seconds_celsius;

    std::vector<double> dense;
    std::vector<double> dense_celsius;
    for (int i = 0; i < 100000; ++i) {
        // Multiplying first and dividing last makes the final time exactly 40.0; adding up a
        // rounded step could end slightly above and put the last point outside.
        dense.push_back(40.0 * i / 99999.0);
        dense_celsius.push_back(50.0 + 40.0 * std::sin(i * 0.001));
    }
    QTest::newRow("100 000 points") << dense << dense_celsius;

    // The row above already holds its own copy of the vectors, so they can be reversed in place.
    // Now the latest reading of a column comes first and is the one to be kept.
    std::reverse(seconds.begin(), seconds.end());
    std::reverse(seconds_celsius.begin(), seconds_celsius.end());
    QTest::newRow("every second, latest first") << seconds << seconds_celsius;

    // Points out of order and out of the field mixed in.
    QTest::newRow("jumping back and forth")
        << std::vector<double>{30.0, 1.0, 30.01, -1.0, 1.01, 30.0, 45.0, 1.0}
        << std::vector<double>{30.0, 80.0, 31.0, 50.0, 79.0, 32.0, 20.0, 78.0};
}

void MeasuredMarkersTest::firstPointOfEveryColumnKept() {
    QFETCH(std::vector<double>, minutes);
    QFETCH(std::vector<double>, celsius);

    const MeasuredMarkers markers = thinned(Curve::CoolFirst, minutes, celsius);
    QCOMPARE(markers.series.size(), 1u);
    const MeasuredMarkers::Series& series = markers.series.front();

    // The first point of every column with points, in the order of the input.
    std::map<int, QPointF> firstOfColumn;
    // Kept beside the map because the map sorts by column, while the thinned points have to stay
    // in the order of the input.
    std::vector<QPointF> expected;
    std::size_t inside = 0;
    for (std::size_t i = 0; i < minutes.size(); ++i) {
        // Only the time is checked, since the temperatures in all rows lie within the field. A row
        // with a temperature outside it, or with NaN, would need its check here too.
        if (minutes[i] < 0 || minutes[i] > 40) {
            continue;
        }
        ++inside;
        const QPointF point(diagram::chartX(minutes[i]), diagram::chartY(celsius[i]));
        // emplace inserts nothing when the column is already there and says so in second; that
        // keeps the first point of a column.
        if (firstOfColumn.emplace(diagram::PlotX(minutes[i]), point).second) {
            expected.push_back(point);
        }
    }
    QCOMPARE(series.drawn, inside);
    QCOMPARE(markers.outside, minutes.size() - inside);
    // 0 to 40 min covers the columns 40 to 840, both included: 801 in all.
    QVERIFY(series.points.size() <= 801);
    QCOMPARE(series.points.size(), expected.size());
    QCOMPARE(series.points, expected);
}

void MeasuredMarkersTest::seriesKeepTheirOrderAndColumnsOfTheirOwn() {
    const std::vector<double> minutes{10.0, 10.01, 20.0};
    const std::vector<double> hot{80.0, 79.0, 60.0};
    const std::vector<double> cold{30.0, 29.0, 25.0};
    // Two times against three temperatures: 50 and −5 min are both outside, and the third
    // temperature, having no time, is not a point at all.
    const std::vector<double> away{50.0, -5.0};
    const MarkerInput inputs[] = {{Curve::CoolFirst, minutes, hot},
                                  {Curve::Black, away, cold},
                                  {Curve::CoolFirst, minutes, cold}};
    const MeasuredMarkers markers = diagram::thinMarkers(inputs);

    // The two series of CoolFirst are not merged, and the empty one between them keeps its place,
    // so index i of the result belongs to index i of the input.
    QCOMPARE(markers.series.size(), 3u);
    QCOMPARE(markers.series[0].curve, Curve::CoolFirst);
    QCOMPARE(markers.series[1].curve, Curve::Black);
    QCOMPARE(markers.series[2].curve, Curve::CoolFirst);
    // The same columns in another series of the same curve are kept all the same.
    const std::vector<QPointF> first{{240, 90}, {440, 170}};
    const std::vector<QPointF> third{{240, 290}, {440, 310}};
    QCOMPARE(markers.series[0].points, first);
    QCOMPARE(markers.series[2].points, third);
    QCOMPARE(markers.series[0].drawn, 3u);
    QCOMPARE(markers.series[2].drawn, 3u);
    // A series with every point outside stays in its place, empty.
    QVERIFY(markers.series[1].points.empty());
    QCOMPARE(markers.series[1].drawn, 0u);
    // Both come from the series in the middle; points dropped because their column was taken do
    // not count as outside.
    QCOMPARE(markers.outside, 2u);
    QVERIFY(!markers.empty());

    const MarkerInput onlyAway[] = {{Curve::Black, away, cold}};
    // Markers are empty when no series has a point left, even though the series itself is still
    // listed.
    QVERIFY(diagram::thinMarkers(onlyAway).empty());
    QVERIFY(diagram::thinMarkers({}).empty());
}

void MeasuredMarkersTest::unequalSpansPairUpToTheShorter() {
    const std::vector<double> minutes{1.0, 2.0, 3.0, 4.0};
    const std::vector<double> celsius{90.0, 80.0};
    MarkerInput input{Curve::Black, minutes, celsius};
    MeasuredMarkers markers = diagram::thinMarkers(std::span(&input, 1));
    // 1 min with 90 °C and 2 min with 80 °C. The times 3 and 4 have no temperature.
    const std::vector<QPointF> two{{60, 50}, {80, 90}};
    QCOMPARE(markers.series.front().points, two);
    // Times without a temperature are ignored, not counted as points outside.
    QCOMPARE(markers.outside, 0u);

    // This also turns the lengths round, so that now the times are the shorter side.
    std::swap(input.minutes, input.celsius); // 90 and 80 min are outside
    markers = diagram::thinMarkers(std::span(&input, 1));
    QVERIFY(markers.series.front().points.empty());
    QCOMPARE(markers.outside, 2u);
}

void MeasuredMarkersTest::growingSeriesThinnedPieceByPiece_data() {
    QTest::addColumn<std::vector<int>>("pieces");
    // The harshest case for the memory between calls: a column's first point and the later ones to
    // be dropped arrive in different calls.
    QTest::newRow("a point at a time") << std::vector<int>(90, 1);
    QTest::newRow("pieces of every size") << std::vector<int>{1, 2, 3, 5, 8, 13, 21, 34, 55, 89};
    // A piece of 0 repeats the call with unchanged input, which must add nothing and count no
    // outside point twice.
    QTest::newRow("nothing new in between") << std::vector<int>{40, 0, 0, 40, 0, 300};
    // The first series passes 40 min within the second piece (point 1199 is at about 44.4 min);
    // from then on its new points only raise the count outside.
    QTest::newRow("past 40 minutes") << std::vector<int>{1000, 200, 1, 1, 1, 500};
}

void MeasuredMarkersTest::growingSeriesThinnedPieceByPiece() {
    // Three series growing at their ends, each by its own share of every piece.
    QFETCH(std::vector<int>, pieces);
    int total = 0;
    for (int piece : pieces)
        total += piece;
    std::vector<std::vector<double>> minutes(3);
    std::vector<std::vector<double>> celsius(3);
    // Series c grows c + 1 times as fast as the first, so it needs that many times the points. The
    // full length is made at once, and the steps below show longer and longer beginnings of it.
    for (int c = 0; c < 3; ++c)
        std::tie(minutes[c], celsius[c]) = recordedSeries(total * (c + 1), c);
    const Curve curves[] = {Curve::Black, Curve::CoolFirst, Curve::MixFirst};

    // Starts without any series, so the first extendMarkers also has to set up the three series
    // itself.
    MeasuredMarkers markers = diagram::thinMarkers({});
    int grown = 0;
    for (int piece : pieces) {
        grown += piece;
        std::vector<MarkerInput> inputs;
        for (int c = 0; c < 3; ++c) {
            const auto count = std::size_t(grown * (c + 1));
            inputs.push_back({curves[c], std::span(minutes[c]).first(count),
                              std::span(celsius[c]).first(count)});
        }
        diagram::extendMarkers(markers, inputs);
        // Compared after every piece, not just at the end, so that a mistake shows at the step
        // that made it.
        compareMarkers(markers, diagram::thinMarkers(inputs));
    }
    // Points outside and a fair number of columns must have occurred, or the comparisons above
    // would have said little.
    QVERIFY(markers.outside > 0);
    QVERIFY(markers.series[0].points.size() > 20);

    // Only the new points are read: the points read before may have changed since (a recording
    // never changes them) without the markers noticing.
    std::vector<MarkerInput> original;
    std::vector<MarkerInput> changed;
    std::vector<std::vector<double>> overwritten = minutes;
    for (int c = 0; c < 3; ++c) {
        // One new point per series, so that the next call has something to read after the part it
        // already knows.
        minutes[c].push_back(39.99);
        celsius[c].push_back(30.0 + c);
        // All times read before become 20 min, and only the new last one stays the same. Results
        // equal to those of the original times are possible only if extendMarkers starts reading
        // at the new point.
        overwritten[c].assign(minutes[c].size() - 1, 20.0);
        overwritten[c].push_back(39.99);
        // The spans are taken after the last push_back to these vectors; growing one afterwards
        // could move its data and leave the span dangling.
        original.push_back({curves[c], minutes[c], celsius[c]});
        changed.push_back({curves[c], overwritten[c], celsius[c]});
    }
    diagram::extendMarkers(markers, changed);
    compareMarkers(markers, diagram::thinMarkers(original));
    // Shows that the check above can tell the two apart: thinned from scratch, the changed first
    // series has points in at most two columns, those of 20 and 39.99 min.
    QVERIFY(diagram::thinMarkers(changed).series[0].points != markers.series[0].points);
}

void MeasuredMarkersTest::otherSeriesThinnedAfresh_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("another curve") << QStringLiteral("curve");
    QTest::newRow("a series fewer") << QStringLiteral("fewer");
    QTest::newRow("a series more") << QStringLiteral("more");
    QTest::newRow("a series shorter than read") << QStringLiteral("shorter");
    QTest::newRow("markers made otherwise") << QStringLiteral("made");
}

// extendMarkers may only carry on when the input continues the series it has read. Here it gets
// markers of one input and then a different one, and must give what thinMarkers gives for the new
// input alone.
void MeasuredMarkersTest::otherSeriesThinnedAfresh() {
    QFETCH(QString, change);
    const auto [minutes, celsius] = recordedSeries(600, 0);
    const auto [moreMinutes, moreCelsius] = recordedSeries(900, 2);
    std::vector<MarkerInput> inputs{{Curve::Black, minutes, celsius},
                                    {Curve::MixFirst, moreMinutes, moreCelsius}};
    // Thinned before the change, so that the markers remember the unchanged input.
    MeasuredMarkers markers = diagram::thinMarkers(inputs);
    if (change == QLatin1String("curve"))
        inputs[1].curve = Curve::CoolFirst;
    else if (change == QLatin1String("fewer"))
        inputs.pop_back();
    else if (change == QLatin1String("more"))
        inputs.push_back({Curve::CoolFirst, minutes, moreCelsius});
    else if (change == QLatin1String("shorter"))
        inputs[0] = {Curve::Black, std::span(minutes).first(300), std::span(celsius).first(300)};
    else
        markers = markersAt({{Curve::Black, QPointF(100, 100)}, {Curve::MixFirst, QPointF(1, 1)}});
    // In the row "made", the markers have the same number of series and the same curves as the
    // input but were never thinned from it, so matching curves alone must not be taken as a
    // continuation.
    diagram::extendMarkers(markers, inputs);
    compareMarkers(markers, diagram::thinMarkers(inputs));
}

void MeasuredMarkersTest::markerStandsOnItsPoint_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<Curve>("curve");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("curveWidth");
    QTest::addColumn<double>("size"); // times the default marker

    const QPointF field(240, 210);   // 10 min, 50 °C
    const QPointF onGrid(340, 90);   // 15 min, 80 °C: on a grid line
    const QPointF nearAxis(41, 409); // just inside the corner of the axes
    QTest::newRow("100 %, black coffee") << 1.0 << Curve::Black << field << 2.0 << 1.0;
    QTest::newRow("100 %, mixed first") << 1.0 << Curve::MixFirst << onGrid << 2.0 << 1.0;
    QTest::newRow("100 %, cooled first") << 1.0 << Curve::CoolFirst << field << 2.0 << 1.0;
    QTest::newRow("100 % at the axes") << 1.0 << Curve::MixFirst << nearAxis << 2.0 << 1.0;
    QTest::newRow("200 %, black coffee") << 2.0 << Curve::Black << field << 2.0 << 1.0;
    QTest::newRow("200 %, cooled first") << 2.0 << Curve::CoolFirst << onGrid << 2.0 << 1.0;
    QTest::newRow("1920 wide, mixed first")
        << 1920.0 / 840 << Curve::MixFirst << QPointF(241.5, 210.25) << 2.0 << 1.0;
    QTest::newRow("150 %, wider pens, twice the size")
        << 1.5 << Curve::CoolFirst << field << 4.0 << 2.0;
    // The marker grows with the pens: size is half the curve width, 3 / 2 = 1.5, but at least 1,
    // so that the 1-unit pens of the next row still get the default marker.
    QTest::newRow("100 %, 3-unit pens") << 1.0 << Curve::MixFirst << onGrid << 3.0 << 1.5;
    QTest::newRow("100 %, thin pens, never smaller") << 1.0 << Curve::Black << field << 1.0 << 1.0;
}

// Sorts the pixels by their distance from the point: those well inside the disc must have the
// curve's colour, those well outside must be untouched. The ring between is left to the four
// samples of the dark edge at the end.
void MeasuredMarkersTest::markerStandsOnItsPoint() {
    QFETCH(double, scale);
    QFETCH(Curve, curve);
    QFETCH(QPointF, point);
    QFETCH(double, curveWidth);
    QFETCH(double, size);

    diagram::ChartStyle style;
    style.curveWidth = curveWidth;
    const QImage before = backgroundAt(scale);
    QImage raster = before.copy();
    diagram::drawMarkers(raster, markersAt({{curve, point}}), style);

    // In device pixels: the colour reaches 3 units from the centre, the dark edge 4.
    const QPointF centre = point * scale;
    const double colourReach = 3.0 * size * scale;
    const double edgeReach = 4.0 * size * scale;
    const QRgb colour = colourOf(curve);
    int coloured = 0;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const auto [nearest, farthest] = pixelDistances(x, y, centre);
            const QRgb pixel = raster.pixel(x, y);
            // Half a pixel of margin on either side leaves out the pixels blended by smoothing. At
            // 100 % a pixel counts as coloured if it lies wholly within 2.5 pixels of the centre,
            // and as untouched if it begins at 4.5 or farther.
            if (farthest <= colourReach - 0.5) {
                QVERIFY2(channelDifference(pixel, colour) <= 2,
                         qPrintable(at(x, y) + QString::number(pixel, 16)));
                ++coloured;
            } else if (nearest >= edgeReach + 0.5) {
                QVERIFY2(pixel == before.pixel(x, y), qPrintable(at(x, y)));
            }
        }
    }
    // Guards against a loop that found nothing to check; at 100 %, with the centre on a pixel
    // corner, 12 pixels qualify.
    QVERIFY(coloured >= 9); // the pixel of the point and its neighbours at least
    QCOMPARE(raster.pixel(qFloor(centre.x()), qFloor(centre.y())), colour);

    // The edge, 3.5 units out in all four directions, is dark.
    const double middle = 3.5 * size * scale;
    for (const QPointF out :
         {QPointF(middle, 0), QPointF(-middle, 0), QPointF(0, middle), QPointF(0, -middle)}) {
        const QPoint edge(qFloor(centre.x() + out.x()), qFloor(centre.y() + out.y()));
        QVERIFY2(qGray(raster.pixel(edge)) < 100,
                 qPrintable(at(edge.x(), edge.y()) + QString::number(raster.pixel(edge), 16)));
    }
}

void MeasuredMarkersTest::laterSeriesDrawnOnTop_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("raster");
    QTest::newRow("100 %, raster") << 1.0 << true;
    QTest::newRow("200 %, raster") << 2.0 << true;
    QTest::newRow("100 %, painter") << 1.0 << false;
    QTest::newRow("200 %, painter") << 2.0 << false;
}

// The order of the series alone decides what is on top, not the curve: the same two overlapping
// markers are drawn in both orders, and the one drawn last must show at its centre.
void MeasuredMarkersTest::laterSeriesDrawnOnTop() {
    QFETCH(double, scale);
    QFETCH(bool, raster);

    const QPointF point(400, 200);
    const QPointF beside(402, 200); // overlapping, 2 units to the right
    // Both ways to the same picture: drawMarkers works on the raster itself, while paintMarkers
    // needs a painter already scaled to chart units.
    const auto draw = [&](const MeasuredMarkers& markers) {
        QImage image = backgroundAt(scale);
        if (raster) {
            diagram::drawMarkers(image, markers);
        } else {
            // The painter ends with this block, before the image is handed back.
            QPainter painter(&image);
            painter.scale(scale, scale);
            diagram::paintMarkers(painter, markers);
        }
        return image;
    };
    const QPoint centre = (point * scale).toPoint();
    const QImage redOnTop = draw(markersAt({{Curve::CoolFirst, beside}, {Curve::MixFirst, point}}));
    const QImage blueOnTop =
        draw(markersAt({{Curve::MixFirst, point}, {Curve::CoolFirst, beside}}));
    QCOMPARE(redOnTop.pixel(centre), Red);
    // Under the blue marker's dark edge, not the red.
    QVERIFY(qGray(blueOnTop.pixel(centre)) < 100);
    // This pixel is 2 units from the red centre, within the 3 units of its colour, so it would be
    // red if the red marker were on top.
    QCOMPARE(blueOnTop.pixel((beside * scale).toPoint()), Blue);
}

void MeasuredMarkersTest::rasterMatchesPainter_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("presentation");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("edges");

    const auto rgb32 = QImage::Format_RGB32;
    QTest::newRow("100 %") << 1.0 << false << rgb32 << 1.0 << false;
    QTest::newRow("200 %") << 2.0 << false << rgb32 << 1.0 << false;
    QTest::newRow("1920 wide") << 1920.0 / 840 << false << rgb32 << 1.0 << false;
    QTest::newRow("125 %, presentation") << 1.25 << true << rgb32 << 1.0 << false;
    QTest::newRow("200 %, premultiplied")
        << 2.0 << false << QImage::Format_ARGB32_Premultiplied << 1.0 << false;
    QTest::newRow("200 %, other format") << 2.0 << false << QImage::Format_ARGB32 << 1.0 << false;
    // The pixel ratio describes how the image is shown, not its size: the markers must land on the
    // same device pixels as with a ratio of 1.
    QTest::newRow("200 %, pixel ratio 2") << 2.0 << false << rgb32 << 2.0 << false;
    QTest::newRow("100 %, edges of the field") << 1.0 << false << rgb32 << 1.0 << true;
    QTest::newRow("150 %, edges of the field") << 1.5 << false << rgb32 << 1.0 << true;
}

void MeasuredMarkersTest::rasterMatchesPainter() {
    QFETCH(double, scale);
    QFETCH(bool, presentation);
    QFETCH(QImage::Format, format);
    QFETCH(double, ratio);
    QFETCH(bool, edges);

    const MeasuredMarkers markers = edges ? edgeMarkers() : spreadMarkers();
    const diagram::ChartStyle style =
        presentation ? diagram::presentationStyle(768, scale) : diagram::ChartStyle{};
    // Makes sure the presentation row really tests larger markers: they grow only with curves
    // wider than 2 units.
    QVERIFY(!presentation || style.curveWidth > 2);
    // Converted before anything is drawn, so that the raster drawing and the painter start from
    // the same pixels in the same format.
    const QImage before = diagram::chartBackground(scale, style).convertToFormat(format);

    QImage drawn = before.copy();
    drawn.setDevicePixelRatio(ratio);
    diagram::drawMarkers(drawn, markers, style);
    // Drawing must leave the image's own pixel ratio and format as they were, even where it works
    // in another format on the way.
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    QCOMPARE(drawn.format(), format);
    drawn.setDevicePixelRatio(1.0);

    // The markers are there ...
    const Difference drawing = difference(drawn, before, 0);
    // At least 20 pixels per series at 100 %, growing with the area: for three series 60 at 100 %
    // and 240 at 200 %.
    QVERIFY2(drawing.different > int(markers.series.size()) * 20 * scale * scale,
             qPrintable(QString::number(drawing.different)));

    // ... where the painter puts them with their centres on the nearest eighth of a pixel, up to
    // the rounding of the colours ...
    const Difference exact = difference(drawn, painted(before, markers, style, true), 2);
    QVERIFY2(
        exact.beyond == 0,
        qPrintable(QStringLiteral("%1 pixels, up to %2").arg(exact.beyond).arg(exact.largest)));

    // ... and close to where it puts them exactly: edges an eighth of a pixel off at most.
    const Difference close = difference(drawn, painted(before, markers, style, false), 24);
    QVERIFY2(close.largest <= 64, qPrintable(QString::number(close.largest)));
    QVERIFY2(close.beyond * 100 <= drawing.different,
             qPrintable(QStringLiteral("%1 of %2").arg(close.beyond).arg(drawing.different)));
}

void MeasuredMarkersTest::changedMarkersDrawnAfresh_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("a point moved a quarter unit") << QStringLiteral("moved");
    QTest::newRow("a point more") << QStringLiteral("more");
    QTest::newRow("a series in another curve's colour") << QStringLiteral("colour");
    QTest::newRow("presentation style") << QStringLiteral("style");
    QTest::newRow("a raster one pixel narrower") << QStringLiteral("narrower");
    QTest::newRow("the same again") << QStringLiteral("none");
}

// Two drawings follow each other directly, the second differing in one respect. It must come out
// as if the first had never happened, so that anything kept between calls has to depend on points,
// curves, style and raster width.
void MeasuredMarkersTest::changedMarkersDrawnAfresh() {
    QFETCH(QString, change);

    const MeasuredMarkers first = markersAt({{Curve::Black, QPointF(200, 200)},
                                             {Curve::MixFirst, QPointF(300, 150)},
                                             {Curve::CoolFirst, QPointF(400, 100)}});
    MeasuredMarkers second = first;
    diagram::ChartStyle style;
    int width = 1920;
    if (change == QLatin1String("moved")) {
        // At 1920 pixels a quarter unit is about 0.57 of a pixel, enough to land on another
        // eighth.
        second.series[1].points[0] += QPointF(0.25, -0.25);
    } else if (change == QLatin1String("more")) {
        second.series[2].points.push_back(QPointF(600, 300));
    } else if (change == QLatin1String("colour")) {
        second.series[0].curve = Curve::CoolFirst;
    } else if (change == QLatin1String("style")) {
        style = diagram::presentationStyle(2160, 1920.0 / 840);
    } else if (change == QLatin1String("narrower")) {
        width = 1919;
    }

    // The first markers drawn just before, at 1920 pixels in the default style.
    QImage earlier = diagram::chartBackground(1920.0 / 840);
    // Has to come directly before the drawing under test; any other call of drawMarkers in between
    // would take away the point of the test.
    diagram::drawMarkers(earlier, first);
    const QImage before = diagram::chartBackground(width / 840.0, style);
    QImage raster = before.copy();
    diagram::drawMarkers(raster, second, style);

    const QImage expected = painted(before, second, style, true);
    const Difference d = difference(raster, expected, 2);
    QVERIFY2(d.beyond == 0, qPrintable(QStringLiteral("%1 pixels").arg(d.beyond)));
    // This also catches a misspelt row: a change that matches no branch leaves second equal to
    // first, and the check below then fails.
    if (change != QLatin1String("none")) {
        // The change shows: the first markers would not pass.
        QVERIFY(earlier.size() != expected.size() || difference(earlier, expected, 2).beyond > 0);
    }
}

void MeasuredMarkersTest::noMarkersDrawNothing_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("noSeries");
    QTest::newRow("100 %, no series") << 1.0 << true;
    QTest::newRow("100 %, every point outside") << 1.0 << false;
    QTest::newRow("200 %, no series") << 2.0 << true;
    QTest::newRow("200 %, every point outside") << 2.0 << false;
}

void MeasuredMarkersTest::noMarkersDrawNothing() {
    QFETCH(double, scale);
    QFETCH(bool, noSeries);

    // One point too early, one too late, one too hot. With times and temperatures swapped for the
    // second series, the times 50, 50 and 120 min are all too late, which makes the 6 points
    // outside below.
    const std::vector<double> minutes{-1.0, 41.0, 10.0};
    const std::vector<double> celsius{50.0, 50.0, 120.0};
    const MarkerInput inputs[] = {{Curve::Black, minutes, celsius},
                                  {Curve::MixFirst, celsius, minutes}};
    const MeasuredMarkers markers =
        noSeries ? diagram::thinMarkers({}) : diagram::thinMarkers(inputs);
    QVERIFY(markers.empty());
    QCOMPARE(markers.outside, noSeries ? 0u : 6u);

    const QImage before = backgroundAt(scale);
    QImage drawn = before.copy();
    diagram::drawMarkers(drawn, markers);
    QCOMPARE(drawn, before);
    QImage painted = before.copy();
    {
        // In a block of its own, so that the painter has finished before the image is compared.
        QPainter painter(&painted);
        painter.scale(scale, scale);
        diagram::paintMarkers(painter, markers);
    }
    QCOMPARE(painted, before);

    QImage none;
    // An image without pixels must be accepted even with markers to draw, and stay null.
    diagram::drawMarkers(none, spreadMarkers());
    QVERIFY(none.isNull());
}

void MeasuredMarkersTest::markerPixelsHoldTheMarker_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("presentation");
    QTest::newRow("100 %") << 1.0 << false;
    QTest::newRow("150 %") << 1.5 << false;
    QTest::newRow("1920 wide, presentation") << 1920.0 / 840 << true;
}

// Draws one marker at a time on a fresh background and collects the box around all pixels it
// changed. markerPixels must hold that box: whoever redraws only its rectangle would otherwise
// leave bits of the marker behind.
void MeasuredMarkersTest::markerPixelsHoldTheMarker() {
    // Every pixel a marker changes lies in its rectangle, and the rectangle is not much larger.
    QFETCH(double, scale);
    QFETCH(bool, presentation);
    const diagram::ChartStyle style =
        presentation ? diagram::presentationStyle(1080, scale) : diagram::ChartStyle{};
    const QImage before = diagram::chartBackground(scale, style);
    // A whole position, two fractional ones that do not fall on whole pixels, and two corners of
    // the field where part of the marker lies outside the raster.
    const std::vector<QPointF> centres{QPointF(200, 200), QPointF(300.0625, 150.5),
                                       QPointF(410.49, 99.51), QPointF(40, 410), QPointF(840, 0)};
    for (const QPointF centre : centres) {
        const MeasuredMarkers markers = markersAt({{Curve::MixFirst, centre}});
        QImage drawn = before.copy();
        diagram::drawMarkers(drawn, markers, style);
        const QRect pixels = diagram::markerPixels(before.width(), centre, style);
        // Starts as a null rectangle; uniting that with the first changed pixel gives just the
        // pixel.
        QRect changed;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!changed.isEmpty());
        QVERIFY2(pixels.contains(changed),
                 qPrintable(QStringLiteral("(%1, %2)").arg(centre.x()).arg(centre.y())));
        // Away from the chart's edges, a few pixels around the marker at most.
        if (centre.x() > 40 && centre.x() < 840)
            QVERIFY2(pixels.width() <= changed.width() + 6 &&
                         pixels.height() <= changed.height() + 6,
                     qPrintable(QStringLiteral("%1 × %2 for %3 × %4")
                                    .arg(pixels.width())
                                    .arg(pixels.height())
                                    .arg(changed.width())
                                    .arg(changed.height())));
    }
}

void MeasuredMarkersTest::anAreaDrawnAsAllTheMarkersDrawIt_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("presentation");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("edges");
    const auto rgb32 = QImage::Format_RGB32;
    QTest::newRow("100 %") << 1.0 << false << rgb32 << false;
    QTest::newRow("100 %, edges of the field") << 1.0 << false << rgb32 << true;
    QTest::newRow("150 %") << 1.5 << false << rgb32 << false;
    QTest::newRow("1920 wide, presentation") << 1920.0 / 840 << true << rgb32 << false;
    QTest::newRow("200 %, premultiplied")
        << 2.0 << false << QImage::Format_ARGB32_Premultiplied << false;
    QTest::newRow("200 %, other format") << 2.0 << false << QImage::Format_ARGB32 << false;
}

void MeasuredMarkersTest::anAreaDrawnAsAllTheMarkersDrawIt() {
    // Columns and boxes across overlapping markers of all three colours: within them the pixels
    // of all the markers drawn at once, outside them nothing drawn.
    QFETCH(double, scale);
    QFETCH(bool, presentation);
    QFETCH(QImage::Format, format);
    QFETCH(bool, edges);
    const MeasuredMarkers markers = edges ? edgeMarkers() : spreadMarkers();
    const diagram::ChartStyle style =
        presentation ? diagram::presentationStyle(1080, scale) : diagram::ChartStyle{};
    const QImage before = diagram::chartBackground(scale, style).convertToFormat(format);
    QImage all = before.copy();
    diagram::drawMarkers(all, markers, style);

    const int w = before.width();
    const int h = before.height();
    int total = 0;
    // Declared outside the loop because the comparison after it uses the result of the last area.
    QImage part;
    // Strips at the left edge, one pixel wide and across the middle; one reaching 15 pixels past
    // the right edge; a small box; and last the whole raster with 4 pixels to spare on every side.
    // The whole one must stay last for the comparison after the loop.
    for (const QRect area :
         {QRect(0, 0, 7, h), QRect(w / 3, 0, 1, h), QRect(w / 2 - 9, 0, 23, h),
          QRect(w - 5, 0, 20, h), QRect(w / 4, h / 3, 31, 17), QRect(-4, -4, w + 8, h + 8)}) {
        part = before.copy();
        diagram::drawMarkers(part, markers, style, area);
        QCOMPARE(part.format(), format);
        // An area may reach beyond the raster; only its part inside can hold pixels to compare.
        const QRect within = area & before.rect();
        int drawn = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The reference is cut from the drawing of all markers, so a marker only partly
                // inside the area must show exactly its pixels there, blended in the same order
                // with those it overlaps.
                const QRgb expected = within.contains(x, y) ? all.pixel(x, y) : before.pixel(x, y);
                if (part.pixel(x, y) != expected) {
                    QFAIL(qPrintable(
                        QStringLiteral("area (%1, %2 %3×%4): pixel (%5, %6) is %7, not %8")
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())
                            .arg(x)
                            .arg(y)
                            .arg(part.pixel(x, y), 8, 16)
                            .arg(expected, 8, 16)));
                }
                drawn += part.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
            }
        }
        // A single area may hold no marker, so only the sum over all areas is required to be above
        // zero.
        total += drawn;
    }
    QVERIFY(total > 0);
    QCOMPARE(part, all); // the last area covers the whole raster
}

// Supplies main() with the application object set up before the tests run. The .moc file is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(MeasuredMarkersTest)
#include "tst_measuredmarkers.moc"
