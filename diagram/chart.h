// The whole chart — background, reading line and the three curves — in one call, for copying,
// saving and printing: onto any painter, or as a raster at any scale.
#pragma once

#include "model/cooling.h"

#include <QImage>

class QPainter;

namespace diagram {

/// Paints the chart of p in chart units (840 × 440, PlotX/PlotY's mapping) on painter's current
/// transform, clipped to the chart: paintBackground(), then paintPlot() with a plot state of its
/// own. On vector devices (QPdfWriter, QSvgGenerator, QPrinter) everything stays vector: filled
/// rectangles and outlines, text, and one polyline per curve; no image. Touches no program-wide
/// state. Needs a QGuiApplication for its fonts.
void paintChart(QPainter& painter, const model::CoolingParameters& p);

/// The chart of p as a QImage::Format_RGB32 raster at scale: chartBackground(scale) with
/// plotDiagram() drawn on it, so scale 1 is the 840 × 440 picture a redraw composes and scale 2
/// a 1680 × 880 picture with everything where the scaled chart has it. Device pixel ratio 1.
/// Touches no program-wide state. Needs a QGuiApplication for its fonts.
QImage renderChart(const model::CoolingParameters& p, qreal scale);

} // namespace diagram
