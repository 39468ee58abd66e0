// Measured points — a class's own readings of cooling coffee — drawn as markers above the
// curves: thinned once when the data is loaded, then drawn in every redraw, on the chart raster
// at any scale or on any painter.
#pragma once

#include "diagram/plotter.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <cstddef>
#include <span>
#include <vector>

class QPainter;

namespace diagram {

/// The plot field markers are drawn in: the times 0 … 40 min (chart x 40 … 840, the temperature
/// axis to the right edge) and the temperatures 0 … 102.5 °C (chart y 410 … 0, the time axis to
/// the top edge), bounds included.
inline constexpr double MarkerMinutesFirst = 0.0;
inline constexpr double MarkerMinutesLast = 40.0;
inline constexpr double MarkerCelsiusLowest = 0.0;
inline constexpr double MarkerCelsiusHighest = 102.5;

/// A marker in the default style: a disc in the curve's colour whose edge is a dark ring, the
/// ring MarkerOutlineWidth chart units wide around the circle of MarkerRadius units about the
/// point (the disc reaches 4 units from the point, its colour 3 units).
inline constexpr double MarkerRadius = 3.5;
inline constexpr double MarkerOutlineWidth = 1.0;
inline constexpr QRgb MarkerOutlineColour = 0xff282828; // (40, 40, 40)

/// How many times the default marker's size the markers of style are: the curves' width over
/// the default width of 2 units, never less than 1 (presentation mode's wider pens get larger
/// markers).
double markerSizeFactor(const ChartStyle& style);

/// One measured series to be drawn in a curve's colour: times in minutes, temperatures in °C.
/// The i-th time belongs to the i-th temperature; the shorter span sets the number of points.
struct MarkerInput {
    Curve curve;
    std::span<const double> minutes;
    std::span<const double> celsius;
};

/// The markers of up to three series, ready to draw: out-of-range points left out and counted,
/// at most one point per series and pixel column of the 100 % chart (PlotX column).
struct MeasuredMarkers {
    struct Series {
        Curve curve = Curve::Black;
        /// Marker centres in chart units, (chartX(t), chartY(T)): of each PlotX column the first
        /// point of the input that falls into it, in the order of the input.
        std::vector<QPointF> points;
        /// Points of the input within the plot field, all of them shown: a point left out by
        /// the thinning lies under the marker of its column. points.size() ≤ drawn.
        std::size_t drawn = 0;
    };
    /// One entry per input, in the order of the inputs (an input without a point in the field
    /// gives a series without points).
    std::vector<Series> series;
    /// Points outside 0 … 40 min or 0 … 102.5 °C, or with a time or temperature that is not a
    /// finite number, of all series together: not drawn.
    std::size_t outside = 0;
    /// How far the thinning has read each input and the PlotX columns it has given a marker (of
    /// the 801 from minute 0 to minute 40): where extendMarkers goes on. Empty for markers made
    /// otherwise.
    struct Progress {
        std::size_t read = 0;
        std::vector<bool> taken;
    };
    std::vector<Progress> progress;
    /// True when there is no marker to draw.
    bool empty() const;
};

/// Thins the measured series for drawing: leaves out and counts the points outside the plot
/// field, and keeps of each series the first point in every pixel column of the 100 % chart.
/// Called once when the data is loaded, not in every redraw.
MeasuredMarkers thinMarkers(std::span<const MarkerInput> inputs);

/// Thins inputs that have grown at their ends since markers was thinned from them (by
/// thinMarkers or an earlier extendMarkers, with the same number of inputs and curves): reads
/// only the points added since, so that a live recording's markers follow it in the time of its
/// new points. Leaves markers equal to thinMarkers(inputs). Markers of other inputs (another
/// number or curve, an input shorter than read, markers made otherwise) are thinned afresh.
void extendMarkers(MeasuredMarkers& markers, std::span<const MarkerInput> inputs);

/// The raster pixels a marker at centre (chart units) may touch when drawMarkers draws it on a
/// raster rasterWidth pixels wide in style: its antialiased edge included, not clipped to the
/// raster.
QRect markerPixels(int rasterWidth, QPointF centre, const ChartStyle& style = {});

/// Paints the markers in chart units on any painter's current transform (raster at any scale,
/// PDF, SVG, printer): each a filled circle in the curve's colour of style (ChartStyle::colour)
/// with a dark outline, so it stands out on the white field and on the curve of its own colour.
/// Each marker is two antialiased fills, the dark disc and the coloured disc on it (on SVG and
/// PDF two circles), series by series in their order. Leaves the painter's state as it found
/// it. On a raster, drawMarkers gives the same picture in a fraction of the time.
void paintMarkers(QPainter& painter, const MeasuredMarkers& markers, const ChartStyle& style = {});

/// Draws the markers onto the chart raster at its scale (raster width / 840, in physical pixels
/// whatever device pixel ratio it carries), as paintMarkers does on a painter of that scale,
/// with every centre rounded to the nearest eighth of a pixel. Fast enough for every redraw:
/// on QImage::Format_RGB32 and Format_ARGB32_Premultiplied rasters the first call for a set of
/// markers, raster size and style composes them once (each marker an antialiased picture made
/// by paintMarkers per colour, scale and eighth of a pixel, also kept) and every call lays that
/// composition over the raster; the thread keeps the last three. Rasters of other formats get
/// the composition through a painter. A null raster gets nothing drawn.
void drawMarkers(QImage& raster, const MeasuredMarkers& markers, const ChartStyle& style = {});

/// Draws the markers within area of the raster only (physical pixels), each pixel there as
/// drawMarkers leaves it when the raster held there what it holds now: the markers that reach
/// into area are composed afresh for it alone, nothing is kept. For a few columns redrawn while
/// a recording grows, in the time of the markers there rather than of all of them.
void drawMarkers(QImage& raster, const MeasuredMarkers& markers, const ChartStyle& style,
                 const QRect& area);

} // namespace diagram
