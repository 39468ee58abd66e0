#include "chartview.h"

#include <QPaintEvent>
#include <QPainter>

ChartView::ChartView(QWidget* parent)
    : QWidget(parent) {
    // The raster covers the whole area: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::showRaster(const QImage& raster) {
    m_raster = raster;
    update();
}

void ChartView::paintEvent(QPaintEvent* event) {
    if (m_raster.isNull())
        return;
    QPainter painter(this);
    for (const QRect& r : event->region())
        painter.drawImage(r.topLeft(), m_raster, r);
}
