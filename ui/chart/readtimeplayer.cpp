#include "ui/chart/readtimeplayer.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>

namespace ui::chart {

namespace {

// The action's text: what a click does next.
const char* const PlayText = QT_TRANSLATE_NOOP("ui::chart::ReadTimePlayer", "Ablesezeit abspielen");
const char* const StopText = QT_TRANSLATE_NOOP("ui::chart::ReadTimePlayer", "Anhalten");

QString actionText(bool playing) {
    return QCoreApplication::translate("ui::chart::ReadTimePlayer", playing ? StopText : PlayText);
}

} // namespace

ReadTimePlayer::ReadTimePlayer(const Controls& controls, QAction* action, QObject* parent)
    : QObject(parent)
    , m_slider(controls.readTime)
    , m_chart(controls.chart)
    , m_action(action) {
    m_action->setText(actionText(m_playing));
    // A change of language reaches every widget, the chart among them, but no other object.
    m_chart->installEventFilter(this);
    connect(m_action, &QAction::triggered, this, &ReadTimePlayer::toggle);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(StepTime);
    connect(&m_timer, &QTimer::timeout, this, &ReadTimePlayer::advance);
    for (QScrollBar* slider : controls.sliders) {
        connect(slider, &QScrollBar::valueChanged, this,
                [this, slider](int value) { sliderChanged(slider, value); });
    }
}

ReadTimePlayer::~ReadTimePlayer() {
    // Closing the window while it plays ends the run without a word to the window.
    QCoreApplication::instance()->removeEventFilter(this);
}

void ReadTimePlayer::start() {
    if (m_playing)
        return;
    m_playing = true;
    m_action->setText(actionText(m_playing));
    QCoreApplication::instance()->installEventFilter(this);
    emit playingChanged(true);
    if (m_slider->value() >= m_slider->maximum())
        setOwnValue(m_slider->minimum());
    if (!m_playing)
        return;
    m_startPosition = m_slider->value();
    m_wallClock.start();
    m_timer.start();
}

void ReadTimePlayer::stop() {
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    m_action->setText(actionText(m_playing));
    emit playingChanged(false);
}

void ReadTimePlayer::toggle() {
    if (m_playing)
        stop();
    else
        start();
}

void ReadTimePlayer::advance() {
    // A step that arrives while the previous one still redraws is left out: the next step
    // takes the position wall time has reached by then.
    if (!m_playing || m_stepping)
        return;
    const qint64 elapsed = clock ? clock() : m_wallClock.elapsed();
    const qint64 target =
        qMin<qint64>(m_startPosition + elapsed / StepTime.count(), m_slider->maximum());
    if (target > m_slider->value())
        setOwnValue(int(target));
    if (m_playing && m_slider->value() >= m_slider->maximum())
        stop();
}

void ReadTimePlayer::setOwnValue(int position) {
    m_stepping = true;
    m_ownValue = position;
    m_slider->setValue(position);
    m_stepping = false;
}

void ReadTimePlayer::sliderChanged(const QScrollBar* slider, int value) {
    if (!m_playing)
        return;
    if (m_stepping && slider == m_slider && value == m_ownValue)
        return;
    stop();
}

bool ReadTimePlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LanguageChange && watched == m_chart)
        m_action->setText(actionText(m_playing));
    if (!m_playing)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // While playing the player watches every event of the program: a press on the chart
        // stops it even where it sets the position the reading time already has.
        if (watched == m_chart)
            stop();
        break;
    case QEvent::ShortcutOverride: {
        // Esc stops the run and does nothing else: it does not also leave full screen.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            stop();
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui::chart
