// Times a live recording growing on the chart: a series of 7,200 points (two hours at one reading
// a second, so that everything after minute 40 lies outside the chart and is only counted in the
// legend), then one reading more per step, each step handed to the window as the recording hands
// it (MeasuredData::setRecorded of all series) and followed by a round of the event loop, which
// repaints the chart area, as bench_play times a slider step. Runs on a 1920 × 1080 screen at
// 100 % and in presentation mode and reports the median, the 99th percentile and the worst step
// (the targets are under 2 ms a step at 100 % and under 5 ms in presentation mode), and how many
// steps were over the target. For comparison, the same steps with readings inside the chart
// (the first 40 minutes, a new marker nearly every step).
#include "ui/Unit1.h"
#include "ui/measured/measureddata.h"

#include "model/cooling.h"
#include "model/measured/measurements.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

/// Readings a second, two hours long.
constexpr int GrownPoints = 7200;
/// Steps timed per iteration.
constexpr int Steps = 200;

/// Handles pending events until done() holds, at most a few thousand rounds.
template <typename Done> bool processUntil(Done done) {
    for (int round = 0; round < 5000 && !done(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

/// The reading of second i: the law (k 0.05, 90 °C, 22 °C) with a little fixed ripple.
void addReading(model::measured::Series& series, int i) {
    const double minutes = i / 60.0;
    series.minutes.push_back(minutes);
    series.celsius.push_back(double(model::coolingLaw(22, 90, 0.05, minutes)) +
                             0.2 * std::sin(0.37 * i));
}

/// Records readings onto a shown window and times each further reading from setRecorded until
/// the chart area has repainted. first: readings already recorded when the timing starts.
void recordingSteps(benchmark::State& bench, bool presentation, int first, double target) {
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

    const QString source = QStringLiteral("/dev/ttyACM0");
    std::vector<model::measured::Series> series(1);
    series[0].name = "Temperatur";
    std::vector<double> steps;   // milliseconds: setRecorded, the drawing and the repaint
    std::vector<double> setting; // milliseconds: setRecorded and the drawing alone
    for (auto _ : bench) {
        bench.PauseTiming();
        series[0].minutes.clear();
        series[0].celsius.clear();
        for (int i = 0; i < first; ++i)
            addReading(series[0], i);
        ui::measured::MeasuredData& data = form.measuredData();
        data.setRecorded(series, source, true);
        QCoreApplication::processEvents();
        bench.ResumeTiming();
        for (int step = 0; step < Steps; ++step) {
            addReading(series[0], first + step);
            const auto start = std::chrono::steady_clock::now();
            data.setRecorded(series, source, false);
            const auto set = std::chrono::steady_clock::now();
            QCoreApplication::processEvents();
            const auto painted = std::chrono::steady_clock::now();
            steps.push_back(std::chrono::duration<double, std::milli>(painted - start).count());
            setting.push_back(std::chrono::duration<double, std::milli>(set - start).count());
        }
    }
    if (steps.empty())
        return;
    std::sort(steps.begin(), steps.end());
    std::sort(setting.begin(), setting.end());
    bench.counters["median_ms"] = steps[steps.size() / 2];
    bench.counters["p99_ms"] = steps[steps.size() * 99 / 100];
    bench.counters["worst_ms"] = steps.back();
    bench.counters["over_target"] =
        double(steps.end() - std::upper_bound(steps.begin(), steps.end(), target));
    bench.counters["steps"] = double(steps.size());
    bench.counters["set_median_ms"] = setting[setting.size() / 2];
    bench.counters["chart_width"] = form.PaintBox1->width();
}

void BM_Recording7200At100(benchmark::State& bench) {
    recordingSteps(bench, false, GrownPoints, 2.0);
}
BENCHMARK(BM_Recording7200At100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Recording7200Presentation1080(benchmark::State& bench) {
    recordingSteps(bench, true, GrownPoints, 5.0);
}
BENCHMARK(BM_Recording7200Presentation1080)->Unit(benchmark::kMillisecond)->Iterations(5);

// For comparison: the first minutes of a recording, a new marker with nearly every reading.
void BM_RecordingFirstMinutesAt100(benchmark::State& bench) {
    recordingSteps(bench, false, 600, 2.0);
}
BENCHMARK(BM_RecordingFirstMinutesAt100)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RecordingFirstMinutesPresentation1080(benchmark::State& bench) {
    recordingSteps(bench, true, 600, 5.0);
}
BENCHMARK(BM_RecordingFirstMinutesPresentation1080)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform with one 1920 × 1080 screen, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BRAUNTRUNK_SCREEN_1080);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
