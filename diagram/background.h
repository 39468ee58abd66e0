// The chart background: white field, grid, axes with arrowheads, ticks, scales and captions,
// drawn to the plotter's pixel mapping at any scale and on any paint device.
#pragma once

#include "diagram/plotter.h"

#include <QImage>

class QPainter;

namespace diagram {

/// Paints the empty chart in chart units, 840 × 440 of them with PlotX/PlotY's mapping, on
/// whatever transform painter has: a raster at 100 %, a raster scaled to its physical pixels, or
/// a vector device (PDF, SVG, printer). Field, grid, axes and ticks are filled rectangles, the
/// arrowheads pixel runs at 100 % and filled outlines elsewhere, the numbers and captions text.
/// On a raster without transform the result is, pixel for pixel, chartBackground(). Leaves the
/// painter's state as it found it. Needs a QGuiApplication for its fonts.
void paintBackground(QPainter& painter);
/// paintBackground with the grid in the colour of style. A projected chart's style (the one
/// presentationStyle makes) also gets the projected lettering: the scales' numbers and the
/// captions larger in chart units, so in proportion to the chart, for reading from a distance;
/// the window's style keeps the 100 % lettering pixel for pixel.
void paintBackground(QPainter& painter, const ChartStyle& style);

/// The empty chart as a QImage::Format_RGB32 raster of qRound(840 · scale) × qRound(440 · scale)
/// physical pixels, drawn at that resolution (text at the larger size, not a stretched 100 %
/// picture); its device pixel ratio is 1, the caller sets the one it displays it at. Scale 1
/// gives the 840 × 440 chart the plotter's tests pin pixel for pixel. Needs a QGuiApplication.
QImage chartBackground(qreal scale = 1.0);
/// chartBackground with the grid in the colour of style, lettered as paintBackground(painter,
/// style) letters it.
QImage chartBackground(qreal scale, const ChartStyle& style);

/// Copies background over the whole raster, wiping every earlier curve and reading line; see
/// copyPixels() for when the raster's own buffer is reused.
void restoreBackground(QImage& raster, const QImage& background);

} // namespace diagram
