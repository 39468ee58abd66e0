// The main window of Brauntrunk and the program-wide redraw routines that drive it.
#pragma once

#include "diagram/plotter.h"
#include "model/cooling.h"
#include "ui/chart/chartstate.h"
#include "ui/chart/redrawgate.h"
#include "ui/view/viewsettings.h"
#include "ui_Unit1.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QAction;
class QMenu;
namespace ui {
class ButtonKeys;
class FirstRedraw;
class SliderKeys;
namespace chart {
class InfoPanelPicture;
}
namespace chartcommands {
class ChartCommands;
}
namespace lesson {
class LessonCommands;
}
namespace live {
class LiveCommands;
}
namespace measured {
class MeasuredCommands;
class MeasuredData;
} // namespace measured
namespace view {
class ViewScale;
namespace palette {
class PalettePin;
}
} // namespace view
} // namespace ui

/// The window: its layout from the form, the specified handlers, and the parts it is assembled
/// from (each in a file of its own): the pinned palette, the view scale (zoom and full screen),
/// the sliders' and buttons' keys, the first redraw, the info panel's picture and the commands.
class TForm1 : public QWidget, public Ui::TForm1, public ui::view::viewsettings::RememberedView {
    Q_OBJECT

public:
    /// Builds the window from its layout, stores itself in Form1 and runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// The chart background picture that Image1 shows and RestoreBackground copies.
    const QImage& backgroundPicture() const { return m_chart.background(); }

    /// The frame that marks the focused slider.
    const QFrame* focusMark() const;

    /// True once the first redraw has run: at the first activation, or when the window was
    /// first exposed on screen without being activated.
    bool isActivated() const;

    /// The gate of the redraws of this window.
    ui::chart::RedrawGate& redrawGate() { return m_redrawGate; }

    /// Zoom of the content in percent, one of ui::view::zoom::Steps, as large as fits the screen.
    int zoomPercent() const override;
    void setZoomPercent(int percent) override;
    /// The scale the content is shown at now: the zoom, or the chart's in presentation mode.
    qreal contentScale() const;
    /// Presentation mode ("Vollbild", F11): full screen with the controls laid out anew for the
    /// screen, large numbers, a bolder chart and an on-screen button that leaves it (F11, F5 or
    /// Esc too).
    void setPresentation(bool on) override;
    bool isPresentation() const override;
    /// The style the chart raster is drawn in: bolder in presentation mode.
    const diagram::ChartStyle& chartStyle() const { return m_chart.style(); }

    /// The chart's context menu and the window's commands.
    QMenu* chartMenu();
    QAction* zoomInAction() const { return m_zoomIn; }
    QAction* zoomOutAction() const { return m_zoomOut; }
    QAction* zoomResetAction() const { return m_zoomReset; }
    /// "Vollbild" (F11, and F5): presentation mode.
    QAction* presentationAction() const { return m_fullScreen; }
    ui::chartcommands::ChartCommands* chartCommands() const { return m_chartCommands; }
    /// The measurements shown on the chart, and the commands that load, fit and remove them.
    ui::measured::MeasuredData& measuredData() const { return *m_measuredData; }
    ui::measured::MeasuredCommands* measuredCommands() const { return m_measuredCommands; }
    /// "Messung live …": records a device's readings onto the chart.
    ui::live::LiveCommands* liveCommands() const { return m_liveCommands; }
    /// "Unterricht speichern …", "Unterricht öffnen …" and the recent lessons.
    ui::lesson::LessonCommands* lessonCommands() const { return m_lessonCommands; }

    /// The chart's state that the redraw routines keep between calls.
    ui::chart::ChartState& chartState() { return m_chart; }
    /// Gives DiagramBitmap and the background the chart area's present size, pixel ratio and
    /// style; a redraw calls it before it starts again when a new scale arrived meanwhile.
    void rebuildChartRaster();

signals:
    /// Emitted each time a redraw has composed the chart and handed it to PaintBox1.
    void diagramDrawn();
    void zoomPercentChanged(int percent);
    void presentationChanged(bool on);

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
    /// A change of language: every text of the window, its menus, chart and boxes anew.
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// A file or a table dropped on the window is loaded as measurements.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectHandlers();
    void createActions();
    /// Gives the window's own actions and buttons their texts in the current language.
    void nameActions();
    /// The "Sprache / Language" submenu: German or English, applied at once and remembered.
    QMenu* languageMenu();
    void redrawFromBackground();
    /// Follows a new scale or pixel ratio: the focus mark, the info picture and the chart raster,
    /// which is redrawn once when its size changed.
    void followScale(bool relaidOut);
    /// A new raster for a new scale or language: made and redrawn now, or, while a redraw
    /// paints on the raster, made by that redraw when it starts again.
    void renewChartRaster();
    /// Esc: closes the info panel if it is open, else leaves presentation mode.
    void escape();
    // ui::view::viewsettings::RememberedView
    QWidget& viewWindow() override { return *this; }
    void onViewChanged(std::function<void()> changed) override;

    ui::chart::RedrawGate m_redrawGate;
    ui::view::palette::PalettePin* m_palette = nullptr;
    ui::SliderKeys* m_sliderKeys = nullptr;
    ui::ButtonKeys* m_buttonKeys = nullptr;
    ui::view::ViewScale* m_viewScale = nullptr;
    ui::FirstRedraw* m_firstRedraw = nullptr;
    std::unique_ptr<ui::chart::InfoPanelPicture> m_infoPicture;
    QMenu* m_chartMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    ui::chartcommands::ChartCommands* m_chartCommands = nullptr;
    ui::measured::MeasuredData* m_measuredData = nullptr;
    ui::measured::MeasuredCommands* m_measuredCommands = nullptr;
    ui::live::LiveCommands* m_liveCommands = nullptr;
    ui::lesson::LessonCommands* m_lessonCommands = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_zoomReset = nullptr;
    QAction* m_fullScreen = nullptr;
    QAction* m_leaveFullScreen = nullptr;
    QPushButton* m_presentationExit = nullptr;
    QAction* m_playReadTime = nullptr; ///< played by ui::chart::ReadTimePlayer
    ui::chart::ChartState m_chart;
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
/// ComputeReadouts of slider positions read already.
void ComputeReadouts(const model::SliderPositions& positions);
/// Refreshes the boxes, draws the reading line and the three curves onto DiagramBitmap and
/// hands the raster to PaintBox1. A request made while a redraw runs restarts that redraw.
void DrawDiagram();
/// DrawDiagram of slider positions read already. With columnsOnly, when the raster holds the
/// finished chart of the same settings but another reading time, only the columns of the old
/// and the new reading line are drawn anew.
void DrawDiagram(const model::SliderPositions& positions, bool columnsOnly);
/// Copies the chart background over the whole DiagramBitmap.
void RestoreBackground();
