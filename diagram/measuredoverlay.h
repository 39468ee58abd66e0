// Measured curves on the chart: their markers and a small legend box in the chart's upper right
// corner that names each series, the curve it is shown with and what was left out.
#pragma once

#include "diagram/measuredmarkers.h"
#include "diagram/plotter.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <vector>

class QPainter;

namespace diagram {

/// One line of the legend: the marker of curve, then text.
struct MeasuredLegendEntry {
    Curve curve = Curve::Black;
    QString text;
};

/// Everything the chart shows of the measurements.
struct MeasuredOverlay {
    MeasuredMarkers markers;
    QString title;                            ///< first line, bold: where the values came from
    std::vector<MeasuredLegendEntry> entries; ///< one per series shown
    std::vector<QString> notes;               ///< last lines: what is not shown, what was assumed
    bool empty() const { return entries.empty(); }

    /// The legend box as drawMeasuredOverlay last composed it, kept for the next redraw at the
    /// same raster width and style (an overlay's content never changes once it is made).
    struct LegendPicture {
        QImage image;
        QPoint at; ///< top left corner on the raster, physical pixels
        int rasterWidth = 0;
        ChartStyle style;
    };
    mutable LegendPicture legendPicture;
};

/// The legend box in chart units: right-aligned in the plot's upper right corner.
QRectF measuredLegendRect(const MeasuredOverlay& overlay);

/// The pixels of a raster rasterWidth pixels wide that drawMeasuredOverlay's legend covers; an
/// empty rectangle for an empty overlay.
QRect measuredLegendPixels(const MeasuredOverlay& overlay, int rasterWidth);

/// The two overlays' legends read the same (title, entries and notes) and stand in the same
/// place: a legend composed for one is the other's.
bool sameLegend(const MeasuredOverlay& a, const MeasuredOverlay& b);

/// after shows what before shows and more: the same series with the same curves, each with
/// before's markers first and maybe more after them, as when a recording has grown; the legend
/// may read otherwise. False for an empty after.
bool extendsOverlay(const MeasuredOverlay& before, const MeasuredOverlay& after);

/// The pixel columns, over the full height of a raster of rasterSize, in which the chart with
/// before drawn over it differs from the chart with after, which extends before: those of each
/// new marker and, when the legend reads otherwise or moved, those of the old and the new legend
/// box; a legend box reaching into these columns adds all of its own. Empty when nothing changed.
QRegion measuredGrowthColumns(QSize rasterSize, const MeasuredOverlay& before,
                              const MeasuredOverlay& after, const ChartStyle& style = {});

/// Paints the legend box in chart units on painter's current transform.
void paintMeasuredLegend(QPainter& painter, const MeasuredOverlay& overlay,
                         const ChartStyle& style = {});

/// Paints the markers, then the legend, in chart units on painter's current transform (a vector
/// device or a scaled raster painter).
void paintMeasuredOverlay(QPainter& painter, const MeasuredOverlay& overlay,
                          const ChartStyle& style = {});

/// Draws the overlay onto a chart raster at its scale (width / 840): the markers through
/// drawMarkers, the legend as text at that resolution, composed once per raster width and style
/// and kept in the overlay. An empty overlay draws nothing.
void drawMeasuredOverlay(QImage& raster, const MeasuredOverlay& overlay,
                         const ChartStyle& style = {});

/// drawMeasuredOverlay within columns of the raster only (physical pixels), which hold the chart
/// without measurements: afterwards every pixel there is as drawMeasuredOverlay leaves it on that
/// chart and every other pixel is as it was. The legend is drawn when its box lies within the
/// columns, else only its part in them.
void drawMeasuredOverlay(QImage& raster, const MeasuredOverlay& overlay, const ChartStyle& style,
                         const QRegion& columns);

} // namespace diagram
