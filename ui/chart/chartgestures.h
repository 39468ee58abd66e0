// The chart as a control of the reading time: a click or a drag (mouse or one finger) sets it to
// the minute under the pointer, Left/Right, Page Up/Down and Home/End move it while the chart has
// the keyboard focus (Right and Page Down later, as on the sliders), and a label beside the
// pointer traces the three temperatures at the pointer's time until the pointer leaves the plot
// or a dialog opens over the window. Every change goes through the reading-time slider ScrollBar1,
// so the slider, the boxes, the redraw and the screen reader's description stay one.
#pragma once

#include "model/cooling.h"
#include "ui/slidertable.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QLabel;
class QScrollBar;
class QWidget;

namespace ui::chart {

class ChartGestures : public QObject {
    Q_OBJECT

public:
    /// What the gestures need of the window, and no more.
    struct Window {
        /// The window: the gestures' parent; the projected trace is sized by its height.
        QWidget* window;
        /// The chart the gestures watch, PaintBox1.
        QWidget* chart;
        /// The reading-time slider every gesture moves, ScrollBar1.
        QScrollBar* slider;
        /// The positions the sliders stand at.
        std::function<model::SliderPositions()> positions;
        /// Whether the window is in presentation mode.
        std::function<bool()> presenting;
    };

    /// Watches window.chart and moves window.slider. Call chartDrawn() after each new chart.
    explicit ChartGestures(const Window& window);

    /// Watches the form's chart PaintBox1 and moves its slider ScrollBar1; follows the form's
    /// new charts.
    template <class Form>
    explicit ChartGestures(Form& form)
        : ChartGestures(Window{&form, form.PaintBox1, form.ScrollBar1,
                               [&form] { return ui::readPositions(form); },
                               [&form] { return form.isPresentation(); }}) {
        connect(&form, &Form::diagramDrawn, this, &ChartGestures::chartDrawn);
    }

    /// A new chart may move the reading line or change the temperatures under the pointer: the
    /// trace, if shown, follows.
    void chartDrawn();

    /// The label that traces the temperatures under the pointer (hidden while the pointer is
    /// outside the plot).
    QLabel* traceLabel() const { return m_trace; }

    /// The trace's text at a reading-time position: the time and the three temperatures with
    /// the curves' colour names, digits exactly as the boxes would show them at that position.
    QString traceText(int position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pointAt(QPointF at);
    void hoverAt(QPointF at);
    void hideTrace();
    bool moveByKey(int key);

    Window m_window;
    QWidget* m_chart;
    QScrollBar* m_slider;
    QLabel* m_trace;
    bool m_dragging = false;
    QPointF m_pointer;
    bool m_pointerInside = false;
};

} // namespace ui::chart
