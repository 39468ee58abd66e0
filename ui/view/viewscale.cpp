/*
 * Keeps a window's controls, fonts and caption wrapping at one scale by laying them out again from
 * what the constructor recorded. A zoom request is cut down to what contentRoom() allows, then
 * apply() places the controls, gives the window its sheet and emits applied(). Presentation mode
 * changes the window state first and sends the same apply() through applyPresentation().
 * eventFilter() feeds wheel turns, resizes and state changes back into these methods.
 * m_contentScale and m_laidOutForPresentation describe what is laid out now, so that a repeated
 * apply() at an unchanged zoom can skip the work.
 */
#include "ui/view/viewscale.h"

#include "ui/view/presentationlayout.h"
#include "ui/view/zoom.h"

#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace ui::view {

// The window must already have its 100 % geometry, wrapping and style sheet; controls added later
// are neither recorded nor filtered. The entries are plain pointers, so a recorded control has to
// live as long as layouts are applied.
ViewScale::ViewScale(QWidget* window, const std::vector<const QWidget*>& skip)
    : QObject(window)
    , m_window(window)
    , m_layoutStyleSheet(window->styleSheet()) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || std::find(skip.begin(), skip.end(), w) != skip.end())
            continue;
        m_layout.emplace_back(w, w->geometry());
        if (auto* label = qobject_cast<QLabel*>(w))
            m_formWordWrap.emplace_back(label, label->wordWrap());
        // Ctrl + wheel zooms wherever the pointer is.
        w->installEventFilter(this);
    }
    window->installEventFilter(this);
    // The form's size is the one the window is restored to from maximised.
    fitNormalWindow();
}

QSize ViewScale::contentRoom() const {
    const QScreen* screen = m_window->screen();
    if (!screen)
        return view::zoom::contentSizeAt(100);
    const QSize frame = m_window->frameGeometry().size() - m_window->geometry().size();
    return screen->availableGeometry().size() - frame.expandedTo(QSize(0, 0));
}

void ViewScale::fitNormalWindow() {
    if (m_window->isMaximized() || m_window->isFullScreen() || m_window->isMinimized())
        return;
    const QScreen* screen = m_window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize room = contentRoom();
    const QSize size = m_window->size().boundedTo(room);
    if (size != m_window->size())
        m_window->resize(size);
    if (m_window->isVisible() && !available.contains(m_window->frameGeometry())) {
        // Back onto the screen, the frame's top left corner first.
        const QRect frame = m_window->frameGeometry();
        // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919 a frame 1000
        // wide at x = 1200 moves to 920. The inner max keeps the clamp's bounds in order when the
        // frame is wider than the screen; its left edge then wins.
        const int x = std::clamp(frame.x(), available.left(),
                                 std::max(available.left(), available.right() + 1 - frame.width()));
        const int y =
            std::clamp(frame.y(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - frame.height()));
        m_window->move(x, y);
    }
}

void ViewScale::setZoomPercent(int percent) {
    if (!view::zoom::isStep(percent))
        return;
    // Stored before fitting, so that followScreen() can return to it: 200 asked for where only 150
    // fits leaves 200 here and 150 in m_zoomPercent.
    m_chosenPercent = percent;
    percent = view::zoom::fittingStep(percent, contentRoom());
    if (percent == m_zoomPercent)
        return;
    m_zoomPercent = percent;
    if (!m_presentation)
        apply();
    emit zoomPercentChanged(percent);
}

void ViewScale::followScreen() {
    const int fitting = view::zoom::fittingStep(m_chosenPercent, contentRoom());
    if (fitting != m_zoomPercent) {
        m_zoomPercent = fitting;
        emit zoomPercentChanged(fitting);
    }
    // Runs even at an unchanged zoom, since applied() also serves what depends on the pixel ratio.
    apply();
    fitNormalWindow();
}

// Tests the step first because setZoomPercent() would remember even one that does not fit, and a
// larger screen would later jump to it.
void ViewScale::zoomIn() {
    const int next = view::zoom::stepIn(m_zoomPercent);
    // A step that does not fit the screen changes nothing.
    if (view::zoom::fittingStep(next, contentRoom()) == next)
        setZoomPercent(next);
}

// Steps from the zoom shown, not the one chosen: with 200 chosen and 150 shown, 125 becomes both.
void ViewScale::zoomOut() {
    setZoomPercent(view::zoom::stepOut(m_zoomPercent));
}

void ViewScale::leaveFullScreen() {
    if (m_wasMaximized) {
        m_window->showMaximized();
    } else {
        m_window->showNormal();
        fitNormalWindow();
    }
}

void ViewScale::setPresentation(bool on) {
    if (on == m_presentation)
        return;
    // Set before the window changes state, because eventFilter() lays out on a resize only while
    // this is true.
    m_presentation = on;
    if (on) {
        // A window not shown yet keeps the default of m_wasMaximized, and one already in full
        // screen keeps the state noted earlier.
        if (m_window->isVisible() && !m_window->isFullScreen())
            m_wasMaximized = m_window->isMaximized();
        m_window->showFullScreen();
    } else {
        leaveFullScreen();
    }
    apply();
    emit presentationChanged(on);
}

diagram::ChartStyle ViewScale::chartStyle() const {
    if (!m_presentation)
        return {};
    return diagram::presentationStyle(m_window->height(), m_contentScale);
}

void ViewScale::zoomByWheel(int angleDelta) {
    if (m_presentation)
        return;
    // The remainder stays for the next call: three deltas of 50 make 150, one step in, with 30
    // left over.
    m_wheelDelta += angleDelta;
    while (m_wheelDelta >= 120) {
        m_wheelDelta -= 120;
        zoomIn();
    }
    while (m_wheelDelta <= -120) {
        m_wheelDelta += 120;
        zoomOut();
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
        m_laidOutForPresentation = true;
        emit applied(applyPresentation());
        return;
    }
    const qreal scale = m_zoomPercent / 100.0;
    // The flag is needed because the chart's scale can equal the zoom while the controls still sit
    // in their presentation places.
    const bool relaidOut = scale != m_contentScale || m_laidOutForPresentation;
    if (relaidOut) {
        m_contentScale = scale;
        m_laidOutForPresentation = false;
        for (const auto& [widget, layout] : m_layout)
            widget->setGeometry(view::zoom::scaled(layout, scale));
        wrapCaptions({});
        setStyleSheet(scale == 1.0 ? m_layoutStyleSheet
                                   : view::zoom::scaledStyleSheet(m_layoutStyleSheet, scale));
    }
    emit applied(relaidOut);
}

qreal ViewScale::textScale() const {
    if (m_presentation)
        return view::presentation::layoutFor(m_window->size()).parameterFont /
               view::presentation::FormFontSize;
    return m_zoomPercent / 100.0;
}

bool ViewScale::applyPresentation() {
    const view::presentation::Layout layout = view::presentation::layoutFor(m_window->size());
    m_contentScale = layout.chartScale;
    for (const auto& [widget, at100] : m_layout) {
        const auto found = layout.geometry.constFind(widget->objectName());
        widget->setGeometry(found != layout.geometry.cend()
                                ? *found
                                : view::zoom::scaled(at100, layout.chartScale));
    }
    // Looked up by name, so the button gets its place even if the constructor skipped it.
    if (auto* exit =
            m_window->findChild<QWidget*>(QLatin1String(view::presentation::ExitButtonName)))
        exit->setGeometry(layout.geometry.value(QLatin1String(view::presentation::ExitButtonName)));
    wrapCaptions(layout.wrappedCaptions);
    setStyleSheet(view::presentation::styleSheet(m_layoutStyleSheet, layout));
    return true;
}

void ViewScale::wrapCaptions(const QStringList& wrapped) {
    for (const auto& [label, atForm] : m_formWordWrap) {
        const bool wrap = atForm || wrapped.contains(label->objectName());
        if (label->wordWrap() != wrap)
            label->setWordWrap(wrap);
    }
}

void ViewScale::setStyleSheet(const QString& sheet) {
    if (m_window->styleSheet() == sheet)
        return;
    // A new style sheet reaches the controls polished already only through a polished window:
    // before its first show (a remembered zoom, or full screen at the start) the window itself
    // is not polished yet, while its controls were polished with the form's sheet when they were
    // measured; Qt would then leave them with the form's fonts until the next change of sheet.
    m_window->ensurePolished();
    m_window->setStyleSheet(sheet);
}

bool ViewScale::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(e);
        if (wheel->modifiers() & Qt::ControlModifier) {
            zoomByWheel(wheel->angleDelta().y());
            // Consumed, so that the control under the pointer does not scroll as well and the
            // event does not climb to its parent, whose filter would count it again.
            return true;
        }
    } else if (watched == m_window) {
        if (e->type() == QEvent::Resize && m_presentation) {
            // Presentation mode lays the content out for whatever size the window got.
            apply();
        } else if (e->type() == QEvent::Show || e->type() == QEvent::WindowStateChange) {
            // Shown normal (at the start, or restored by the user): never larger than the screen.
            fitNormalWindow();
        }
    }
    return false;
}

} // namespace ui::view
