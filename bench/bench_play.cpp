// Times the steps of "Ablesezeit abspielen": the reading-time slider moved through all 400
// positions, each step a ScrollBar1->setValue (the slider's handler redraws the chart, the boxes
// and the chart's description) followed by the event loop's repaint of the window. Runs on a
// 1920 × 1080 screen at 100 % and in presentation mode, and reports the median and the worst
// step (a step has 25 ms; the target is a worst step below 8 ms), with the 99th percentile and
// the number of steps over 8 ms, which tell a slow step from a machine that was busy elsewhere.
// For comparison it also drags the cooling coefficient's slider in presentation mode, each step
// a full redraw.
#include "ui/Unit1.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

/// Handles pending events until done() holds, at most a few thousand rounds.
template <typename Done> bool processUntil(Done done) {
    for (int round = 0; round < 5000 && !done(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

/// Moves slider through 400 positions from its minimum to its maximum, one setValue and one
/// round of the event loop a step, and reports the step times.
void sliderSteps(benchmark::State& bench, bool presentation, QScrollBar* Ui::TForm1::*slider) {
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!processUntil([&] { return form.isActivated(); })) {
        bench.SkipWithError("the window did not show");
        return;
    }
    if (presentation) {
        form.setPresentation(true);
        processUntil([&] { return form.isFullScreen(); });
    }
    QCoreApplication::processEvents();

    std::vector<double> steps;   // milliseconds: the redraw and the repaint
    std::vector<double> redraws; // milliseconds: the redraw alone
    steps.reserve(400 * 64);
    redraws.reserve(400 * 64);
    QScrollBar* const moved = form.*slider;
    const int from = moved->minimum();
    const int span = moved->maximum() - moved->minimum();
    for (auto _ : bench) {
        bench.PauseTiming();
        moved->setValue(from);
        QCoreApplication::processEvents();
        bench.ResumeTiming();
        for (int step = 1; step <= 400; ++step) {
            const auto start = std::chrono::steady_clock::now();
            moved->setValue(from + span * step / 400);
            const auto redrawn = std::chrono::steady_clock::now();
            QCoreApplication::processEvents();
            const auto painted = std::chrono::steady_clock::now();
            steps.push_back(std::chrono::duration<double, std::milli>(painted - start).count());
            redraws.push_back(std::chrono::duration<double, std::milli>(redrawn - start).count());
        }
    }
    if (steps.empty())
        return;
    std::sort(steps.begin(), steps.end());
    std::sort(redraws.begin(), redraws.end());
    bench.counters["median_ms"] = steps[steps.size() / 2];
    bench.counters["p99_ms"] = steps[steps.size() * 99 / 100];
    bench.counters["worst_ms"] = steps.back();
    // Steps over the target, of all that were timed.
    bench.counters["over_8ms"] =
        static_cast<double>(steps.end() - std::upper_bound(steps.begin(), steps.end(), 8.0));
    bench.counters["steps"] = static_cast<double>(steps.size());
    bench.counters["redraw_median_ms"] = redraws[redraws.size() / 2];
    bench.counters["redraw_worst_ms"] = redraws.back();
    bench.counters["chart_width"] = form.PaintBox1->width();
}

void BM_PlaySteps100(benchmark::State& bench) {
    sliderSteps(bench, false, &Ui::TForm1::ScrollBar1);
}
BENCHMARK(BM_PlaySteps100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlayStepsPresentation1080(benchmark::State& bench) {
    sliderSteps(bench, true, &Ui::TForm1::ScrollBar1);
}
BENCHMARK(BM_PlayStepsPresentation1080)->Unit(benchmark::kMillisecond)->Iterations(5);

// For comparison, a model slider dragged: every step a full redraw of the chart.
void BM_CoefficientStepsPresentation1080(benchmark::State& bench) {
    sliderSteps(bench, true, &Ui::TForm1::koeff);
}
BENCHMARK(BM_CoefficientStepsPresentation1080)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform with one 1920 × 1080 screen, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BRAUNTRUNK_SCREEN_1080);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
