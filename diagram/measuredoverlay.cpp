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
    font.setPixelSize(13);
    font.setBold(bold);
    return font;
}

qreal textWidth(const QString& text, bool bold = false) {
    return QFontMetricsF(legendFont(bold)).horizontalAdvance(text);
}

int lineCount(const MeasuredOverlay& overlay) {
    return int(!overlay.title.isEmpty()) + int(overlay.entries.size()) + int(overlay.notes.size());
}

} // namespace

namespace {

/// Markers whose disc would reach into box.
std::size_t markersUnder(const MeasuredOverlay& overlay, const QRectF& box) {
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
    qreal width = textWidth(overlay.title, true);
    for (const MeasuredLegendEntry& entry : overlay.entries)
        width = std::max(width, SymbolWidth + textWidth(entry.text));
    for (const QString& note : overlay.notes)
        width = std::max(width, textWidth(note));
    width = std::ceil(width) + 2 * Padding;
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

void drawMeasuredOverlay(QImage& raster, const MeasuredOverlay& overlay, const ChartStyle& style) {
    if (overlay.empty() || raster.isNull())
        return;
    drawMarkers(raster, overlay.markers, style);

    // The legend's text takes longer to lay out than the whole chart to draw: it is composed
    // once at this size and then copied on.
    MeasuredOverlay::LegendPicture& picture = overlay.legendPicture;
    if (picture.image.isNull() || picture.rasterWidth != raster.width() ||
        !(picture.style == style)) {
        const qreal pixelsPerUnit = raster.width() / qreal(ChartWidth);
        const QRectF box = measuredLegendRect(overlay);
        const QRect area =
            QRectF(box.topLeft() * pixelsPerUnit, box.size() * pixelsPerUnit).toAlignedRect();
        picture.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.image.fill(Qt::transparent);
        {
            QPainter painter(&picture.image);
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
    QPainter painter(&raster);
    painter.drawImage(picture.at, picture.image);
}

} // namespace diagram
