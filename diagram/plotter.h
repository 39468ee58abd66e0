// The curve plotter: pixel mapping and the drawing of the reading line and the three curves
// onto the 840 × 440 chart raster.
#pragma once

#include "model/cooling.h"

#include <QImage>
#include <QPoint>

#include <functional>

namespace diagram {

inline constexpr int ChartWidth = 840;
inline constexpr int ChartHeight = 440;

/// x = 40 + round(20 · t) for t in minutes; the product is formed in floating point and rounded
/// half to even.
int PlotX(long double minutes);

/// y = 410 − round(4 · T) for T in °C, y growing downwards; rounded half to even.
int PlotY(long double celsius);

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
/// one line per sample (each line runs from the previous point to the new one).
class CurveSink {
public:
    virtual ~CurveSink() = default;
    /// The pen moves to start without drawing; a new curve begins.
    virtual void moveTo(Curve curve, QPoint start) = 0;
    /// Sample number sample (0 … 800) of curve with the temperature stored for it, °C; the pen
    /// draws a line to end.
    virtual void lineTo(Curve curve, int sample, QPoint end, double celsius) = 0;
};

/// Samples the three curves in drawing order without drawing anything itself: the one law and
/// sampler behind plotDiagram. Updates state and trace exactly as plotDiagram does, calls yield
/// before every sample and hands every pen move to sink (none when sink is null). Returns true
/// when all three curves were sampled, false when the yield hook asked to stop.
bool sampleCurves(const model::CoolingParameters& p, PlotState& state, const YieldHook& yield = {},
                  CurveSink* sink = nullptr, PlotTrace* trace = nullptr);

/// Draws, in this order, the grey reading line, the silver black-coffee curve, the red
/// mix-first curve and the blue cool-first curve onto raster (840 × 440, not cleared first).
/// Returns true when everything was drawn, false when the yield hook asked to stop; a stopped
/// plot leaves exactly the lines of the samples taken before the stop on the raster.
bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield = {}, PlotTrace* trace = nullptr);

} // namespace diagram
