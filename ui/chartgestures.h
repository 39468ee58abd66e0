// The chart as a control of the reading time: a click or a drag (mouse or one finger) sets it to
// the minute under the pointer, Left/Right, Page Up/Down and Home/End move it while the chart has
// the keyboard focus, and a label beside the pointer traces the three temperatures at the
// pointer's time. Every change goes through the reading-time slider ScrollBar1, so the slider,
// the boxes, the redraw and the screen reader's description stay one.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QScrollBar;
class QWidget;
class TForm1;

class ChartGestures : public QObject {
    Q_OBJECT

public:
    /// Watches the form's chart PaintBox1 and moves its slider ScrollBar1.
    explicit ChartGestures(TForm1& form);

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

    TForm1& m_form;
    QWidget* m_chart;
    QScrollBar* m_slider;
    QLabel* m_trace;
    bool m_dragging = false;
    QPointF m_pointer;
    bool m_pointerInside = false;
};
