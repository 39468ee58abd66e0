// The chart's state between redraws: the background and style the raster is drawn in, what the
// raster holds, the pixels painted on it, those the chart area does not show yet, and a new scale
// waiting for the running redraw.
#pragma once

#include "diagram/measuredoverlay.h"
#include "diagram/paintedarea.h"
#include "diagram/plotter.h"
#include "model/cooling.h"
#include "ui/chart/chartdamage.h"

#include <QImage>
#include <QSize>

#include <optional>
#include <tuple>
#include <utility>

namespace model {

// A field added to the parameters must be added to the comparison below as well.
static_assert(sizeof(CoolingParameters) == 7 * sizeof(double),
              "operator== must compare every field of model::CoolingParameters");

/// All seven values equal, the reading time included.
inline bool operator==(const CoolingParameters& a, const CoolingParameters& b) {
    return std::tie(a.CoffeeTemp, a.MilkTemp, a.RoomTemp, a.MixTime, a.MilkFraction, a.CoolingCoeff,
                    a.ReadTime) == std::tie(b.CoffeeTemp, b.MilkTemp, b.RoomTemp, b.MixTime,
                                            b.MilkFraction, b.CoolingCoeff, b.ReadTime);
}

} // namespace model

namespace ui::chart {

class ChartView;

/// Everything the redraw routines keep about the chart raster (DiagramBitmap) between calls. It
/// knows the raster, the background and the style; the routines in ui/Unit1.cpp decide when to
/// restore, plot, finish and show, and the window when to rebuild.
class ChartState {
public:
    /// Keeps the state of raster, which it rebuilds, restores and plots on.
    explicit ChartState(QImage& raster)
        : m_raster(raster) {}
    ChartState(const ChartState&) = delete;
    ChartState& operator=(const ChartState&) = delete;

    /// The picture restores copy onto the raster (Image1 shows it).
    const QImage& background() const { return m_background; }
    /// The style the raster is drawn in: bolder in presentation mode.
    const diagram::ChartStyle& style() const { return m_style; }

    /// The raster fits a chart area of this size (logical pixels) at this pixel ratio, and has
    /// this style.
    bool fits(QSize area, qreal pixelRatio, const diagram::ChartStyle& style) const;
    /// A new background for a chart area of this size at this pixel ratio (the raster has the
    /// area's physical size), in this style; the raster starts as it, all of it to be shown.
    void rebuild(QSize area, qreal pixelRatio, const diagram::ChartStyle& style);

    /// A new scale or language arrived while a redraw painted on the raster: that redraw
    /// rebuilds it when it starts again. Returns whether one was asked for, and forgets it.
    void askForRebuild() { m_rebuildAsked = true; }
    bool takeRebuildRequest() { return std::exchange(m_rebuildAsked, false); }

    /// The raster holds the finished chart of p's settings, the reading time aside: a new
    /// reading time alone may redraw only the reading line's columns.
    bool holdsChartOf(const model::CoolingParameters& p) const;

    /// Puts the background back onto the raster, the painted pixels alone where it can.
    void restoreBackground();

    /// A redraw starts painting: onto the background, over whatever the raster holds, or, when
    /// columnsOnly, onto the finished chart whose reading line alone moves.
    void beginRedraw(bool columnsOnly);
    /// The redraw's chart of p: only the old and the new reading line's columns when columnsOnly,
    /// else all of it. Returns false when yield asked to stop.
    bool plot(const model::CoolingParameters& p, diagram::PlotState& state, bool columnsOnly,
              const diagram::YieldHook& yield);
    /// The plot was complete and current: the measurements go above the curves.
    void finishRedraw(const model::CoolingParameters& p, const diagram::MeasuredOverlay& measured);

    /// Measurements that grew (a live recording's new points) drawn onto the finished chart of p
    /// with the measurements before them over it: only the columns of the new markers, and of
    /// the legend when it reads otherwise or moves, are drawn afresh, which leaves the raster as
    /// a full redraw would. Returns false, drawing nothing, when the raster holds anything else
    /// (another chart, other measurements, a redraw under way, a new background) or measured does
    /// not extend the measurements shown; the caller then redraws all of it. Never call it while
    /// a redraw paints on the raster.
    bool drawGrownMeasurements(const model::CoolingParameters& p,
                               const diagram::MeasuredOverlay& measured);

    /// Hands the raster to the chart area: only what changed since it last showed it.
    void showOn(ChartView& area);

private:
    /// What the raster holds: the background alone, the finished chart of m_chartOf (and
    /// nothing else over the background), or anything else (a chart drawn over an earlier one,
    /// the measurements over the curves, a redraw under way).
    enum class Content { Other, Background, Chart };

    QImage& m_raster;
    QImage m_background;
    /// m_background's pixels at pixel ratio 1, sharing its buffer.
    QImage m_physicalBackground;
    diagram::ChartStyle m_style;
    Content m_content = Content::Other;
    /// The settings of the last finished chart, whatever else the raster holds.
    model::CoolingParameters m_chartOf;
    /// The running redraw paints onto the background or onto the chart it completes.
    bool m_drawingOnClean = false;
    bool m_rebuildAsked = false;
    /// The pixels painted over the background since it was last put back: all a restore copies.
    diagram::PaintedArea m_painted;
    /// The pixels the chart area does not show yet.
    ChartDamage m_damage;
    /// The plotter's state after the last complete plot: a redraw of columns of the same chart
    /// starts from it, as a full redraw would.
    diagram::PlotState m_plotted;
    /// The measurements over the finished chart of m_chartOf on a clean background, and nothing
    /// else over it; none when the raster holds anything else.
    std::optional<diagram::MeasuredOverlay> m_measuredShown;
};

} // namespace ui::chart
