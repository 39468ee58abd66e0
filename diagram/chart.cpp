#include "diagram/chart.h"

#include "diagram/background.h"
#include "diagram/plotter.h"

#include <QPainter>
#include <QRectF>

namespace diagram {

void paintChart(QPainter& painter, const model::CoolingParameters& p) {
    painter.save();
    // The last samples and the square pen ends reach past minute 40; a raster ends there.
    painter.setClipRect(QRectF(0, 0, ChartWidth, ChartHeight), Qt::IntersectClip);
    paintBackground(painter);
    PlotState state;
    paintPlot(painter, p, state);
    painter.restore();
}

QImage renderChart(const model::CoolingParameters& p, qreal scale) {
    QImage raster = chartBackground(scale);
    PlotState state;
    plotDiagram(raster, p, state);
    return raster;
}

} // namespace diagram
