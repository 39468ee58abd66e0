#include "ui/chart/chartview.h"

#include "diagram/raster.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui::chart {

ChartView::ChartView(QWidget* parent)
    : QWidget(parent) {
    // The raster covers the whole area: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A click or a finger on the chart sets the reading time (ChartGestures) and gives the chart
    // the keys that move it; Tab passes the chart by.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void ChartView::showRaster(const QImage& raster) {
    // Once the view owns a buffer of the raster's shape, the pixels are copied into it: the next
    // redraw then paints on its raster without first having to detach it into a new allocation.
    // Until then the view shares the raster's pixels and the raster's next change detaches them
    // (copy on write): the empty chart and the first chart cost no copy of their own.
    if (m_raster.isDetached())
        diagram::copyPixels(m_raster, raster);
    else
        m_raster = raster;
    update();
}

int ChartView::focusFrameWidth() const {
    return std::max(2, qRound(2.0 * width() / 840.0));
}

void ChartView::showRaster(const QImage& raster, const QRegion& changed) {
    if (!m_raster.isDetached() || m_raster.size() != raster.size()) {
        showRaster(raster);
        return;
    }
    const qreal ratio = raster.devicePixelRatio();
    for (const QRect& r : changed) {
        if (!diagram::copyPixels(m_raster, raster, r)) {
            update();
            return;
        }
        // The logical pixels the physical ones lie in.
        const QRect logical(
            QPoint(int(std::floor(r.left() / ratio)), int(std::floor(r.top() / ratio))),
            QPoint(int(std::ceil((r.right() + 1) / ratio)) - 1,
                   int(std::ceil((r.bottom() + 1) / ratio)) - 1));
        update(logical);
    }
}

void ChartView::paintEvent(QPaintEvent* event) {
    if (m_raster.isNull())
        return;
    QPainter painter(this);
    if (m_raster.devicePixelRatio() == 1.0 && m_raster.size() == size()) {
        for (const QRect& r : event->region())
            painter.drawImage(r.topLeft(), m_raster, r);
    } else {
        // A raster at the screen's physical resolution: drawn pixel for pixel into the area.
        painter.setClipRegion(event->region());
        painter.drawImage(QRectF(rect()), m_raster);
    }
    if (hasFocus()) {
        // Over the chart, not in it: the raster, the saved pictures and the tests' chart stay as
        // they are.
        const int w = focusFrameWidth();
        const QColor colour = QColor::fromRgb(FocusColour);
        painter.fillRect(QRect(0, 0, width(), w), colour);
        painter.fillRect(QRect(0, height() - w, width(), w), colour);
        painter.fillRect(QRect(0, 0, w, height()), colour);
        painter.fillRect(QRect(width() - w, 0, w, height()), colour);
    }
}

void ChartView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace ui::chart
