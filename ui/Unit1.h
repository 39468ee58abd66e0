// The main window of Brauntrunk and the program-wide redraw routines that drive it.
#pragma once

#include "model/cooling.h"
#include "ui/redrawgate.h"
#include "ui_Unit1.h"

#include <QImage>
#include <QWidget>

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

    /// True once the first activation has drawn the chart.
    bool isActivated() const { return m_activated; }

    /// The gate of the redraws of this window.
    RedrawGate& redrawGate() { return m_redrawGate; }

signals:
    /// Emitted each time a redraw has composed the chart and handed it to PaintBox1.
    void diagramDrawn();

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void redrawFromBackground();
    void showInfoPicture();

    RedrawGate m_redrawGate;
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
