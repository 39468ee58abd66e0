// Times one redraw of the chart in presentation mode on a 1920 × 1080 screen, on a 3840 × 2160
// board at a scale factor of 2 (the layout of 1920 × 1080, the raster twice as wide and high in
// device pixels), and for comparison on the 16 : 10 screens 1920 × 1200 and 1280 × 800, where
// the chart takes 90 % of the width: the raster as large as the presentation layout makes the
// chart there, in the bolder chart style, the earlier chart's pixels put back from the
// background as the window does.
#include "diagram/background.h"
#include "diagram/paintedarea.h"
#include "diagram/plotter.h"
#include "model/cooling.h"
#include "ui/view/presentationlayout.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

/// screen in logical pixels, ratio the device pixels per logical one.
void redraw(benchmark::State& bench, QSize screen, qreal ratio = 1.0) {
    const ui::view::presentation::Layout layout = ui::view::presentation::layoutFor(screen);
    const QSize size =
        (QSizeF(layout.geometry.value(QStringLiteral("PaintBox1")).size()) * ratio).toSize();
    const diagram::ChartStyle style =
        diagram::presentationStyle(screen.height(), layout.chartScale);
    QImage background = diagram::chartBackground(size.width() / qreal(diagram::ChartWidth), style);
    background.setDevicePixelRatio(ratio);
    const model::CoolingParameters p = model::parametersFromPositions(model::SliderPositions{});
    QImage raster(size, QImage::Format_RGB32);
    raster.setDevicePixelRatio(ratio);
    diagram::PlotState plot;
    diagram::PaintedArea painted;
    for (auto _ : bench) {
        diagram::restoreBackground(raster, background, painted);
        const bool done = diagram::plotDiagram(raster, p, plot, style, {}, nullptr, &painted);
        benchmark::DoNotOptimize(done);
        benchmark::ClobberMemory();
    }
    bench.counters["width"] = size.width();
}

void BM_PresentationRedraw1080(benchmark::State& bench) {
    redraw(bench, QSize(1920, 1080));
}
BENCHMARK(BM_PresentationRedraw1080)->Unit(benchmark::kMicrosecond);

void BM_PresentationRedraw2160AtScale2(benchmark::State& bench) {
    redraw(bench, QSize(1920, 1080), 2.0);
}
BENCHMARK(BM_PresentationRedraw2160AtScale2)->Unit(benchmark::kMicrosecond);

void BM_PresentationRedraw1200(benchmark::State& bench) {
    redraw(bench, QSize(1920, 1200));
}
BENCHMARK(BM_PresentationRedraw1200)->Unit(benchmark::kMicrosecond);

void BM_PresentationRedraw800(benchmark::State& bench) {
    redraw(bench, QSize(1280, 800));
}
BENCHMARK(BM_PresentationRedraw800)->Unit(benchmark::kMicrosecond);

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
