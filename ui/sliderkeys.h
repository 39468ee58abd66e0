// The sliders' keyboard: the left arrow moves a thumb to the left, and a thin frame shows which
// slider the keys move (the style draws no focus indicator on a scroll bar).
#pragma once

#include <QObject>

class QFrame;
class QScrollBar;
class QWidget;

class SliderKeys : public QObject {
    Q_OBJECT

public:
    /// markParent holds the focus mark until a slider takes the focus.
    explicit SliderKeys(QWidget* markParent);

    void watch(QScrollBar* slider);

    /// The frame that marks the focused slider.
    QFrame* focusMark() const { return m_focusMark; }
    /// Puts the mark around the focused slider again, after the layout changed.
    void followLayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* m_focusMark;
};
