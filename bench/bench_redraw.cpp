// Times one redraw of the chart and its parts, without any event handling.
#include "diagram/background.h"
#include "diagram/chart.h"
#include "diagram/plotter.h"
#include "model/cooling.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

const model::CoolingParameters StartParameters =
    model::parametersFromPositions(model::SliderPositions{});

const QImage& background() {
    static const QImage picture = diagram::chartBackground();
    return picture;
}

/// The background at 200 %, 1680 × 880 physical pixels.
const QImage& background200() {
    static const QImage picture = diagram::chartBackground(2.0);
    return picture;
}

/// Background copy, reading line and the three curves, as one redraw does them.
void BM_FullRedraw(benchmark::State& bench) {
    QImage raster(diagram::ChartWidth, diagram::ChartHeight, QImage::Format_RGB32);
    diagram::PlotState plot;
    for (auto _ : bench) {
        diagram::restoreBackground(raster, background());
        const bool done = diagram::plotDiagram(raster, StartParameters, plot);
        benchmark::DoNotOptimize(done);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

/// The same redraw at 200 %: four times the pixels, antialiased curves.
void BM_FullRedraw200(benchmark::State& bench) {
    QImage raster(2 * diagram::ChartWidth, 2 * diagram::ChartHeight, QImage::Format_RGB32);
    diagram::PlotState plot;
    for (auto _ : bench) {
        diagram::restoreBackground(raster, background200());
        const bool done = diagram::plotDiagram(raster, StartParameters, plot);
        benchmark::DoNotOptimize(done);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw200)->Unit(benchmark::kMicrosecond);

/// The same redraw with a yield hook that only looks at a timer, as the window's hook does
/// while the redraw is still inside its time slice.
void BM_FullRedrawTimerHook(benchmark::State& bench) {
    QImage raster(diagram::ChartWidth, diagram::ChartHeight, QImage::Format_RGB32);
    diagram::PlotState plot;
    QElapsedTimer timer;
    const diagram::YieldHook hook = [&timer] { return timer.nsecsElapsed() < 0; };
    for (auto _ : bench) {
        timer.start();
        diagram::restoreBackground(raster, background());
        const bool done = diagram::plotDiagram(raster, StartParameters, plot, hook);
        benchmark::DoNotOptimize(done);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedrawTimerHook)->Unit(benchmark::kMicrosecond);

/// The 2403 samples of the three curves without drawing.
void BM_CurveComputation(benchmark::State& bench) {
    diagram::PlotState plot;
    for (auto _ : bench) {
        const bool done = diagram::sampleCurves(StartParameters, plot);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(plot);
    }
}
BENCHMARK(BM_CurveComputation)->Unit(benchmark::kMicrosecond);

/// The background copy alone.
void BM_RestoreBackground(benchmark::State& bench) {
    QImage raster(diagram::ChartWidth, diagram::ChartHeight, QImage::Format_RGB32);
    for (auto _ : bench) {
        diagram::restoreBackground(raster, background());
        benchmark::DoNotOptimize(raster.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RestoreBackground)->Unit(benchmark::kMicrosecond);

/// The background copy alone at 200 %.
void BM_RestoreBackground200(benchmark::State& bench) {
    QImage raster(2 * diagram::ChartWidth, 2 * diagram::ChartHeight, QImage::Format_RGB32);
    for (auto _ : bench) {
        diagram::restoreBackground(raster, background200());
        benchmark::DoNotOptimize(raster.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RestoreBackground200)->Unit(benchmark::kMicrosecond);

/// The whole chart drawn afresh at 200 %, background included: the image a copy to the
/// clipboard takes.
void BM_RenderChart200(benchmark::State& bench) {
    for (auto _ : bench) {
        const QImage image = diagram::renderChart(StartParameters, 2.0);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderChart200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
