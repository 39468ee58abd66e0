// How big the window's content is shown: the zoom steps, full screen with the content fitted and
// centred, presentation mode (full screen with the content laid out anew for the screen, see
// presentationlayout.h), Ctrl + wheel, and the screen's pixel ratio. Every control is laid out from
// its geometry at 100 %, so each scale is a fresh layout, never a scaled scaled one.
#pragma once

#include "diagram/plotter.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

class QWidget;

class ViewScale : public QObject {
    Q_OBJECT

public:
    /// Records the 100 % layout of every control of window except those in skip (controls that
    /// place themselves) and zooms with Ctrl + wheel over any of them.
    ViewScale(QWidget* window, const std::vector<const QWidget*>& skip);

    /// Zoom of the content in percent, one of zoom::Steps; full screen fits the content instead.
    int zoomPercent() const { return m_zoomPercent; }
    /// Sets the zoom; anything but a zoom step is ignored. In full screen it takes effect when
    /// full screen ends.
    void setZoomPercent(int percent);
    /// The scale the content is shown at now: the zoom, or the fitted scale in full screen.
    qreal contentScale() const { return m_contentScale; }
    bool isPresenting() const { return m_presenting; }
    /// Shows the window in full screen with the content fitted and centred, or leaves it for the
    /// state it had before (maximised or normal).
    void setPresenting(bool fullScreen);
    /// Presentation mode: full screen with every control laid out for the screen by
    /// presentation::layoutFor, large numbers and a bolder chart. Leaving it gives back the
    /// zoom and the window state it had before (maximised or normal); it takes the place of a
    /// fitted full screen, and a fitted full screen takes its place.
    bool isPresentation() const { return m_presentation; }
    void setPresentation(bool on);
    /// How the chart is drawn now: bolder in presentation mode, the default otherwise.
    diagram::ChartStyle chartStyle() const;

    /// Zooms in or out by whole wheel notches (120 each); a fine-grained wheel collects its
    /// deltas first. Nothing happens in full screen.
    void zoomByWheel(int angleDelta);

    /// The geometry control was laid out with, at 100 %.
    QRect layoutGeometry(const QWidget* control) const;

    /// Lays the content out at the zoom (or the full-screen fit). Emits applied() every time, so
    /// that what depends on the scale or the pixel ratio can follow.
    void apply();

signals:
    void zoomPercentChanged(int percent);
    void presentingChanged(bool fullScreen);
    void presentationChanged(bool on);
    /// After every apply(); relaidOut when a control moved or the fonts were scaled.
    void applied(bool relaidOut);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFullScreen();
    void leaveFullScreen();
    bool applyPresentation();

    QWidget* m_window;
    std::vector<std::pair<QWidget*, QRect>> m_layout; ///< every control at 100 %
    QString m_layoutStyleSheet;
    int m_zoomPercent = 100;
    qreal m_contentScale = 1.0;
    QPoint m_contentOffset;
    bool m_presenting = false;
    bool m_presentation = false;
    bool m_wasMaximized = true; ///< the window opens maximised
    int m_wheelDelta = 0;
};
