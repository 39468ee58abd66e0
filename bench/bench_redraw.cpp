// Times one redraw of the chart and its parts, without any event handling.
#include "diagram/background.h"
#include "diagram/chart.h"
#include "diagram/measuredmarkers.h"
#include "diagram/measuredoverlay.h"
#include "diagram/plotter.h"
#include "model/cooling.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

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

/// A measured series of count points over the whole 40 minutes, cooling from about 90 °C with
/// a little noise: a data logger's dense recording.
struct MeasuredSeries {
    std::vector<double> minutes;
    std::vector<double> celsius;
};

MeasuredSeries measuredSeries(std::size_t count, int curve) {
    MeasuredSeries series;
    series.minutes.reserve(count);
    series.celsius.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = 40.0 * static_cast<double>(i) / static_cast<double>(count - 1);
        series.minutes.push_back(t);
        series.celsius.push_back(22.0 + (68.0 - 8.0 * curve) * std::exp(-0.06 * t) +
                                 0.4 * std::sin(0.37 * static_cast<double>(i)));
    }
    return series;
}

/// Three series of 1,000,000 points each, thinned as loading them does.
const diagram::MeasuredMarkers& millionPointMarkers() {
    static const diagram::MeasuredMarkers markers = [] {
        const MeasuredSeries series[] = {measuredSeries(1'000'000, 0), measuredSeries(1'000'000, 1),
                                         measuredSeries(1'000'000, 2)};
        const diagram::MarkerInput inputs[] = {
            {diagram::Curve::Black, series[0].minutes, series[0].celsius},
            {diagram::Curve::MixFirst, series[1].minutes, series[1].celsius},
            {diagram::Curve::CoolFirst, series[2].minutes, series[2].celsius}};
        return diagram::thinMarkers(inputs);
    }();
    return markers;
}

/// Thinning one series of 1,000,000 points, done once when the data is loaded.
void BM_ThinMarkers(benchmark::State& bench) {
    const MeasuredSeries series = measuredSeries(1'000'000, 0);
    const diagram::MarkerInput input{diagram::Curve::Black, series.minutes, series.celsius};
    for (auto _ : bench) {
        const diagram::MeasuredMarkers markers = diagram::thinMarkers({&input, 1});
        benchmark::DoNotOptimize(markers.series.data());
    }
    bench.SetItemsProcessed(bench.iterations() * static_cast<int64_t>(series.minutes.size()));
}
BENCHMARK(BM_ThinMarkers)->Unit(benchmark::kMillisecond);

/// The markers of three series thinned from 1,000,000 points each (801 markers a series) drawn
/// onto a raster range(0) pixels wide, as every redraw with measurements does: 840 is 100 %,
/// 1920 the scale 1920 / 840 of a full-HD window.
void BM_DrawMarkers(benchmark::State& bench) {
    const double scale = static_cast<double>(bench.range(0)) / diagram::ChartWidth;
    QImage raster = diagram::chartBackground(scale);
    const diagram::MeasuredMarkers& markers = millionPointMarkers();
    std::size_t count = 0;
    for (const auto& series : markers.series) {
        count += series.points.size();
    }
    diagram::drawMarkers(raster, markers); // the marker images, made at the first call
    for (auto _ : bench) {
        diagram::drawMarkers(raster, markers);
        benchmark::DoNotOptimize(raster.constBits());
        benchmark::ClobberMemory();
    }
    bench.counters["markers"] = static_cast<double>(count);
}
BENCHMARK(BM_DrawMarkers)->Arg(840)->Arg(1920)->Unit(benchmark::kMicrosecond);

/// The first draw of a newly loaded set at a scale drawn before: the markers composed afresh
/// from the marker images kept for that scale.
void BM_DrawMarkersNewSet(benchmark::State& bench) {
    const double scale = static_cast<double>(bench.range(0)) / diagram::ChartWidth;
    QImage raster = diagram::chartBackground(scale);
    diagram::MeasuredMarkers markers = millionPointMarkers();
    diagram::drawMarkers(raster, markers);
    for (auto _ : bench) {
        // A set not drawn before: one centre moved by a hair, never back.
        markers.series.front().points.front().rx() += 1e-9;
        diagram::drawMarkers(raster, markers);
        benchmark::DoNotOptimize(raster.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawMarkersNewSet)->Arg(840)->Arg(1920)->Unit(benchmark::kMicrosecond);

/// The same at a scale drawn for the first time (a new zoom step or window size): the marker
/// images are made afresh within the call.
void BM_DrawMarkersNewScale(benchmark::State& bench) {
    const diagram::MeasuredMarkers& markers = millionPointMarkers();
    int width = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        bench.PauseTiming();
        // A width not drawn at lately, so that no marker image of it is kept.
        width = width == bench.range(0) + 15 ? static_cast<int>(bench.range(0)) : width + 1;
        QImage raster(width, qRound(width * 440.0 / 840.0), QImage::Format_RGB32);
        raster.fill(Qt::white);
        bench.ResumeTiming();
        diagram::drawMarkers(raster, markers);
        benchmark::DoNotOptimize(raster.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawMarkersNewScale)->Arg(840)->Arg(1920)->Unit(benchmark::kMicrosecond);

/// What a redraw adds with measurements loaded: the markers of three series of 1,000,000 points
/// and the legend box naming them, as the window draws them after the curves.
void BM_DrawMeasuredOverlay(benchmark::State& bench) {
    const double scale = static_cast<double>(bench.range(0)) / diagram::ChartWidth;
    QImage raster = diagram::chartBackground(scale);
    diagram::MeasuredOverlay overlay;
    overlay.markers = millionPointMarkers();
    overlay.title = QStringLiteral("Messwerte: messung.csv");
    overlay.entries = {
        {diagram::Curve::Black, QStringLiteral("Becher A (Kaffee schwarz)")},
        {diagram::Curve::MixFirst, QStringLiteral("Becher B (sofort gemischt)")},
        {diagram::Curve::CoolFirst, QStringLiteral("Becher C (sp\u00e4ter gemischt)")}};
    overlay.notes = {QStringLiteral("12 Punkte au\u00dferhalb des Diagramms")};
    diagram::drawMeasuredOverlay(raster, overlay);
    for (auto _ : bench) {
        diagram::drawMeasuredOverlay(raster, overlay);
        benchmark::DoNotOptimize(raster.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawMeasuredOverlay)->Arg(840)->Arg(1920)->Unit(benchmark::kMicrosecond);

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
