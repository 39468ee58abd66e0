// How big the window's content is shown: the zoom steps, presentation mode (full screen with the
// content laid out anew for the screen, see presentationlayout.h), Ctrl + wheel, and the screen's
// pixel ratio. Every control is laid out from its geometry at 100 %, so each scale is a fresh
// layout, never a scaled scaled one. A zoom never makes the content larger than the screen, and
// the window shown normal never larger than the screen's available area.
#pragma once

#include "diagram/plotter.h"

#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QLabel;
class QWidget;

namespace ui::view {

class ViewScale : public QObject {
    Q_OBJECT

public:
    /// Records the 100 % layout of every control of window except those in skip (controls that
    /// place themselves) and zooms with Ctrl + wheel over any of them.
    ViewScale(QWidget* window, const std::vector<const QWidget*>& skip);

    /// Zoom of the content in percent, one of zoom::Steps.
    int zoomPercent() const { return m_zoomPercent; }
    /// Sets the zoom; anything but a zoom step is ignored. Above 100 % it takes the largest step
    /// up to percent whose content fits the window's screen (zoom::fittingStep). In presentation
    /// mode it takes effect when presentation mode ends.
    void setZoomPercent(int percent);
    /// One step larger, only if that step fits the screen; else nothing changes.
    void zoomIn();
    /// One step smaller; always possible down to the smallest step.
    void zoomOut();
    /// The scale the content is shown at now: the zoom, or the chart's scale in presentation
    /// mode.
    qreal contentScale() const { return m_contentScale; }
    /// The scale of texts outside the laid-out controls (the dialogs): the zoom, or in
    /// presentation mode the parameter values' size over the form's 13 pixels, so that their
    /// numbers are as large as those.
    qreal textScale() const;
    /// Presentation mode, the window's full screen: every control laid out for the screen by
    /// presentation::layoutFor, large numbers and a bolder chart. Leaving it gives back the
    /// zoom and the window state it had before (maximised or normal).
    bool isPresentation() const { return m_presentation; }
    void setPresentation(bool on);
    /// How the chart is drawn now: bolder in presentation mode, the default otherwise.
    diagram::ChartStyle chartStyle() const;

    /// Zooms in or out by whole wheel notches (120 each); a fine-grained wheel collects its
    /// deltas first. Nothing happens in presentation mode.
    void zoomByWheel(int angleDelta);

    /// The geometry control was laid out with, at 100 %.
    QRect layoutGeometry(const QWidget* control) const;

    /// The room the content may take on the window's screen: its available area less the
    /// window's frame (as far as it is known).
    QSize contentRoom() const;
    /// Shrinks the window's normal (restored) size to the screen's available area.
    void fitNormalWindow();

    /// Lays the content out at the zoom (or for presentation mode). Emits applied() every time,
    /// so that what depends on the scale or the pixel ratio can follow.
    void apply();
    /// The window is on another screen: the zoom the user chose, as far as it fits this screen
    /// (back up to the chosen step on a larger one), and the window within it.
    void followScreen();

signals:
    void zoomPercentChanged(int percent);
    void presentationChanged(bool on);
    /// After every apply(); relaidOut when a control moved or the fonts were scaled.
    void applied(bool relaidOut);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveFullScreen();
    bool applyPresentation();
    /// Gives the window sheet, and every control its fonts, also before the first show.
    void setStyleSheet(const QString& sheet);
    /// The form's wrapping for every caption, and wrapping for those in wrapped.
    void wrapCaptions(const QStringList& wrapped);

    QWidget* m_window;
    std::vector<std::pair<QWidget*, QRect>> m_layout;     ///< every control at 100 %
    std::vector<std::pair<QLabel*, bool>> m_formWordWrap; ///< every caption's wrapping at 100 %
    QString m_layoutStyleSheet;
    int m_zoomPercent = 100;
    int m_chosenPercent = 100; ///< the step last asked for; m_zoomPercent is as far as it fits
    qreal m_contentScale = 1.0;
    bool m_laidOutForPresentation = false;
    bool m_presentation = false;
    bool m_wasMaximized = true; ///< the window opens maximised
    int m_wheelDelta = 0;
};

} // namespace ui::view
