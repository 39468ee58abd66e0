// The gate every redraw passes: whether one is running, whether newer slider positions have made
// it stale, and the yield point at which a running redraw lets pending events through.
#pragma once

#include <QElapsedTimer>

#include <chrono>
#include <functional>

namespace ui::chart {

class RedrawGate {
public:
    /// A running redraw hands pending events to the event loop at its yield points only once it
    /// has run longer than this, so an ordinary redraw never re-enters.
    std::chrono::milliseconds timeSlice{25};
    /// Called at every yield point before pending events are handled (for tests).
    std::function<void()> yieldProbe;

    bool isRunning() const { return m_running; }
    bool isStale() const { return m_stale; }

    /// A request made while a redraw runs marks that redraw stale and returns true: the running
    /// redraw starts again itself with the newest positions, so the caller does nothing more.
    bool deferToRunningRedraw();

    /// Opens and closes the gate around one redraw.
    void begin();
    void end();
    /// The redraw starts again from the empty chart with the newest positions.
    void restart() { m_stale = false; }

    /// Yield point: hands pending events to the event loop once the redraw has run longer than
    /// timeSlice. Returns true when the running redraw has become stale.
    bool yield();

    /// Sets the time slice for its own lifetime and then restores the earlier one.
    class ScopedTimeSlice {
    public:
        ScopedTimeSlice(RedrawGate& gate, std::chrono::milliseconds slice)
            : m_gate(gate)
            , m_saved(gate.timeSlice) {
            gate.timeSlice = slice;
        }
        ~ScopedTimeSlice() { m_gate.timeSlice = m_saved; }
        ScopedTimeSlice(const ScopedTimeSlice&) = delete;
        ScopedTimeSlice& operator=(const ScopedTimeSlice&) = delete;

    private:
        RedrawGate& m_gate;
        std::chrono::milliseconds m_saved;
    };

private:
    bool m_running = false;
    bool m_stale = false;
    QElapsedTimer m_clock;
};

} // namespace ui::chart
