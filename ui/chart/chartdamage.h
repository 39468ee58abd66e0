// The part of the chart raster the chart area does not show yet.
#pragma once

#include <QRect>
#include <QRegion>

#include <vector>

namespace ui::chart {

/// The pixels of the chart raster that may differ from what the chart area shows: all that its
/// next update has to copy and repaint. Everything until the raster is first shown, and after
/// anything unrecorded was painted.
class ChartDamage {
public:
    void add(const QRect& rect) {
        if (!m_everything)
            m_region += rect;
    }
    void add(const QRegion& region) {
        if (!m_everything)
            m_region += region;
    }
    void add(const std::vector<QRect>& rects) {
        for (const QRect& rect : rects)
            add(rect);
    }
    void addEverything() {
        m_everything = true;
        m_region = QRegion();
    }
    bool isEverything() const { return m_everything; }
    const QRegion& region() const { return m_region; }
    /// The chart area shows the raster as it is now.
    void shown() {
        m_everything = false;
        m_region = QRegion();
    }

private:
    bool m_everything = true;
    QRegion m_region;
};

} // namespace ui::chart
