// The legend of measured curves on the chart: where it stands (the upper right corner unless
// markers lie there, then the top of the middle, then the lower right corner, else the place
// that hides the fewest, the earlier of two that hide as many) and the legend composed for one
// raster drawn again on a raster of another size or style, as a fresh legend there.
#include "diagram/background.h"
#include "diagram/measuredoverlay.h"
#include "diagram/plotter.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(diagram::ChartStyle)

namespace {

/// A legend of a title, two series and a note, with a few markers low on the field where no
/// place of the legend reaches.
diagram::MeasuredOverlay sampleOverlay() {
    diagram::MeasuredOverlay overlay;
    overlay.title = QStringLiteral("Messwerte: becher.csv");
    overlay.entries.push_back({diagram::Curve::Black, QStringLiteral("Becher A")});
    overlay.entries.push_back({diagram::Curve::CoolFirst, QStringLiteral("Becher B")});
    overlay.notes.push_back(QStringLiteral("3 Punkte außerhalb des Diagramms"));
    overlay.markers.series.push_back(
        {diagram::Curve::Black, {QPointF(100, 300), QPointF(200, 320)}, 2});
    overlay.markers.series.push_back(
        {diagram::Curve::CoolFirst, {QPointF(150, 310), QPointF(250, 330)}, 2});
    return overlay;
}

/// The overlay with its markers replaced by one marker at each of points.
diagram::MeasuredOverlay withMarkersAt(const std::vector<QPointF>& points) {
    diagram::MeasuredOverlay overlay = sampleOverlay();
    overlay.markers.series.clear();
    for (const QPointF& point : points)
        overlay.markers.series.push_back({diagram::Curve::MixFirst, {point}, 1});
    return overlay;
}

/// The legend's three places for the sample's box, in chart units: the upper right corner 6
/// units in from the chart's right edge and 14 down; the top of the middle, centred over the
/// time axis (40 … 840); the lower right corner 30 units above the time axis (row 410). The box's
/// size does not depend on its place.
std::vector<QRectF> legendPlaces() {
    const QSizeF size = diagram::measuredLegendRect(sampleOverlay()).size();
    const QRectF upperRight(QPointF(834 - size.width(), 14), size);
    const QRectF middle(QPointF((40 + 840 - size.width()) / 2, 14), size);
    const QRectF lowerRight(QPointF(834 - size.width(), 410 - 30 - size.height()), size);
    return {upperRight, middle, lowerRight};
}

/// A point inside each of the places that are listed, the centre of a place.
std::vector<QPointF> under(std::initializer_list<int> places) {
    const std::vector<QRectF> all = legendPlaces();
    std::vector<QPointF> points;
    for (int place : places)
        points.push_back(all[static_cast<std::size_t>(place)].center());
    return points;
}

} // namespace

class MeasuredOverlayTest : public QObject {
    Q_OBJECT

private slots:
    void theLegendStandsWhereItHidesTheFewestMarkers_data() {
        QTest::addColumn<std::vector<QPointF>>("markers");
        QTest::addColumn<int>("place");
        QTest::newRow("no markers") << std::vector<QPointF>{} << 0;
        QTest::newRow("markers low on the field only")
            << sampleOverlay().markers.series[0].points << 0;
        QTest::newRow("one under the corner") << under({0}) << 1;
        QTest::newRow("under the corner and the middle") << under({0, 1}) << 2;
        // Ties go to the earlier place.
        QTest::newRow("one under each place") << under({0, 1, 2}) << 0;
        QTest::newRow("corner and lower right alike, middle more") << under({0, 1, 1, 2}) << 0;
        QTest::newRow("middle and lower right alike, corner more") << under({0, 0, 1, 2}) << 1;
    }
    void theLegendStandsWhereItHidesTheFewestMarkers() {
        QFETCH(std::vector<QPointF>, markers);
        QFETCH(int, place);
        const std::vector<QRectF> places = legendPlaces();
        // The sample's places lie apart from one another, so every point is under one of them.
        QVERIFY(!places[0].intersects(places[1]));
        QVERIFY(!places[0].intersects(places[2]));
        QVERIFY(!places[1].intersects(places[2]));
        QVERIFY(places[0].width() > 100 && places[0].height() > 60);
        const QRectF legend = diagram::measuredLegendRect(withMarkersAt(markers));
        QCOMPARE(legend, places[static_cast<std::size_t>(place)]);
    }

    void aLegendDrawnAgainAtAnotherSizeIsDrawnAfresh_data() {
        QTest::addColumn<int>("firstWidth");
        QTest::addColumn<diagram::ChartStyle>("firstStyle");
        QTest::addColumn<int>("width");
        QTest::addColumn<diagram::ChartStyle>("style");
        const diagram::ChartStyle plain;
        const diagram::ChartStyle projected = diagram::presentationStyle(1080, 1260.0 / 840);
        QTest::newRow("840 then 1260") << 840 << plain << 1260 << plain;
        QTest::newRow("1260 then 840") << 1260 << plain << 840 << plain;
        QTest::newRow("1050 then 1260 projected") << 1050 << plain << 1260 << projected;
        QTest::newRow("1260, then projected") << 1260 << plain << 1260 << projected;
    }
    void aLegendDrawnAgainAtAnotherSizeIsDrawnAfresh() {
        QFETCH(int, firstWidth);
        QFETCH(diagram::ChartStyle, firstStyle);
        QFETCH(int, width);
        QFETCH(diagram::ChartStyle, style);
        const diagram::MeasuredOverlay overlay = sampleOverlay();
        QImage first = diagram::chartBackground(firstWidth / 840.0, firstStyle);
        diagram::drawMeasuredOverlay(first, overlay, firstStyle);

        const QImage background = diagram::chartBackground(width / 840.0, style);
        QCOMPARE(background.width(), width);
        QImage again = background.copy();
        diagram::drawMeasuredOverlay(again, overlay, style);
        // The same legend never drawn before.
        QImage fresh = background.copy();
        diagram::drawMeasuredOverlay(fresh, sampleOverlay(), style);
        QVERIFY(fresh != background);
        QCOMPARE(again, fresh);
        // And once more at that size, from what it kept.
        QImage third = background.copy();
        diagram::drawMeasuredOverlay(third, overlay, style);
        QCOMPARE(third, fresh);
    }
};

QTEST_MAIN(MeasuredOverlayTest)
#include "tst_measuredoverlay.moc"
