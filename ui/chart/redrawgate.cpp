/*
 * Turns requests made during a redraw into a stale mark, which yield() reports to that redraw.
 */
#include "ui/chart/redrawgate.h"

#include <QCoreApplication>

namespace ui::chart {

bool RedrawGate::deferToRunningRedraw() {
    if (m_running)
        m_stale = true;
    return m_running;
}

void RedrawGate::begin() {
    m_running = true;
    m_stale = false;
    m_clock.start();
}

void RedrawGate::end() {
    // With the clock invalid, yield() processes no events.
    m_clock.invalidate();
    m_running = false;
}

bool RedrawGate::yield() {
    if (yieldProbe)
        yieldProbe();
    if (m_clock.isValid() && m_clock.elapsed() >= timeSlice.count()) {
        QCoreApplication::processEvents();
        m_clock.restart();
    }
    // Read last, because events handled above may have set it.
    return m_stale;
}

} // namespace ui::chart
