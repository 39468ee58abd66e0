// Times the window while "An Messwerte anpassen" fits a logger's series of 1,000,000 points: the
// cooling coefficient's slider dragged through the real window during the fit, each step a
// setValue (the slider's handler redraws the chart and the boxes) followed by a round of the
// event loop, as bench_play times it. Reports the median, 99th percentile and worst step (the
// target is a worst step below 50 ms), the longest time the event loop went without a turn, and
// how long the fit took. For comparison: the same steps without a fit, the fit run on the
// window's thread as it used to be (the window answers nothing for that long), and how soon a
// cancel ends a fit. Last, one evaluation of the law at the million times, as the fit's
// residuals need it at every step: in the model's extended precision and in double, with the
// largest relative difference between the two.
#include "ui/Unit1.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"

#include "model/cooling.h"
#include "model/measured/coolingfit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Points = 1'000'000;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// A logger's series: one reading every 2.4 ms over 40 minutes, the law (k 0.09, 90 °C, 22 °C)
/// plus fixed noise.
QString loggerTable() {
    std::string text = "Zeit (min),Becher\n";
    text.reserve(std::size_t(Points) * 20);
    std::uint32_t state = 1;
    char line[64];
    for (int i = 0; i < Points; ++i) {
        state = state * 1664525u + 1013904223u;
        const double minutes = 40.0 * i / Points;
        const double celsius = double(model::coolingLaw(22, 90, 0.09, minutes)) +
                               0.05 * ((state >> 8) / double(1u << 24) - 0.5);
        const int length = std::snprintf(line, sizeof line, "%.5f,%.3f\n", minutes, celsius);
        text.append(line, std::size_t(length));
    }
    return QString::fromStdString(text);
}

/// Handles pending events until done() holds, at most a few thousand rounds.
template <typename Done> bool processUntil(Done done) {
    for (int round = 0; round < 5000 && !done(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

/// A shown window with the logger's series loaded, its reports swallowed.
std::unique_ptr<TForm1> loadedWindow(benchmark::State& bench) {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!processUntil([&] { return form->isActivated(); })) {
        bench.SkipWithError("the window did not show");
        return nullptr;
    }
    ui::measured::MeasuredCommands& commands = *form->measuredCommands();
    commands.setErrorReport([&bench](const QString&, const QString& text) {
        bench.SkipWithError(text.toStdString().c_str());
    });
    commands.setResultReport([](const QString&, const QString&) {});
    if (!commands.loadText(loggerTable(), QStringLiteral("Logger"))) {
        bench.SkipWithError("the series did not load");
        return nullptr;
    }
    QCoreApplication::processEvents();
    return form;
}

/// The slider of the cooling coefficient one step further, to and fro over 400 steps.
struct Drag {
    QScrollBar* slider;
    int step = 0;

    void next() {
        const int span = slider->maximum() - slider->minimum();
        const int phase = step++ % 800;
        const int position = phase < 400 ? phase : 800 - phase;
        slider->setValue(slider->minimum() + span * position / 400);
    }
};

void report(benchmark::State& bench, std::vector<double> steps, double longestGap) {
    if (steps.empty()) {
        bench.SkipWithError("no step was timed");
        return;
    }
    std::sort(steps.begin(), steps.end());
    bench.counters["median_ms"] = steps[steps.size() / 2];
    bench.counters["p99_ms"] = steps[steps.size() * 99 / 100];
    bench.counters["worst_ms"] = steps.back();
    bench.counters["over_50ms"] =
        static_cast<double>(steps.end() - std::upper_bound(steps.begin(), steps.end(), 50.0));
    bench.counters["steps"] = static_cast<double>(steps.size());
    bench.counters["longest_gap_ms"] = longestGap;
}

/// Slider steps while the fit of 1,000,000 points runs: a timer of 0 ms makes one step at each
/// turn of the event loop that fit() waits in.
void BM_SliderStepsDuringFit1M(benchmark::State& bench) {
    const auto form = loadedWindow(bench);
    if (!form)
        return;
    ui::measured::MeasuredCommands& commands = *form->measuredCommands();
    Drag drag{form->koeff};
    std::vector<double> steps;
    double longestGap = 0;
    double fitSeconds = 0;
    for (auto _ : bench) {
        Clock::time_point lastTurn{};
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
            if (!commands.isFitting())
                return;
            const auto start = Clock::now();
            if (lastTurn != Clock::time_point{})
                longestGap = std::max(longestGap, milliseconds(start - lastTurn));
            drag.next();
            QCoreApplication::processEvents();
            lastTurn = Clock::now();
            steps.push_back(milliseconds(lastTurn - start));
        });
        ticker.start();
        const auto started = Clock::now();
        if (!commands.fit())
            bench.SkipWithError("the fit failed");
        fitSeconds += std::chrono::duration<double>(Clock::now() - started).count();
        ticker.stop();
    }
    report(bench, std::move(steps), longestGap);
    bench.counters["fit_s"] = fitSeconds / static_cast<double>(bench.iterations());
}
BENCHMARK(BM_SliderStepsDuringFit1M)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The same steps without a fit, for comparison.
void BM_SliderStepsWithoutFit(benchmark::State& bench) {
    const auto form = loadedWindow(bench);
    if (!form)
        return;
    Drag drag{form->koeff};
    std::vector<double> steps;
    for (auto _ : bench) {
        for (int i = 0; i < 800; ++i) {
            const auto start = Clock::now();
            drag.next();
            QCoreApplication::processEvents();
            steps.push_back(milliseconds(Clock::now() - start));
        }
    }
    report(bench, std::move(steps), 0);
}
BENCHMARK(BM_SliderStepsWithoutFit)->Unit(benchmark::kMillisecond)->Iterations(2);

/// The fit on the window's thread, as "An Messwerte anpassen" ran it before: for this long the
/// window handled no event at all.
void BM_FitOnTheWindowsThread1M(benchmark::State& bench) {
    const auto form = loadedWindow(bench);
    if (!form)
        return;
    const model::measured::Series* series = form->measuredData().seriesOf(0);
    for (auto _ : bench) {
        const auto fit = model::measured::fitCooling(*series);
        if (!fit.ok())
            bench.SkipWithError(fit.error.c_str());
        benchmark::DoNotOptimize(fit.coolingCoeff);
    }
}
BENCHMARK(BM_FitOnTheWindowsThread1M)->Unit(benchmark::kMillisecond)->Iterations(2);

/// A fit of 1,000,000 points cancelled after a second: the time from the cancel to fit()'s
/// return.
void BM_CancelAFit1M(benchmark::State& bench) {
    const auto form = loadedWindow(bench);
    if (!form)
        return;
    ui::measured::MeasuredCommands& commands = *form->measuredCommands();
    std::vector<double> latencies;
    for (auto _ : bench) {
        Clock::time_point cancelled{};
        QTimer::singleShot(1000, form.get(), [&] {
            cancelled = Clock::now();
            commands.cancelFit();
        });
        if (commands.fit() || cancelled == Clock::time_point{})
            bench.SkipWithError("the fit was not cancelled");
        latencies.push_back(milliseconds(Clock::now() - cancelled));
    }
    std::sort(latencies.begin(), latencies.end());
    bench.counters["cancel_median_ms"] = latencies[latencies.size() / 2];
    bench.counters["cancel_worst_ms"] = latencies.back();
}
BENCHMARK(BM_CancelAFit1M)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The times and temperatures of the logger's series, as the fit sees them.
struct LoggerPoints {
    std::vector<double> minutes;
    std::vector<double> celsius;
    LoggerPoints() {
        std::uint32_t state = 1;
        for (int i = 0; i < Points; ++i) {
            state = state * 1664525u + 1013904223u;
            minutes.push_back(40.0 * i / Points);
            celsius.push_back(double(model::coolingLaw(22, 90, 0.09, minutes.back())) +
                              0.05 * ((state >> 8) / double(1u << 24) - 0.5));
        }
    }
};

/// The residuals with the model's law in extended precision (the x87's 64-bit mantissa), each
/// stored as double.
void BM_ResidualsLongDouble1M(benchmark::State& bench) {
    const LoggerPoints points;
    std::vector<double> residuals(points.minutes.size());
    for (auto _ : bench) {
        for (std::size_t i = 0; i < residuals.size(); ++i)
            residuals[i] =
                static_cast<double>(model::coolingLaw(21.9, 90.1, 0.0901, points.minutes[i])) -
                points.celsius[i];
        benchmark::DoNotOptimize(residuals.data());
    }
}
BENCHMARK(BM_ResidualsLongDouble1M)->Unit(benchmark::kMillisecond);

/// The same in double, as the fit computes them; the largest difference of a law's value from
/// the extended-precision one, relative to that value.
void BM_ResidualsDouble1M(benchmark::State& bench) {
    const LoggerPoints points;
    std::vector<double> residuals(points.minutes.size());
    const double room = 21.9;
    const double excess = 90.1 - room;
    for (auto _ : bench) {
        for (std::size_t i = 0; i < residuals.size(); ++i)
            residuals[i] =
                room + std::exp(-0.0901 * points.minutes[i]) * excess - points.celsius[i];
        benchmark::DoNotOptimize(residuals.data());
    }
    double largest = 0;
    for (std::size_t i = 0; i < residuals.size(); ++i) {
        const auto extended = model::coolingLaw(21.9, 90.1, 0.0901, points.minutes[i]);
        const double law = residuals[i] + points.celsius[i];
        largest = std::max(largest, double(std::fabs((law - extended) / extended)));
    }
    bench.counters["max_relative_difference"] = largest;
}
BENCHMARK(BM_ResidualsDouble1M)->Unit(benchmark::kMillisecond);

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
