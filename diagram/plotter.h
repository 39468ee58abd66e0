// The curve plotter: pixel mapping and the drawing of the reading line and the three curves
// onto the 840 × 440 chart raster.
#pragma once

#include "cooling.h"

#include <QImage>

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

/// Draws, in this order, the grey reading line, the silver black-coffee curve, the red
/// mix-first curve and the blue cool-first curve onto raster (840 × 440, not cleared first).
/// Returns true when everything was drawn, false when the yield hook asked to stop.
bool plotDiagram(QImage& raster, const model::CoolingParameters& p, PlotState& state,
                 const YieldHook& yield = {}, PlotTrace* trace = nullptr);

} // namespace diagram
