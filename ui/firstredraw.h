// When the window draws its first chart: at its first activation, or the first time it is on
// screen when nobody activates it (Wayland without an activation token, a kiosk without a
// keyboard), whichever comes first, and only once.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ui {

class FirstRedraw : public QObject {
    Q_OBJECT

public:
    /// Runs draw once, at the first of the two moments, for window.
    FirstRedraw(QWidget* window, std::function<void()> draw);

    bool hasRun() const { return m_hasRun; }

    /// Runs the first redraw now, unless it has run.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_draw;
    bool m_hasRun = false;
};

} // namespace ui
