// The chart area: shows the last composed chart raster, also on every repaint the window
// system asks for, so the curves never vanish when the window is uncovered.
#pragma once

#include <QImage>
#include <QWidget>

class ChartView : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    /// Shows a copy of raster from now on; the caller may go on painting its own.
    void showRaster(const QImage& raster);
    const QImage& shownRaster() const { return m_raster; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_raster;
};
