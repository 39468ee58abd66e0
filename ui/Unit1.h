// The main window of Brauntrunk and the program-wide redraw routines that drive it.
#pragma once

#include "model/cooling.h"
#include "ui/redrawgate.h"
#include "ui_Unit1.h"

#include <QImage>
#include <QWidget>

#include <utility>
#include <vector>

class QAction;
class QMenu;
namespace ui {
class ChartExport;
}

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    /// Builds the window from its layout, stores itself in Form1 and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// The chart background picture that Image1 shows and RestoreBackground copies.
    const QImage& backgroundPicture() const { return m_background; }

    /// The frame that marks the focused slider.
    const QFrame* focusMark() const { return m_focusMark; }

    /// True once the first redraw has run: at the first activation, or when the window was
    /// first exposed on screen without being activated.
    bool isActivated() const { return m_activated; }

    /// The gate of the redraws of this window.
    RedrawGate& redrawGate() { return m_redrawGate; }

    /// Zoom of the content in percent, one of zoom::Steps; full screen fits the content instead.
    int zoomPercent() const { return m_zoomPercent; }
    void setZoomPercent(int percent);
    /// The scale the content is shown at now: the zoom, or the fitted scale in full screen.
    qreal contentScale() const { return m_contentScale; }
    /// Shows the window in full screen with the content fitted and centred, or leaves it.
    void setPresenting(bool fullScreen);
    bool isPresenting() const { return m_presenting; }

    /// The chart's context menu and the window's commands.
    QMenu* chartMenu();
    QAction* zoomInAction() const { return m_zoomIn; }
    QAction* zoomOutAction() const { return m_zoomOut; }
    QAction* zoomResetAction() const { return m_zoomReset; }
    QAction* fullScreenAction() const { return m_fullScreen; }
    ui::ChartExport* chartCommands() const { return m_chartCommands; }

signals:
    /// Emitted each time a redraw has composed the chart and handed it to PaintBox1.
    void diagramDrawn();
    void zoomPercentChanged(int percent);
    void presentingChanged(bool fullScreen);

public slots:
    void FormCreate();
    void FormActivate();

    void kaffeeschwarzChange();
    void MilchtempChange();
    void RaumtempChange();
    void ZeitpktChange();
    void koeffChange();
    void milchanteilChange();
    void ScrollBar1Change();

    void Button1Click(); ///< "Reset - Startwerte"
    void Button2Click(); ///< "Info"
    void Button3Click(); ///< "Ende"
    void Button4Click(); ///< "Infobox schließen"

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void redrawFromBackground();
    void runFirstRedraw();
    void createCommands();
    /// Lays the content out at the zoom (or the full-screen fit) and the screen's pixel ratio;
    /// redraws the chart once when its scale changed.
    void applyScale();
    /// Zooms in or out by whole wheel notches.
    void zoomByWheel(int angleDelta);

public:
    /// Gives DiagramBitmap and the background the chart's current scale, if that changed while
    /// a redraw was painting; the redraw calls it before it starts again.
    void adoptChartScale();

private:
    void rebuildChartRaster();
    void showInfoPicture();

    RedrawGate m_redrawGate;
    std::vector<std::pair<QWidget*, QRect>> m_layout; ///< every control at 100 %
    QString m_layoutStyleSheet;
    QPalette m_pinnedPalette;
    int m_zoomPercent = 100;
    qreal m_contentScale = 1.0;
    QPoint m_contentOffset;
    bool m_presenting = false;
    bool m_wasMaximized = true; ///< the window opens maximised
    bool m_chartScalePending = false;
    int m_wheelDelta = 0;
    QImage m_infoPicture;
    QMenu* m_chartMenu = nullptr;
    ui::ChartExport* m_chartCommands = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_zoomReset = nullptr;
    QAction* m_fullScreen = nullptr;
    QAction* m_leaveFullScreen = nullptr;
    QImage m_background;
    bool m_activated = false;
    bool m_infoPictureLoaded = false;
    QFrame* m_focusMark = nullptr; ///< thin frame around the slider that has the focus
};

// Program-wide state and routines shared by the window's handlers.

extern TForm1* Form1;
extern QImage DiagramBitmap;                       ///< 840 × 440 raster the chart is composed on
extern model::CoolingParameters CoolingParameters; ///< the seven inputs, read from the sliders
extern model::Readouts Readouts;                   ///< readouts, then each curve's last sample
extern double SampleTime;                          ///< time of the current curve sample, min
extern double MixTimeBlackTemp;                    ///< black coffee at the mixing sample, °C
extern double MixtureExcess;                       ///< mixture minus room temperature, °C

/// Writes the six model values into Edit1 … Edit6.
void ShowParameters();
/// Reads all seven sliders, computes the readouts and writes Edit7 … Edit10.
void ComputeReadouts();
/// Refreshes the boxes, draws the reading line and the three curves onto DiagramBitmap and
/// hands the raster to PaintBox1. A request made while a redraw runs restarts that redraw.
void DrawDiagram();
/// Copies the chart background over the whole DiagramBitmap.
void RestoreBackground();
