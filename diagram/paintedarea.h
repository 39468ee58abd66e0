// What a chart raster holds over its background: the pixels a redraw has to put back.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

namespace diagram {

/// The parts of a chart raster painted since its background was last put back: outside them the
/// raster still equals that background, so the next restoreBackground() copies only them
/// instead of the whole picture (at 1920 × 1080 in presentation mode a few hundred kilobytes
/// instead of 4 MB). Anything painted without being recorded calls markEverywhere(); a painted
/// area starts out as everywhere, since nothing is known of a raster yet.
class PaintedArea {
public:
    /// A piece of a curve covered at most these pixels.
    void addPiece(const QRect& pixels);
    /// A reading line or redrawn columns covered at most these pixels. Kept as one bounding
    /// rectangle, which a reading line dragged along the chart widens step by step.
    void addBlock(const QRect& pixels);
    /// Something was painted that was not recorded: the next restore copies everything.
    void markEverywhere();

    bool isEverywhere() const { return m_everywhere; }
    /// The recorded rectangles (pieces and the block), none when everywhere.
    std::vector<QRect> rects() const;

private:
    friend bool restoreBackground(QImage& raster, const QImage& background, PaintedArea& painted);

    /// More pieces than this (a raster drawn over many times without a restore) count as
    /// everywhere.
    static constexpr std::size_t MaxPieces = 4096;

    bool m_everywhere = true;
    qint64 m_background = 0; ///< cacheKey() of the background put back last
    qint64 m_raster = 0;     ///< the raster's pixel data then (the upper half of its cacheKey())
    QSize m_size;            ///< of the raster then
    std::vector<QRect> m_pieces;
    QRect m_block;
};

/// Puts background back onto raster: only the rectangles painted records, when raster is the
/// one painted was last restored on (the same pixel data) and still holds this very background
/// (the same image, unchanged) everywhere else; otherwise all of it, as
/// restoreBackground(raster, background). Afterwards raster equals background pixel for pixel
/// and painted records nothing (the raster is clean). Returns true when only the painted
/// rectangles were copied.
bool restoreBackground(QImage& raster, const QImage& background, PaintedArea& painted);

} // namespace diagram
