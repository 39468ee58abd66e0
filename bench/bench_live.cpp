// What the live measurement costs per reading: a device's lines through the parser, and one more
// reading recorded after two hours at one reading a second (7,200 points; each iteration adds one
// more, the counter says how many there were at the end), with the
// CSV text of such a recording, and one fit of such a recording as "Anpassung mitführen" runs it
// every few seconds (the default span, as "An Messwerte anpassen" fits). The chart's drawing is
// measured elsewhere.
#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "model/valuetable.h"
#include "sources/live/lineparser.h"
#include "sources/live/recording.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string deviceLines(int count) {
    std::string text = "Zeit (s);Kaffee (°C);Raum (°C)\r\n";
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + ";" + std::to_string(80 - i / 200) + ",25;21,5\r\n";
    return text;
}

void BM_ParseLines(benchmark::State& state) {
    const std::string text = deviceLines(10000);
    std::size_t readings = 0;
    for (auto _ : state) {
        sources::live::LineParser parser;
        // In pieces of 64 bytes, as a port delivers them.
        for (std::size_t i = 0; i < text.size(); i += 64)
            readings += parser.feed(std::string_view(text).substr(i, 64)).readings.size();
        benchmark::DoNotOptimize(readings);
    }
    state.counters["lines/s"] = benchmark::Counter(
        10000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseLines)->Unit(benchmark::kMillisecond);

sources::live::Reading reading(double minutes, double celsius) {
    sources::live::Reading r;
    r.deviceMinutes = minutes;
    r.celsius = {celsius};
    return r;
}

void BM_AddOneReadingAfter7200(benchmark::State& state) {
    sources::live::Recording recording;
    recording.start();
    QList<sources::live::Reading> all;
    for (int i = 0; i < 7200; ++i)
        all.append(reading(i / 60.0, 80.0 - i * 0.005));
    recording.addReadings(all);
    double minutes = 120.0;
    for (auto _ : state) {
        minutes += 1.0 / 60.0;
        recording.addReadings({reading(minutes, 40.0)});
    }
    state.counters["points"] = static_cast<double>(recording.series()[0].minutes.size());
}
BENCHMARK(BM_AddOneReadingAfter7200)->Unit(benchmark::kMicrosecond);

void BM_CsvOf7200(benchmark::State& state) {
    sources::live::Recording recording;
    recording.start();
    QList<sources::live::Reading> all;
    for (int i = 0; i < 7200; ++i)
        all.append(reading(i / 60.0, 80.0 - i * 0.005));
    recording.addReadings(all);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            sources::live::recordingCsv(recording, model::SemicolonDecimalComma));
}
BENCHMARK(BM_CsvOf7200)->Unit(benchmark::kMillisecond);

void BM_FitAlong7200(benchmark::State& state) {
    // Two hours at one reading a second: the law (k 0.05, 85 °C, 21 °C) with a fixed noise of
    // a tenth of a degree, as a probe rounds.
    std::vector<double> minutes;
    std::vector<double> celsius;
    std::uint32_t noise = 1;
    for (int i = 0; i < 7200; ++i) {
        noise = noise * 1664525u + 1013904223u;
        minutes.push_back(i / 60.0);
        celsius.push_back(double(model::coolingLaw(21, 85, 0.05, i / 60.0)) +
                          0.1 * ((noise >> 8) / double(1u << 24) - 0.5));
    }
    model::measured::FitOptions options;
    options.span = model::measured::defaultFitSpan(minutes, celsius);
    model::measured::CoolingFit fit;
    for (auto _ : state) {
        fit = model::measured::fitCooling(minutes, celsius, options);
        benchmark::ClobberMemory();
    }
    state.counters["k"] = fit.coolingCoeff;
}
BENCHMARK(BM_FitAlong7200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
