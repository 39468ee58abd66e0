// The curve plotter: pixel mapping and the drawing of the reading line and the three curves
// onto the chart raster, at 100 % (840 × 440) or any other scale, or onto any painter.
#pragma once

#include "model/cooling.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

class QPainter;

namespace diagram {

class PaintedArea;

inline constexpr int ChartWidth = 840;
inline constexpr int ChartHeight = 440;

/// x = 40 + round(20 · t) for t in minutes; the product is formed in floating point and rounded
/// half to even.
int PlotX(long double minutes);

/// y = 410 − round(4 · T) for T in °C, y growing downwards; rounded half to even.
int PlotY(long double celsius);

/// The unrounded chart position of a time, 40 + 20 · t in chart units (one unit is one pixel at
/// 100 %); formed in extended precision and stored as double.
double chartX(long double minutes);

/// The unrounded chart position of a temperature, 410 − 4 · T in chart units.
double chartY(long double celsius);

/// Called before every curve sample (801 times per curve). Returning true stops the drawing at
/// once: the plotter draws nothing more and returns false.
using YieldHook = std::function<bool()>;

/// Values the plotter reads and writes across redraws.
struct PlotState {
    double SampleTime = 0;       ///< time of the current sample, min, accumulated by adding 0.05
    double MixTimeBlackTemp = 0; ///< black coffee at the sample of the mixing time, °C
    double MixtureExcess = 0;    ///< mixture minus room temperature at the mixing sample, °C
    model::Readouts Readouts;    ///< each curve's value at its last drawn sample, °C
};

/// What a plot did, for tests and diagnostics.
struct PlotTrace {
    int captureSample = -1;    ///< sample of the black curve that set MixTimeBlackTemp
    int firstMixedSample = -1; ///< first sample of the cool-first curve after mixing; -1: none
    int samplesPerCurve = 0;   ///< samples drawn by the last curve that finished
};

/// The three curves, in drawing order.
enum class Curve {
    Black,     ///< black coffee left to cool (silver)
    MixFirst,  ///< milk poured in at minute 0, then cooled (red)
    CoolFirst, ///< cooled until the mixing time, then milk poured in (blue)
};

/// Receives the pen moves of the curve sampler: one start point per curve, then the end point of
/// one line per sample (each line runs from the previous point to the new one). Every point comes
/// twice: as the pixel of the 100 % chart (PlotX, PlotY) and as the unrounded chart position
/// (chartX, chartY) of the same time and temperature, for drawing at other scales.
class CurveSink {
public:
    virtual ~CurveSink() = default;
    /// The pen moves to start (exactly: position) without drawing; a new curve begins.
    virtual void moveTo(Curve curve, QPoint start, QPointF position) = 0;
    /// Sample number sample (0 … 800) of curve with the temperature stored for it, °C; the pen
    /// draws a line to end (exactly: position).
    virtual void lineTo(Curve curve, int sample, QPoint end, QPointF position, double celsius) = 0;
};

/// The colour a curve is drawn in: silver, red or blue.
QColor curveColour(Curve curve);

/// The line pattern of curve where the curves are told apart by more than their colours, in pen
/// widths from the curve's start: the lengths of dash, gap, dash, gap … over and over, each dash
/// with flat ends. The black coffee's is empty (a solid line), the mixed-first curve is dashed
/// (4 on, 2 off), the cooled-first curve dotted (1 on, 2 off).
std::span<const double> curvePattern(Curve curve);

/// How boldly the chart is drawn. The default is the window's everyday chart; a projected chart
/// (presentation mode) gets wider pens, a darker grey for the black coffee and a darker grid, on
/// the same pixel mapping.
struct ChartStyle {
    QColor blackCurve{192, 192, 192}; ///< silver
    QColor grid{225, 225, 225};
    double curveWidth = 2;       ///< chart units
    double readingLineWidth = 1; ///< chart units
    /// Each curve drawn in its line pattern (curvePattern) as well as in its colour, so that the
    /// curves can be told apart on a black-and-white copy or a washed-out projector. Off for the
    /// window's chart.
    bool patterned = false;
    bool operator==(const ChartStyle&) const = default;
    /// The colour of curve in this style.
    QColor colour(Curve curve) const;
    /// The line pattern of curve in this style in chart units (curvePattern times the pen
    /// width); empty for a solid line and whenever the style is not patterned.
    std::vector<double> dashes(Curve curve) const;
};

/// The style of a chart projected on a screen of screenRows pixel rows, drawn pixelsPerUnit
/// device pixels per chart unit: curves 3 pixels wide at 768 rows and wider in proportion on
/// taller screens (never narrower than the default), a reading line half as wide, the black
/// coffee in a grey of 4.5 : 1 against the white field and a grid of about 1.9 : 1, the curves
/// patterned.
ChartStyle presentationStyle(int screenRows, double pixelsPerUnit);

/// Draws the pen moves in chart units onto a painter of any device and transform: each curve
/// one antialiased polyline through the unrounded positions, in the curve's colour with a pen
/// two units wide, square caps (the 100 % lines' square ends, scaled) and mitred joins,
/// bevelled where a mitre would reach further than the pen width (as SVG and PDF draw them). On
/// vector devices each curve is one stroked polyline. On a raster the same area is filled from
/// its outline (strokeOutline()) in pieces of a few dozen samples, each clipped to its own strip
/// of pixel columns, which gives every pixel the coverage of one fill and takes a fraction of
/// the time Qt's stroker needs. A patterned style's dashed curves are cut into their dashes along
/// the curve's length (in chart units, from its start), each dash filled from its own outline with
/// flat ends; on vector devices the pen carries the pattern. A curve is drawn when the next one
/// starts and at finish(), so a stopped sampler leaves exactly the lines of the samples taken
/// before the stop. On a raster, painted (when given) gets the pixels each filled piece covered.
class CurvePainter final : public CurveSink {
public:
    explicit CurvePainter(QPainter& painter, const ChartStyle& style = {},
                          PaintedArea* painted = nullptr);
    ~CurvePainter() override;
    CurvePainter(const CurvePainter&) = delete;
    CurvePainter& operator=(const CurvePainter&) = delete;

    void moveTo(Curve curve, QPoint start, QPointF position) override;
    void lineTo(Curve curve, int sample, QPoint end, QPointF position, double celsius) override;
    /// Draws what is collected of the current curve; called by the destructor too.
    void finish();

private:
    void fillOnRaster();
    void fillPiece(const QPointF* points, std::size_t count, double halfWidth, const QRect& strip,
                   bool flatEnds = false);
    /// Fills the dashes of points (unit device pixels per chart unit) that reach into within
    /// (all of them when within is null).
    void fillDashes(const std::vector<QPointF>& points, double unit, const QRect& within);

    QPainter& m_painter;
    ChartStyle m_style;
    PaintedArea* m_painted;
    Curve m_curve = Curve::Black;
    std::vector<QPointF> m_points;
    // Scratch space of fillOnRaster(), kept between curves.
    std::vector<QPointF> m_device;
    std::vector<double> m_farRight;
    std::vector<QPointF> m_outline;
    std::vector<QPointF> m_scratch;
    std::vector<QPointF> m_dash;
};

/// Samples the three curves in drawing order without drawing anything itself: the one law and
/// sampler behind plotDiagram. Updates state and trace exactly as plotDiagram does, calls yield
/// before every sample and hands every pen move to sink (none when sink is null). Returns true
/// when all three curves were sampled, false when the yield hook asked to stop.
bool sampleCurves(const model::CoolingParameters& p, PlotState& state, const YieldHook& yield = {},
                  CurveSink* sink = nullptr, PlotTrace* trace = nullptr);

/// Draws, in this order, the grey reading line, the silver black-coffee curve, the red
/// mix-first curve and the blue cool-first curve onto raster (not cleared first). Returns true
/// when everything was drawn, false when the yield hook asked to stop; a stopped plot leaves
/// exactly the lines of the samples taken before the stop on the raster.
///
/// The raster's width sets the scale s = width / 840; it is drawn in physical pixels whatever
/// device pixel ratio it carries. At s = 1 (840 × 440) the lines are aliased and rounded to the
/// pixel mapping, a 1-pixel reading line and 2-pixel curves. At any other s (a raster of
/// qRound(840 · s) × qRound(440 · s), as chartBackground(s) makes) the chart is the same
/// chart scaled: the reading line fills the columns qRound(x · s) … qRound((x + 1) · s) − 1 for
/// x = PlotX(ReadTime) (at s = 2 the columns 2x and 2x + 1), and the curves are drawn by
/// CurvePainter through the unrounded positions, 2 · s pixels wide and antialiased. A null
/// raster gets nothing drawn; state and trace are updated all the same.
bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield = {}, PlotTrace* trace = nullptr);

/// The pixel columns of raster (at its scale, width / 840) that the reading line at minutes
/// covers in style, with one more column on either side, over the raster's full height.
QRect readingLineColumns(const QImage& raster, long double minutes, const ChartStyle& style);

/// Redraws only the columns of raster: copies background's pixels there and draws the reading
/// line and the curves clipped to them, so that those columns end up as a plotDiagram in style
/// onto background would leave them and every other pixel stays as it was. For a change of the
/// reading time alone, when the raster holds the finished chart of the same parameters
/// otherwise. background must have the raster's size. State is updated as by plotDiagram;
/// painted (when given) gets the columns.
bool plotDiagramColumns(QImage& raster, const QImage& background, const QRegion& columns,
                        const model::CoolingParameters& p, PlotState& state,
                        const ChartStyle& style, const YieldHook& yield = {},
                        PaintedArea* painted = nullptr);

/// plotDiagram in style: the default style draws exactly as plotDiagram; any other is drawn
/// through paintPlot on the scaled painter at every scale, 100 % included. painted (when given)
/// gets the pixels the reading line and the curves covered; the aliased 100 % chart is not
/// recorded and marks it everywhere.
bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const ChartStyle& style, const YieldHook& yield = {}, PlotTrace* trace = nullptr,
                 PaintedArea* painted = nullptr);

/// Draws the reading line and the three curves in chart units onto any painter, on its current
/// transform: the reading line as the filled rectangle [x, x + 1) × [10, 431) in grey, then the
/// curves through CurvePainter. The drawing plotDiagram does at scales other than 1, and the
/// curves of paintChart(). Returns false when the yield hook asked to stop.
bool paintPlot(QPainter& painter, const model::CoolingParameters& p, PlotState& state,
               const YieldHook& yield = {}, PlotTrace* trace = nullptr);

/// paintPlot in style: the reading line readingLineWidth units wide, centred on its column
/// (the default's [x, x + 1)), the curves curveWidth units wide in the style's colours.
bool paintPlot(QPainter& painter, const model::CoolingParameters& p, PlotState& state,
               const ChartStyle& style, const YieldHook& yield = {}, PlotTrace* trace = nullptr);

} // namespace diagram
