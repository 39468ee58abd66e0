// Whole-raster copies that reuse the target's pixel buffer.
#pragma once

#include <QImage>
#include <QRect>

namespace diagram {

/// Makes target an equal copy of source: pixels, size, format and device pixel ratio. When both
/// already have the same size, format and bytes per line, the pixels are copied into target's own
/// buffer (one memcpy, no allocation); otherwise target becomes source.copy(). A target that
/// shares its pixels with another image is detached first, so the other image keeps its pixels.
void copyPixels(QImage& target, const QImage& source);

/// Copies only the pixels of rect (physical pixels) from source into target, when both have the
/// same size, format and bytes per line and target's buffer is its own; otherwise copyPixels.
/// Returns true when only rect was copied.
bool copyPixels(QImage& target, const QImage& source, const QRect& rect);

} // namespace diagram
