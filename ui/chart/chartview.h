// The chart area: shows the last composed chart raster, also on every repaint the window
// system asks for, so the curves never vanish when the window is uncovered.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace ui::chart {

class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    /// Shows a copy of raster from now on; the caller may go on painting its own.
    void showRaster(const QImage& raster);
    /// The same when raster differs from the raster shown last only in the pixels of changed
    /// (physical pixels): only those are copied and repainted.
    void showRaster(const QImage& raster, const QRegion& changed);
    const QImage& shownRaster() const { return m_raster; }

    /// The frame that shows the chart has the keyboard focus: a blue line along its edges, two
    /// pixels wide at 100 % and as wide as the chart is scaled, inside the area.
    static constexpr QRgb FocusColour = 0xff1a5fb4;
    int focusFrameWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage m_raster;
};

} // namespace ui::chart
