// The sliders' keyboard: the left arrow moves a thumb to the left, F2 and Enter ask to type the
// slider's value, and a white frame shows which slider the keys move (the style draws no focus
// indicator on a scroll bar), 1 pixel wide at 100 % and wider at larger scales.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>

#include <memory>
#include <vector>

class QFrame;
class QStyle;
class QWidget;

namespace ui {

class SliderKeys : public QObject {
    Q_OBJECT

public:
    /// markParent holds the focus mark until a slider takes the focus.
    explicit SliderKeys(QWidget* markParent);
    ~SliderKeys() override;

    void watch(QScrollBar* slider);

    /// The frame that marks the focused slider.
    QFrame* focusMark() const { return m_focusMark; }
    /// Puts the mark around the focused slider again, after the layout changed to scale (the
    /// zoom, or the chart's scale in presentation mode). Enlarged (above 1, or in presentation
    /// mode) the mark's line is at least 2 pixels wide and the thumbs are dark on their light
    /// tracks; at 1 and below the sliders are as the style draws them.
    void followLayout(qreal scale, bool presentation);

signals:
    /// F2, Enter or Return on a focused slider (once per press, not while the key repeats): the
    /// user wants to type its value. The key does nothing else, and nothing at all while no one
    /// listens.
    void valueEntryRequested(QScrollBar* slider);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* m_focusMark;
    int m_lineWidth = 1;
    std::vector<QPointer<QScrollBar>> m_sliders;
    std::unique_ptr<QStyle> m_strongThumbs; ///< the sliders' style while enlarged
};

} // namespace ui
