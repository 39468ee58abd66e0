// The chart background: white field, grid, axes with arrowheads, ticks, scales and captions,
// drawn to the plotter's pixel mapping.
#pragma once

#include <QImage>

namespace diagram {

/// Paints the empty chart, 840 × 440 pixels in QImage::Format_RGB32. Needs a QGuiApplication
/// for its fonts.
QImage chartBackground();

/// Copies background over the whole raster, wiping every earlier curve and reading line.
void restoreBackground(QImage& raster, const QImage& background);

} // namespace diagram
