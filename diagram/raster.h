// Copies between rasters that reuse the target's pixel buffer, and painting in physical pixels.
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

/// Lets a painter on image work in physical pixels: a device pixel ratio other than 1 is taken
/// off the image while the guard lives and put back afterwards.
class PhysicalPixels {
public:
    explicit PhysicalPixels(QImage& image)
        : m_image(image)
        , m_ratio(image.devicePixelRatio()) {
        if (m_ratio != 1.0)
            m_image.setDevicePixelRatio(1.0);
    }
    ~PhysicalPixels() {
        if (m_ratio != 1.0)
            m_image.setDevicePixelRatio(m_ratio);
    }
    PhysicalPixels(const PhysicalPixels&) = delete;
    PhysicalPixels& operator=(const PhysicalPixels&) = delete;

private:
    QImage& m_image;
    qreal m_ratio;
};

} // namespace diagram
