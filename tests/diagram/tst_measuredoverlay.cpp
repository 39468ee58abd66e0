// The legend of measured curves on the chart: where it stands (the upper right corner unless
// markers lie there, then the top of the middle, then the lower right corner, else the place
// that hides the fewest, the earlier of two that hide as many) and the legend composed for one
// raster drawn again on a raster of another size or style, as a fresh legend there.
#include "diagram/background.h"
#include "diagram/measuredoverlay.h"
#include "diagram/plotter.h"

#include <QTest>

#include <cmath>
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

/// A recording of one reading every 3 s: the first minutes of a cup cooling, or, hot, a cup
/// kept at 99 °C from minute 25 on, whose markers run along the top under the legend's corner.
struct Recording {
    std::vector<double> minutes;
    std::vector<double> celsius;

    Recording(int readings, bool hot) {
        for (int i = 0; i < readings; ++i) {
            const double t = i / 20.0;
            minutes.push_back(t);
            celsius.push_back(hot && t >= 25 ? 99.0 : 20 + 70 * std::exp(-0.06 * t) + std::sin(i));
        }
    }
};

/// The overlay of a recording's first count readings: its markers thinned on from those of
/// earlier (when given) as a live recording's are, the legend naming it and counting the points
/// outside.
diagram::MeasuredOverlay recorded(const Recording& recording, std::size_t count,
                                  const diagram::MeasuredOverlay* earlier = nullptr) {
    diagram::MeasuredOverlay overlay;
    const diagram::MarkerInput input{diagram::Curve::MixFirst,
                                     std::span(recording.minutes).first(count),
                                     std::span(recording.celsius).first(count)};
    if (earlier)
        overlay.markers = earlier->markers;
    diagram::extendMarkers(overlay.markers, std::span(&input, 1));
    overlay.title = QStringLiteral("Messwerte: /dev/ttyACM0");
    overlay.entries.push_back({diagram::Curve::MixFirst, QStringLiteral("Temperatur")});
    if (overlay.markers.outside > 0)
        overlay.notes.push_back(
            QStringLiteral("%1 Punkte außerhalb des Diagramms").arg(overlay.markers.outside));
    return overlay;
}

/// The chart of the start positions at scale in style, with overlay drawn over it when given.
QImage chartWith(double scale, const diagram::ChartStyle& style,
                 const diagram::MeasuredOverlay* overlay) {
    QImage raster = diagram::chartBackground(scale, style);
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions({}), state, style);
    if (overlay) {
        diagram::MeasuredOverlay fresh = *overlay;
        fresh.legendPicture = {};
        diagram::drawMeasuredOverlay(raster, fresh, style);
    }
    return raster;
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

    void aGrownOverlayDrawnInItsColumnsIsTheFullChart_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("presentation");
        QTest::addColumn<bool>("hot");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("legendChanges");
        for (const double scale : {1.0, 1.5, 1920.0 / 840}) {
            const bool presentation = scale > 2;
            const QString at =
                QStringLiteral("%1 px%2")
                    .arg(qRound(840 * scale))
                    .arg(presentation ? QStringLiteral(", presentation") : QString());
            QTest::newRow(qPrintable(at + QStringLiteral(", a marker more")))
                << scale << presentation << false << 100 << 1 << false;
            QTest::newRow(qPrintable(at + QStringLiteral(", markers more")))
                << scale << presentation << false << 300 << 37 << false;
            QTest::newRow(qPrintable(at + QStringLiteral(", the note counts on")))
                << scale << presentation << false << 850 << 3 << false;
            QTest::newRow(qPrintable(at + QStringLiteral(", the first point outside")))
                << scale << presentation << false << 801 << 1 << true;
            QTest::newRow(qPrintable(at + QStringLiteral(", markers under the legend")))
                << scale << presentation << true << 520 << 9 << false;
            QTest::newRow(qPrintable(at + QStringLiteral(", markers moving the legend")))
                << scale << presentation << true << 500 << 200 << true;
            QTest::newRow(qPrintable(at + QStringLiteral(", nothing new")))
                << scale << presentation << false << 300 << 0 << false;
        }
    }
    void aGrownOverlayDrawnInItsColumnsIsTheFullChart() {
        QFETCH(double, scale);
        QFETCH(bool, presentation);
        QFETCH(bool, hot);
        QFETCH(int, first);
        QFETCH(int, added);
        QFETCH(bool, legendChanges);
        const diagram::ChartStyle style =
            presentation ? diagram::presentationStyle(1080, scale) : diagram::ChartStyle{};
        const Recording recording(first + added, hot);
        const diagram::MeasuredOverlay before = recorded(recording, std::size_t(first));
        const diagram::MeasuredOverlay after =
            recorded(recording, std::size_t(first + added), &before);
        QVERIFY(diagram::extendsOverlay(before, after));

        QImage raster = chartWith(scale, style, &before);
        const QImage background = diagram::chartBackground(scale, style);
        const QRegion columns = diagram::measuredGrowthColumns(raster.size(), before, after, style);
        diagram::PlotState state;
        diagram::plotDiagramColumns(raster, background, columns, model::parametersFromPositions({}),
                                    state, style);
        diagram::drawMeasuredOverlay(raster, after, style, columns);
        const QImage expected = chartWith(scale, style, &after);
        QCOMPARE(raster, expected);

        // Only the columns that changed, each over the full height.
        const QImage old = chartWith(scale, style, &before);
        QCOMPARE(columns.isEmpty(), old == expected);
        QCOMPARE(diagram::measuredLegendRect(after) != diagram::measuredLegendRect(before),
                 legendChanges);
        // A legend moving to another place redraws both places, else only a few columns change.
        if (!(hot && legendChanges))
            QVERIFY(columns.boundingRect().width() < raster.width() / 2);
        for (const QRect& r : columns) {
            QCOMPARE(r.top(), 0);
            QCOMPARE(r.height(), raster.height());
        }
        for (int x = 0; x < raster.width(); ++x) {
            if (columns.contains(QPoint(x, 0)))
                continue;
            for (int y = 0; y < raster.height(); ++y) {
                if (old.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) changed outside the columns")
                                         .arg(x)
                                         .arg(y)));
            }
        }
    }

    void aNewMarkerUnderTheLegendIsDrawnUnderIt_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("presentation");
        QTest::newRow("840 px") << 1.0 << false;
        QTest::newRow("1260 px") << 1.5 << false;
        QTest::newRow("1920 px, presentation") << 1920.0 / 840 << true;
    }
    void aNewMarkerUnderTheLegendIsDrawnUnderIt() {
        // Two markers under each of the other places keep the legend in the corner when a
        // marker comes to lie half under it: the legend goes over that marker again.
        QFETCH(double, scale);
        QFETCH(bool, presentation);
        const diagram::ChartStyle style =
            presentation ? diagram::presentationStyle(1080, scale) : diagram::ChartStyle{};
        const diagram::MeasuredOverlay before = withMarkersAt(under({1, 1, 2, 2}));
        diagram::MeasuredOverlay after = before;
        const QRectF corner = legendPlaces()[0];
        after.markers.series.back().points.push_back(
            QPointF(corner.left() + 1, corner.center().y()));
        QCOMPARE(diagram::measuredLegendRect(before), corner);
        QCOMPARE(diagram::measuredLegendRect(after), corner);
        QVERIFY(diagram::extendsOverlay(before, after));
        QVERIFY(diagram::sameLegend(before, after));

        QImage raster = chartWith(scale, style, &before);
        const QRegion columns = diagram::measuredGrowthColumns(raster.size(), before, after, style);
        // The marker's columns and with them all of the legend's.
        const QRect legend = diagram::measuredLegendPixels(after, raster.width());
        QVERIFY(columns.contains(QPoint(legend.left(), 0)));
        QVERIFY(columns.contains(QPoint(legend.right(), 0)));
        diagram::PlotState state;
        diagram::plotDiagramColumns(raster, diagram::chartBackground(scale, style), columns,
                                    model::parametersFromPositions({}), state, style);
        diagram::drawMeasuredOverlay(raster, after, style, columns);
        QCOMPARE(raster, chartWith(scale, style, &after));
    }

    void anOverlayExtendsAnotherWithMorePointsAtTheEnds_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("extends");
        QTest::newRow("the same") << QStringLiteral("none") << true;
        QTest::newRow("a point more") << QStringLiteral("more") << true;
        QTest::newRow("another note") << QStringLiteral("note") << true;
        QTest::newRow("an earlier point moved") << QStringLiteral("moved") << false;
        QTest::newRow("a point fewer") << QStringLiteral("fewer") << false;
        QTest::newRow("another curve") << QStringLiteral("curve") << false;
        QTest::newRow("a series more") << QStringLiteral("series") << false;
        QTest::newRow("nothing shown") << QStringLiteral("empty") << false;
    }
    void anOverlayExtendsAnotherWithMorePointsAtTheEnds() {
        QFETCH(QString, change);
        QFETCH(bool, extends);
        const diagram::MeasuredOverlay before = sampleOverlay();
        diagram::MeasuredOverlay after = before;
        if (change == QLatin1String("more"))
            after.markers.series[1].points.push_back(QPointF(700, 380));
        else if (change == QLatin1String("note"))
            after.notes.push_back(QStringLiteral("1 Punkt außerhalb des Diagramms"));
        else if (change == QLatin1String("moved"))
            after.markers.series[0].points[0] += QPointF(0, 0.5);
        else if (change == QLatin1String("fewer"))
            after.markers.series[0].points.pop_back();
        else if (change == QLatin1String("curve"))
            after.markers.series[1].curve = diagram::Curve::MixFirst;
        else if (change == QLatin1String("series"))
            after.markers.series.push_back({diagram::Curve::MixFirst, {QPointF(300, 300)}, 1});
        else if (change == QLatin1String("empty"))
            after = {};
        QCOMPARE(diagram::extendsOverlay(before, after), extends);
        // The markers changed here lie nowhere near the legend's places.
        QCOMPARE(diagram::sameLegend(before, after),
                 change != QLatin1String("note") && change != QLatin1String("empty"));
    }

    void aLegendPartlyInTheColumnsIsDrawnThereOnly() {
        const diagram::MeasuredOverlay overlay = sampleOverlay();
        const QImage chart = chartWith(1.5, {}, nullptr);
        const QImage full = chartWith(1.5, {}, &overlay);
        const QRect legend = diagram::measuredLegendPixels(overlay, chart.width());
        QVERIFY(!legend.isEmpty());
        const QRegion columns(QRect(legend.center().x(), 0, 40, chart.height()));
        QImage raster = chart.copy();
        diagram::drawMeasuredOverlay(raster, overlay, {}, columns);
        int changed = 0;
        for (int y = 0; y < chart.height(); ++y) {
            for (int x = 0; x < chart.width(); ++x) {
                const bool inside = columns.contains(QPoint(x, y));
                QCOMPARE(raster.pixel(x, y), (inside ? full : chart).pixel(x, y));
                changed += raster.pixel(x, y) != chart.pixel(x, y) ? 1 : 0;
            }
        }
        QVERIFY(changed > 100);
    }
};

QTEST_MAIN(MeasuredOverlayTest)
#include "tst_measuredoverlay.moc"
