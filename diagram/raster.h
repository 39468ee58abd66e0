// Whole-raster copies that reuse the target's pixel buffer.
#pragma once

#include <QImage>

namespace diagram {

/// Makes target an equal copy of source: pixels, size, format and device pixel ratio. When both
/// already have the same size, format and bytes per line, the pixels are copied into target's own
/// buffer (one memcpy, no allocation); otherwise target becomes source.copy(). A target that
/// shares its pixels with another image is detached first, so the other image keeps its pixels.
void copyPixels(QImage& target, const QImage& source);

} // namespace diagram
