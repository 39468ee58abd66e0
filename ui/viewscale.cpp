#include "ui/viewscale.h"

#include "ui/zoom.h"

#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

ViewScale::ViewScale(QWidget* window, const std::vector<const QWidget*>& skip)
    : QObject(window)
    , m_window(window)
    , m_layoutStyleSheet(window->styleSheet()) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || std::find(skip.begin(), skip.end(), w) != skip.end())
            continue;
        m_layout.emplace_back(w, w->geometry());
        // Ctrl + wheel zooms wherever the pointer is.
        w->installEventFilter(this);
    }
    window->installEventFilter(this);
}

void ViewScale::setZoomPercent(int percent) {
    if (!zoom::isStep(percent) || percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    if (!m_presenting)
        apply();
    emit zoomPercentChanged(percent);
}

void ViewScale::setPresenting(bool fullScreen) {
    if (fullScreen == m_presenting)
        return;
    m_presenting = fullScreen;
    if (fullScreen) {
        if (m_window->isVisible())
            m_wasMaximized = m_window->isMaximized();
        m_window->showFullScreen();
    } else if (m_wasMaximized) {
        m_window->showMaximized();
    } else {
        m_window->showNormal();
    }
    apply();
    emit presentingChanged(fullScreen);
}

void ViewScale::zoomByWheel(int angleDelta) {
    if (m_presenting)
        return;
    m_wheelDelta += angleDelta;
    while (m_wheelDelta >= 120) {
        m_wheelDelta -= 120;
        setZoomPercent(zoom::stepIn(m_zoomPercent));
    }
    while (m_wheelDelta <= -120) {
        m_wheelDelta += 120;
        setZoomPercent(zoom::stepOut(m_zoomPercent));
    }
}

QRect ViewScale::layoutGeometry(const QWidget* control) const {
    const auto found = std::find_if(m_layout.begin(), m_layout.end(), [control](const auto& entry) {
        return entry.first == control;
    });
    return found == m_layout.end() ? QRect() : found->second;
}

void ViewScale::apply() {
    const qreal scale = m_presenting ? zoom::fitScale(m_window->size()) : m_zoomPercent / 100.0;
    QPoint offset;
    if (m_presenting) {
        offset = QPoint(
            std::max(0, qRound((m_window->width() - zoom::ContentSize.width() * scale) / 2)),
            std::max(0, qRound((m_window->height() - zoom::ContentSize.height() * scale) / 2)));
    }
    const bool relaidOut = scale != m_contentScale || offset != m_contentOffset;
    if (relaidOut) {
        const bool restyle = scale != m_contentScale;
        m_contentScale = scale;
        m_contentOffset = offset;
        for (const auto& [widget, layout] : m_layout) {
            QRect geometry = zoom::scaled(layout, scale);
            if (widget->parentWidget() == m_window)
                geometry.translate(offset);
            widget->setGeometry(geometry);
        }
        if (restyle) {
            m_window->setStyleSheet(scale == 1.0
                                        ? m_layoutStyleSheet
                                        : zoom::scaledStyleSheet(m_layoutStyleSheet, scale));
        }
    }
    emit applied(relaidOut);
}

bool ViewScale::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(e);
        if (wheel->modifiers() & Qt::ControlModifier) {
            zoomByWheel(wheel->angleDelta().y());
            return true;
        }
    } else if (watched == m_window && e->type() == QEvent::Resize && m_presenting) {
        // Full screen fits the content to whatever size the window got.
        apply();
    }
    return false;
}
