/*
 * Delivers one draw call from two rival events: the constructor filters the widget's events,
 * eventFilter also watches its QWindow once shown, and both paths end in run, where the first to
 * arrive wins.
 */
#include "ui/firstredraw.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

FirstRedraw::FirstRedraw(QWidget* window, std::function<void()> draw)
    : QObject(window)
    , m_window(window)
    , m_draw(std::move(draw)) {
    window->installEventFilter(this);
}

void FirstRedraw::run() {
    if (m_hasRun)
        return;
    // Set before m_draw, so a run that drawing itself sets off returns at once.
    m_hasRun = true;
    m_window->removeEventFilter(this);
    m_draw();
}

bool FirstRedraw::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_window) {
        if (e->type() == QEvent::WindowActivate) {
            run();
        } else if (e->type() == QEvent::Show && !m_hasRun && m_window->windowHandle()) {
            m_window->windowHandle()->installEventFilter(this);
        }
    } else if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        watched->removeEventFilter(this);
        // After the expose has been handled, so the bare window is painted first.
        QMetaObject::invokeMethod(this, &FirstRedraw::run, Qt::QueuedConnection);
    }
    return false;
}

} // namespace ui
