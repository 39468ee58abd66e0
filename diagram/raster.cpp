/*
 * Both overloads copy raw bytes between images of identical layout; the rectangle version falls
 * back to the whole-image one when its stricter conditions fail.
 */
#include "diagram/raster.h"

#include <cstddef>
#include <cstring>

namespace diagram {

void copyPixels(QImage& target, const QImage& source) {
    if (!source.isNull() && target.size() == source.size() && target.format() == source.format() &&
        target.bytesPerLine() == source.bytesPerLine()) {
        // bits() detaches a target that shares its data.
        std::memcpy(target.bits(), source.constBits(),
                    static_cast<std::size_t>(source.sizeInBytes()));
        target.setDevicePixelRatio(source.devicePixelRatio());
    } else {
        target = source.copy();
    }
}

bool copyPixels(QImage& target, const QImage& source, const QRect& rect) {
    // Detaching a shared target would copy its whole buffer anyway, and pixels narrower than a
    // byte cannot be reached by a byte offset.
    if (source.isNull() || target.size() != source.size() || target.format() != source.format() ||
        target.bytesPerLine() != source.bytesPerLine() || !target.isDetached() ||
        source.depth() % 8 != 0) {
        copyPixels(target, source);
        return false;
    }
    // Clipping keeps the copies inside both buffers; without overlap no row is copied, yet the
    // result is true.
    const QRect area = rect.intersected(source.rect());
    const std::size_t bytesPerPixel = static_cast<std::size_t>(source.depth() / 8);
    const std::size_t length = static_cast<std::size_t>(area.width()) * bytesPerPixel;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // With 4-byte pixels, left 10 and width 5 copy 20 bytes from offset 40.
        std::memcpy(target.scanLine(y) + area.left() * bytesPerPixel,
                    source.constScanLine(y) + area.left() * bytesPerPixel, length);
    }
    target.setDevicePixelRatio(source.devicePixelRatio());
    return true;
}

} // namespace diagram
