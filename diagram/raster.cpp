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

} // namespace diagram
