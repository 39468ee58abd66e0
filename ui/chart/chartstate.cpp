#include "ui/chart/chartstate.h"

#include "diagram/background.h"
#include "ui/chart/chartview.h"

#include <QRegion>

namespace ui::chart {

namespace {

QSize physicalSize(QSize area, qreal pixelRatio) {
    return (QSizeF(area) * pixelRatio).toSize();
}

} // namespace

bool ChartState::fits(QSize area, qreal pixelRatio, const diagram::ChartStyle& style) const {
    return m_raster.size() == physicalSize(area, pixelRatio) &&
           m_raster.devicePixelRatio() == pixelRatio && m_style == style;
}

void ChartState::rebuild(QSize area, qreal pixelRatio, const diagram::ChartStyle& style) {
    const QSize physical = physicalSize(area, pixelRatio);
    m_style = style;
    m_background = diagram::chartBackground(physical.width() / qreal(diagram::ChartWidth), m_style);
    m_background.setDevicePixelRatio(pixelRatio);
    // The same pixels at ratio 1, for the columns redrawn when measurements grow: copied pixel
    // for pixel onto the raster's physical pixels.
    m_physicalBackground =
        pixelRatio == 1.0
            ? m_background
            : QImage(m_background.constBits(), m_background.width(), m_background.height(),
                     m_background.bytesPerLine(), m_background.format());
    // The raster starts as the background. Until the first redraw paints on it, the raster,
    // Image1 and the chart area share the background's pixels; the raster gets its own when the
    // first redraw restores the background onto it.
    m_raster = m_background;
    // A new background: the next restore copies all of it (diagram::restoreBackground knows
    // the background by its cache key); the chart area shows all of it anew.
    m_damage.addEverything();
    m_content = Content::Background;
    m_measuredShown.reset();
}

bool ChartState::holdsChartOf(const model::CoolingParameters& p) const {
    model::CoolingParameters atShownTime = p;
    atShownTime.ReadTime = m_chartOf.ReadTime;
    return m_content == Content::Chart && atShownTime == m_chartOf;
}

void ChartState::restoreBackground() {
    const std::vector<QRect> painted = m_painted.rects();
    if (diagram::restoreBackground(m_raster, m_background, m_painted))
        m_damage.add(painted);
    else
        m_damage.addEverything();
    m_content = Content::Background;
    m_drawingOnClean = true;
    m_measuredShown.reset();
}

void ChartState::beginRedraw(bool columnsOnly) {
    m_drawingOnClean = m_content == Content::Background || columnsOnly;
    m_content = Content::Other;
    m_measuredShown.reset();
}

bool ChartState::plot(const model::CoolingParameters& p, diagram::PlotState& state,
                      bool columnsOnly, const diagram::YieldHook& yield) {
    if (columnsOnly) {
        // Only the reading time moved: its old and its new line's columns are drawn afresh,
        // which leaves the raster as a full redraw would.
        QRegion columns(diagram::readingLineColumns(m_raster, m_chartOf.ReadTime, m_style));
        columns += diagram::readingLineColumns(m_raster, p.ReadTime, m_style);
        // The background's pixels one for one: at a pixel ratio other than 1 Qt would scale it.
        const bool finished = diagram::plotDiagramColumns(m_raster, m_physicalBackground, columns,
                                                          p, state, m_style, yield, &m_painted);
        m_damage.add(columns);
        if (finished)
            m_plotted = state;
        return finished;
    }
    const bool finished =
        diagram::plotDiagram(m_raster, p, state, m_style, yield, nullptr, &m_painted);
    // All painted since the background was put back, this chart included.
    if (m_painted.isEverywhere())
        m_damage.addEverything();
    else
        m_damage.add(m_painted.rects());
    if (finished)
        m_plotted = state;
    return finished;
}

void ChartState::finishRedraw(const model::CoolingParameters& p,
                              const diagram::MeasuredOverlay& measured) {
    // The measurements, above the curves.
    if (!measured.empty()) {
        diagram::drawMeasuredOverlay(m_raster, measured, m_style);
        m_painted.markEverywhere();
        m_damage.addEverything();
    }
    m_content = m_drawingOnClean && measured.empty() ? Content::Chart : Content::Other;
    m_chartOf = p;
    if (m_drawingOnClean && !measured.empty())
        m_measuredShown = measured;
    else
        m_measuredShown.reset();
}

bool ChartState::drawGrownMeasurements(const model::CoolingParameters& p,
                                       const diagram::MeasuredOverlay& measured) {
    if (!m_measuredShown || !(m_chartOf == p) || m_raster.size() != m_physicalBackground.size() ||
        !diagram::extendsOverlay(*m_measuredShown, measured))
        return false;
    const QRegion columns =
        diagram::measuredGrowthColumns(m_raster.size(), *m_measuredShown, measured, m_style);
    if (!columns.isEmpty()) {
        // Those columns as the chart without measurements, then the measurements over them.
        diagram::PlotState state = m_plotted;
        diagram::plotDiagramColumns(m_raster, m_physicalBackground, columns, p, state, m_style, {},
                                    &m_painted);
        diagram::drawMeasuredOverlay(m_raster, measured, m_style, columns);
        m_damage.add(columns);
    }
    m_measuredShown = measured;
    return true;
}

void ChartState::showOn(ChartView& area) {
    if (m_damage.isEverything())
        area.showRaster(m_raster);
    else
        area.showRaster(m_raster, m_damage.region());
    m_damage.shown();
}

} // namespace ui::chart
