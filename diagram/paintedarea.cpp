#include "diagram/paintedarea.h"

#include "diagram/raster.h"

namespace diagram {

void PaintedArea::addPiece(const QRect& pixels) {
    if (m_everywhere || pixels.isEmpty())
        return;
    if (m_pieces.size() >= MaxPieces) {
        markEverywhere();
        return;
    }
    m_pieces.push_back(pixels);
}

void PaintedArea::addBlock(const QRect& pixels) {
    if (m_everywhere || pixels.isEmpty())
        return;
    m_block = m_block.united(pixels);
}

void PaintedArea::markEverywhere() {
    m_everywhere = true;
    m_pieces.clear();
    m_block = QRect();
}

std::vector<QRect> PaintedArea::rects() const {
    if (m_everywhere)
        return {};
    std::vector<QRect> all = m_pieces;
    if (!m_block.isEmpty())
        all.push_back(m_block);
    return all;
}

namespace {

/// Which pixel data an image has: the same for all its states, another for another image's
/// data (a writing painter changes only the lower half of the cache key).
qint64 pixelData(const QImage& image) {
    return image.cacheKey() >> 32;
}

} // namespace

bool restoreBackground(QImage& raster, const QImage& background, PaintedArea& painted) {
    const bool sameBackground =
        !painted.m_everywhere && painted.m_background != 0 &&
        painted.m_background == background.cacheKey() && painted.m_raster == pixelData(raster) &&
        painted.m_size == raster.size() && raster.size() == background.size();
    bool partly = sameBackground;
    if (sameBackground) {
        for (const QRect& rect : painted.rects()) {
            // A raster that cannot take a partial copy (its pixels shared with another image)
            // gets all of the background at the first rectangle.
            if (!copyPixels(raster, background, rect)) {
                partly = false;
                break;
            }
        }
    } else {
        copyPixels(raster, background);
    }
    painted.m_everywhere = false;
    painted.m_background = background.cacheKey();
    painted.m_raster = pixelData(raster);
    painted.m_size = raster.size();
    painted.m_pieces.clear();
    painted.m_block = QRect();
    return partly;
}

} // namespace diagram
