/*
 * Lays a window's controls out at a zoom, fitted and centred in full screen, or in presentation
 * mode, starting from the geometry recorded in the constructor. m_presenting and m_presentation
 * are not true together: each setter ends the other mode before it sets its own flag. The setters
 * change the window state and then call apply(), which picks the layout, places the controls and
 * emits applied(). m_contentScale and m_contentOffset hold what is laid out now and decide whether
 * the next zoom or fit has anything to move.
 */
#include "ui/viewscale.h"

#include "ui/presentationlayout.h"
#include "ui/zoom.h"

#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

// Geometry and style sheet are read here once, so the window has to stand at 100 % when this runs.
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
    // The fitted layout does not depend on the zoom, so there only the number changes until full
    // screen ends.
    if (!m_presenting)
        apply();
    emit zoomPercentChanged(percent);
}

void ViewScale::showFullScreen() {
    // Going from one full-screen mode to the other keeps the state from before the first.
    if (m_window->isVisible() && !m_window->isFullScreen())
        m_wasMaximized = m_window->isMaximized();
    m_window->showFullScreen();
}

void ViewScale::leaveFullScreen() {
    if (m_wasMaximized)
        m_window->showMaximized();
    else
        m_window->showNormal();
}

void ViewScale::setPresenting(bool fullScreen) {
    if (fullScreen == m_presenting)
        return;
    // The window stays in full screen during this switch; listeners hear that presentation mode
    // ended before the fitted mode is reported.
    if (fullScreen && m_presentation) {
        m_presentation = false;
        emit presentationChanged(false);
    }
    m_presenting = fullScreen;
    if (fullScreen)
        showFullScreen();
    else
        leaveFullScreen();
    apply();
    emit presentingChanged(fullScreen);
}

void ViewScale::setPresentation(bool on) {
    if (on == m_presentation)
        return;
    if (on && m_presenting) {
        m_presenting = false;
        emit presentingChanged(false);
    }
    m_presentation = on;
    if (on)
        showFullScreen();
    else
        leaveFullScreen();
    apply();
    emit presentationChanged(on);
}

diagram::ChartStyle ViewScale::chartStyle() const {
    if (!m_presentation)
        return {};
    return diagram::presentationStyle(m_window->height(), m_contentScale);
}

void ViewScale::zoomByWheel(int angleDelta) {
    // Returns before adding, so wheel turns in full screen leave nothing over for later.
    if (m_presenting || m_presentation)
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
    if (m_presentation) {
        emit applied(applyPresentation());
        return;
    }
    const qreal scale = m_presenting ? zoom::fitScale(m_window->size()) : m_zoomPercent / 100.0;
    QPoint offset;
    if (m_presenting) {
        // On 1920 × 1080 the height decides: the scale is about 1.498, the content about 1523
        // wide, and the offset (198, 0).
        offset = QPoint(
            std::max(0, qRound((m_window->width() - zoom::ContentSize.width() * scale) / 2)),
            std::max(0, qRound((m_window->height() - zoom::ContentSize.height() * scale) / 2)));
    }
    // A resize can keep the scale and still shift the centre, so both are compared.
    const bool relaidOut = scale != m_contentScale || offset != m_contentOffset;
    if (relaidOut) {
        m_contentScale = scale;
        m_contentOffset = offset;
        for (const auto& [widget, layout] : m_layout) {
            QRect geometry = zoom::scaled(layout, scale);
            // Geometry is relative to the parent, so a nested control already moves with it; a
            // second offset would displace it.
            if (widget->parentWidget() == m_window)
                geometry.translate(offset);
            widget->setGeometry(geometry);
        }
        const QString sheet =
            scale == 1.0 ? m_layoutStyleSheet : zoom::scaledStyleSheet(m_layoutStyleSheet, scale);
        if (m_window->styleSheet() != sheet)
            m_window->setStyleSheet(sheet);
    }
    emit applied(relaidOut);
}

bool ViewScale::applyPresentation() {
    const presentation::Layout layout = presentation::layoutFor(m_window->size());
    // A later zoom lays every control out again.
    m_contentScale = layout.chartScale;
    // apply() never computes a negative offset, so this makes the next zoom or fit lay everything
    // out even at an equal scale.
    m_contentOffset = QPoint(-1, -1);
    for (const auto& [widget, at100] : m_layout) {
        const auto found = layout.geometry.constFind(widget->objectName());
        widget->setGeometry(
            found != layout.geometry.cend() ? *found : zoom::scaled(at100, layout.chartScale));
    }
    if (auto* exit = m_window->findChild<QWidget*>(QLatin1String(presentation::ExitButtonName)))
        exit->setGeometry(layout.geometry.value(QLatin1String(presentation::ExitButtonName)));
    const QString sheet = presentation::styleSheet(m_layoutStyleSheet, layout);
    if (m_window->styleSheet() != sheet)
        m_window->setStyleSheet(sheet);
    return true;
}

bool ViewScale::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(e);
        if (wheel->modifiers() & Qt::ControlModifier) {
            zoomByWheel(wheel->angleDelta().y());
            return true;
        }
    } else if (watched == m_window && e->type() == QEvent::Resize &&
               (m_presenting || m_presentation)) {
        // Full screen fits the content to whatever size the window got.
        apply();
    }
    return false;
}
