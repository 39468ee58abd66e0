// Plays the reading time: from where it stands (from 0 min when it stands at 40) to 40 min in
// 10 s, one slider position per 25 ms, each step through ScrollBar1 as if the slider were moved.
// The position follows wall time: on a slow machine positions are skipped, never queued. Its
// key and any click or touch on the chart, Esc, or any slider change but its own stop it.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QAction;
class QScrollBar;
class QWidget;

namespace ui::chart {

class ReadTimePlayer : public QObject {
    Q_OBJECT

public:
    /// The whole run from 0 to 40 min, and the time of one slider position.
    static constexpr std::chrono::milliseconds Duration{10000};
    static constexpr std::chrono::milliseconds StepTime{25};

    /// The window's controls the player plays and watches.
    struct Controls {
        QScrollBar* readTime;       ///< the slider played
        QWidget* chart;             ///< a press on it stops the run
        QList<QScrollBar*> sliders; ///< every slider: a change but the player's own stops the run
    };

    /// Plays controls.readTime; action starts and stops it and names what it does next.
    ReadTimePlayer(const Controls& controls, QAction* action, QObject* parent);
    ~ReadTimePlayer() override;

    QAction* action() const { return m_action; }
    bool isPlaying() const { return m_playing; }

    void start();
    void stop();
    void toggle();

    /// Moves the slider to the position the elapsed time has reached, and stops at the end.
    /// The timer calls it every StepTime.
    void advance();

    /// Milliseconds since the start of the run; the wall time unless a test sets its own.
    std::function<qint64()> clock;

signals:
    void playingChanged(bool playing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOwnValue(int position);
    void sliderChanged(const QScrollBar* slider, int value);

    QScrollBar* m_slider;
    QWidget* m_chart;
    QAction* m_action;
    QTimer m_timer;
    QElapsedTimer m_wallClock;
    int m_startPosition = 0;
    bool m_playing = false;
    bool m_stepping = false; ///< inside the player's own setValue
    int m_ownValue = -1;
};

} // namespace ui::chart
