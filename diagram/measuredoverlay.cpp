/*
 * Draws measured points and the legend naming them over the chart, in chart units on a painter or
 * in physical pixels on a raster. Both ways lay the markers first and the legend over them, in a
 * box placed by where the markers lie. The raster way keeps the composed legend in
 * overlay.legendPicture, written even through a const reference, so one overlay must not be drawn
 * from two threads at once. For a growing recording, extendsOverlay checks that markers were only
 * added, measuredGrowthColumns gives the columns to redraw, and drawMeasuredOverlay fills those
 * once they hold the bare chart again.
 */
#include "diagram/measuredoverlay.h"

#include "diagram/fontname.h"
#include "diagram/raster.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace diagram {

namespace {

constexpr qreal Padding = 6;
constexpr qreal LineHeight = 17;
constexpr qreal SymbolWidth = 16; ///< room for the marker before an entry's text
constexpr qreal Right = ChartWidth - 6;
constexpr qreal Top = 14;

QFont legendFont(bool bold = false) {
    QFont font(FontFamily);
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels counts as chart units under the painter's scale, so the text keeps its
    // proportion to the box; a point size would depend on the device's resolution.
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

qreal textWidth(const QString& text, bool bold = false) {
    return QFontMetricsF(legendFont(bold)).horizontalAdvance(text);
}

// Must count just the lines paintMeasuredLegend advances its baseline for, hence an empty title
// counts as none; otherwise the box height no longer fits the text.
int lineCount(const MeasuredOverlay& overlay) {
    return int(!overlay.title.isEmpty()) + int(overlay.entries.size()) + int(overlay.notes.size());
}

} // namespace

namespace {

/// Markers whose disc would reach into box.
std::size_t markersUnder(const MeasuredOverlay& overlay, const QRectF& box) {
    // A disc of the default size reaches 4 units from its point; one more is kept as a margin. The
    // style plays no part, so the box stands in the same place in every style.
    const QRectF reach = box.adjusted(-5, -5, 5, 5);
    std::size_t count = 0;
    for (const MeasuredMarkers::Series& series : overlay.markers.series) {
        for (const QPointF& point : series.points)
            count += reach.contains(point) ? 1 : 0;
    }
    return count;
}

} // namespace

QRectF measuredLegendRect(const MeasuredOverlay& overlay) {
    if (overlay.empty())
        return {};
    // Measured in bold because it is painted in bold; the widest line sets the box width.
    qreal width = textWidth(overlay.title, true);
    for (const MeasuredLegendEntry& entry : overlay.entries)
        width = std::max(width, SymbolWidth + textWidth(entry.text));
    for (const QString& note : overlay.notes)
        width = std::max(width, textWidth(note));
    width = std::ceil(width) + 2 * Padding;
    // Title, two entries and one note give 4 · 17 + 12 − 3 = 77 units: the first baseline lies 18
    // below the top, the last at 69, which leaves 8 below it.
    const qreal height = lineCount(overlay) * LineHeight + 2 * Padding - 3;
    // The upper right corner, where the curves have long fallen; if measured points lie there,
    // the top of the middle, then the lower right corner above the time axis; else the place
    // that hides the fewest points.
    const QRectF candidates[] = {
        {Right - width, Top, width, height},
        {(PlotX(0) + ChartWidth - width) / 2, Top, width, height},
        {Right - width, PlotY(0) - 30 - height, width, height},
    };
    QRectF best = candidates[0];
    std::size_t fewest = markersUnder(overlay, best);
    for (const QRectF& candidate : candidates) {
        const std::size_t hidden = markersUnder(overlay, candidate);
        // Strictly fewer, so a tie goes to the earlier place: with 3, 3 and 5 markers hidden the
        // box stays in the upper right corner.
        if (hidden < fewest) {
            fewest = hidden;
            best = candidate;
        }
    }
    return best;
}

void paintMeasuredLegend(QPainter& painter, const MeasuredOverlay& overlay,
                         const ChartStyle& style) {
    if (overlay.empty())
        return;
    const QRectF box = measuredLegendRect(overlay);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    painter.setBrush(QColor(255, 255, 255, 235));
    // The pen is 1 unit wide and centred on the line, so half a unit inwards keeps the whole frame
    // inside box, the area legendPixels reserves for it.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));

    const qreal left = box.left() + Padding;
    qreal baseline = box.top() + Padding + 12;
    painter.setPen(Qt::black);
    if (!overlay.title.isEmpty()) {
        painter.setFont(legendFont(true));
        painter.drawText(QPointF(left, baseline), overlay.title);
        baseline += LineHeight;
    }
    painter.setFont(legendFont());
    MeasuredMarkers symbols;
    for (const MeasuredLegendEntry& entry : overlay.entries) {
        MeasuredMarkers::Series symbol;
        symbol.curve = entry.curve;
        // The centre lies 6 units right of the text margin, so a default disc spans 2 to 10 of the
        // 16 units before the text.
        symbol.points.push_back(QPointF(left + SymbolWidth / 2 - 2, baseline - 4.5));
        symbol.drawn = 1;
        symbols.series.push_back(std::move(symbol));
        painter.drawText(QPointF(left + SymbolWidth, baseline), entry.text);
        baseline += LineHeight;
    }
    paintMarkers(painter, symbols, style);
    painter.setPen(QColor(64, 64, 64));
    for (const QString& note : overlay.notes) {
        painter.drawText(QPointF(left, baseline), note);
        baseline += LineHeight;
    }
    painter.restore();
}

void paintMeasuredOverlay(QPainter& painter, const MeasuredOverlay& overlay,
                          const ChartStyle& style) {
    if (overlay.empty())
        return;
    paintMarkers(painter, overlay.markers, style);
    paintMeasuredLegend(painter, overlay, style);
}

namespace {

/// The pixels of a raster rasterWidth pixels wide that a legend box (chart units) covers.
QRect legendPixels(const QRectF& box, int rasterWidth) {
    const qreal pixelsPerUnit = rasterWidth / qreal(ChartWidth);
    // Rounded outwards so that partly covered pixels belong to the legend: at 1260 pixels, 1.5 per
    // unit, a left edge at 601 gives 901.5 and the rectangle starts at 901.
    return QRectF(box.topLeft() * pixelsPerUnit, box.size() * pixelsPerUnit).toAlignedRect();
}

/// The legends' title, entries and notes read the same.
bool sameLegendText(const MeasuredOverlay& a, const MeasuredOverlay& b) {
    const auto sameEntry = [](const MeasuredLegendEntry& x, const MeasuredLegendEntry& y) {
        return x.curve == y.curve && x.text == y.text;
    };
    return a.title == b.title &&
           std::equal(a.entries.begin(), a.entries.end(), b.entries.begin(), b.entries.end(),
                      sameEntry) &&
           a.notes == b.notes;
}

} // namespace

QRect measuredLegendPixels(const MeasuredOverlay& overlay, int rasterWidth) {
    if (overlay.empty())
        return {};
    return legendPixels(measuredLegendRect(overlay), rasterWidth);
}

bool sameLegend(const MeasuredOverlay& a, const MeasuredOverlay& b) {
    // The text alone is not enough: added markers can move the box to another candidate place
    // while every line stays the same.
    return sameLegendText(a, b) && measuredLegendRect(a) == measuredLegendRect(b);
}

bool extendsOverlay(const MeasuredOverlay& before, const MeasuredOverlay& after) {
    if (after.empty() || before.markers.series.size() != after.markers.series.size())
        return false;
    for (std::size_t i = 0; i < after.markers.series.size(); ++i) {
        const MeasuredMarkers::Series& old = before.markers.series[i];
        const MeasuredMarkers::Series& now = after.markers.series[i];
        // The size check has to come first, since std::equal reads as many points from now as old
        // has.
        if (old.curve != now.curve || old.points.size() > now.points.size() ||
            !std::equal(old.points.begin(), old.points.end(), now.points.begin()))
            return false;
    }
    return true;
}

QRegion measuredGrowthColumns(QSize rasterSize, const MeasuredOverlay& before,
                              const MeasuredOverlay& after, const ChartStyle& style) {
    const int width = rasterSize.width();
    const int height = rasterSize.height();
    QRegion columns;
    const auto addColumns = [&](const QRect& pixels) {
        // Clamped to the raster: pixels −3 … 5 add columns 0 … 5. An empty rectangle ends left of
        // its start and adds nothing.
        const int left = std::max(pixels.left(), 0);
        const int right = std::min(pixels.right(), width - 1);
        if (left <= right && height > 0)
            columns += QRect(left, 0, right - left + 1, height);
    };
    for (std::size_t i = 0; i < after.markers.series.size(); ++i) {
        const std::vector<QPointF>& points = after.markers.series[i].points;
        // Markers up to this index are already on the chart; a series that before lacks counts as
        // wholly new.
        const std::size_t old =
            i < before.markers.series.size()
                ? std::min(before.markers.series[i].points.size(), points.size())
                : 0;
        for (std::size_t k = old; k < points.size(); ++k)
            addColumns(markerPixels(width, points[k], style));
    }
    // Each box is placed once: that looks at every marker.
    const QRectF box = measuredLegendRect(after);
    const QRect legend = after.empty() ? QRect() : legendPixels(box, width);
    const QRectF boxBefore = measuredLegendRect(before);
    if (!sameLegendText(before, after) || boxBefore != box) {
        if (!before.empty())
            addColumns(legendPixels(boxBefore, width));
        addColumns(legend);
    }
    // The legend lies above the markers: redrawn under it, it is drawn whole over them.
    if (!legend.isEmpty() && columns.intersects(QRect(legend.left(), 0, legend.width(), height)))
        addColumns(legend);
    return columns;
}

namespace {

/// The legend onto the raster: composed once at this size and style, then copied on.
void drawLegend(QImage& raster, const MeasuredOverlay& overlay, const ChartStyle& style,
                const QRegion* clip, const QRect* placed = nullptr) {
    // The legend's text takes longer to lay out than the whole chart to draw: it is composed
    // once at this size and then copied on.
    MeasuredOverlay::LegendPicture& picture = overlay.legendPicture;
    // Width and style are the whole key: the text and markers of an overlay must stay as they are
    // once its picture is composed, or the old legend is drawn again.
    if (picture.image.isNull() || picture.rasterWidth != raster.width() ||
        !(picture.style == style)) {
        const qreal pixelsPerUnit = raster.width() / qreal(ChartWidth);
        // A caller that has already placed the box passes it in, which saves another pass over all
        // markers.
        const QRect area = placed ? *placed : measuredLegendPixels(overlay, raster.width());
        picture.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.image.fill(Qt::transparent);
        {
            QPainter painter(&picture.image);
            // Set before the scale, so the shift is in pixels: at 2 pixels per unit with area at x
            // = 1200, unit 600 maps to 1200 and then to column 0 of the picture.
            painter.translate(-area.topLeft());
            painter.scale(pixelsPerUnit, pixelsPerUnit);
            paintMeasuredLegend(painter, overlay, style);
        }
        picture.at = area.topLeft();
        picture.rasterWidth = raster.width();
        picture.style = style;
    }
    // Physical pixels, whatever pixel ratio the raster carries.
    const PhysicalPixels physical(raster);
    // Declared after physical, so it is destroyed first and painting has ended before physical
    // goes. The clip limits just this copy; the kept picture is always composed whole.
    QPainter painter(&raster);
    if (clip)
        painter.setClipRegion(*clip);
    painter.drawImage(picture.at, picture.image);
}

} // namespace

void drawMeasuredOverlay(QImage& raster, const MeasuredOverlay& overlay, const ChartStyle& style) {
    if (overlay.empty() || raster.isNull())
        return;
    drawMarkers(raster, overlay.markers, style);
    drawLegend(raster, overlay, style, nullptr);
}

void drawMeasuredOverlay(QImage& raster, const MeasuredOverlay& overlay, const ChartStyle& style,
                         const QRegion& columns) {
    if (overlay.empty() || raster.isNull() || columns.isEmpty())
        return;
    // The rectangles of a QRegion do not overlap, so no pixel gets a marker's antialiased edge
    // blended twice.
    for (const QRect& area : columns)
        drawMarkers(raster, overlay.markers, style, area);
    const QRect legend = measuredLegendPixels(overlay, raster.width());
    if (!columns.intersects(legend))
        return;
    // A legend on columns 700 … 833 is whole within columns 650 … 839 and needs no clip; with
    // columns 800 … 839 only its part from 800 on is drawn. Its fill is translucent, so a second
    // layer on pixels outside the columns would change them.
    const bool whole = (QRegion(legend) - columns).isEmpty();
    drawLegend(raster, overlay, style, whole ? nullptr : &columns, &legend);
}

} // namespace diagram
