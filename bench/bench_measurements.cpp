// Times reading measured curves and fitting the cooling law: a logger file of 1,000,000 rows in
// two spellings, 60 MB of a logger's CSV (with elapsed seconds and with date-time stamps), files
// shaped to hurt (a header field of 2 MB, a megabyte of 999 columns that are almost all empty), and
// the fit of a 100-point curve.
#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "model/measured/measurements.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 1'000'000;

/// A logger file: a header, then one row a tenth of a second with three probes, the coffee
/// from the cooling law plus a little fixed noise. decimalComma spells it as German
/// spreadsheets do (';' and decimal comma), else as English ones (',' and decimal point).
std::string loggerFile(bool decimalComma) {
    const char separator = decimalComma ? ';' : ',';
    std::string text = decimalComma ? "Zeit [s];Becher A [\u00b0C];Becher B [\u00b0C];Raum "
                                      "[\u00b0C]\n"
                                    : "Time (s),Cup A (\u00b0C),Cup B (\u00b0C),Room (\u00b0C)\n";
    text.reserve(std::size_t(Rows) * 28);
    std::uint32_t state = 1;
    char line[96];
    for (int i = 0; i < Rows; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = 0.05 * ((state >> 8) / double(1u << 24) - 0.5);
        const double minutes = i / 600.0;
        const double a = double(model::coolingLaw(22, 90, 0.09, minutes)) + noise;
        const double b = double(model::coolingLaw(22, 70, 0.12, minutes)) - noise;
        const int length = std::snprintf(line, sizeof line, "%.1f%c%.3f%c%.3f%c%.2f\n", i / 10.0,
                                         separator, a, separator, b, separator, 22.0 + noise);
        std::string row(line, std::size_t(length));
        if (decimalComma) {
            for (char& c : row)
                if (c == '.')
                    c = ',';
        }
        text += row;
    }
    return text;
}

void readRows(benchmark::State& bench, bool decimalComma) {
    const std::string text = loggerFile(decimalComma);
    for (auto _ : bench) {
        const auto result = model::measured::readMeasurements(text);
        if (!result.ok() || result.series.size() != 3 ||
            result.series[0].minutes.size() != std::size_t(Rows))
            bench.SkipWithError(result.error.empty() ? "wrong shape" : result.error.c_str());
        benchmark::DoNotOptimize(result.series.data());
    }
    bench.counters["MB/s"] =
        benchmark::Counter(double(text.size()) * double(bench.iterations()),
                           benchmark::Counter::kIsRate, benchmark::Counter::kIs1000);
    bench.counters["bytes"] = double(text.size());
}

void BM_ReadMillionRows(benchmark::State& bench) {
    readRows(bench, false);
}
BENCHMARK(BM_ReadMillionRows)->Unit(benchmark::kMillisecond);

void BM_ReadMillionRowsDecimalComma(benchmark::State& bench) {
    readRows(bench, true);
}
BENCHMARK(BM_ReadMillionRowsDecimalComma)->Unit(benchmark::kMillisecond);

/// A logger file of 60 MB: seven probes every half second, a preamble and a comment line above
/// the header; stamps: the time as a date with the time of day, as SD-card loggers write it.
std::string sixtyMegabytes(bool stamps) {
    constexpr std::size_t Size = 60'000'000;
    std::string text = "Logger TL-7, Start 15.12.2022 13:38\nINTERVAL=0.5\n# probes 1 to 7\n";
    text += stamps ? "Datum Zeit" : "Time (s)";
    for (int p = 1; p <= 7; ++p)
        text += ",Probe " + std::to_string(p) + " (\u00b0C)";
    text += '\n';
    text.reserve(Size + 200);
    std::uint32_t state = 3;
    char line[200];
    for (int i = 0; text.size() < Size && i < 1'000'000; ++i) {
        int length = 0;
        if (stamps) {
            const int seconds = i / 2;
            const int day = 15 + (13 * 3600 + seconds) / 86400;
            const int inDay = (13 * 3600 + seconds) % 86400;
            length = std::snprintf(line, sizeof line, "%02d.12.2022 %02d:%02d:%02d.%d", day,
                                   inDay / 3600, inDay / 60 % 60, inDay % 60, (i % 2) * 5);
        } else {
            length = std::snprintf(line, sizeof line, "%.1f", i * 0.5);
        }
        text.append(line, std::size_t(length));
        for (int p = 0; p < 7; ++p) {
            state = state * 1664525u + 1013904223u;
            const double noise = 0.05 * ((state >> 8) / double(1u << 24) - 0.5);
            const double celsius = double(model::coolingLaw(21, 80 + p, 0.08, i / 120.0)) + noise;
            length = std::snprintf(line, sizeof line, ",%.4f", celsius);
            text.append(line, std::size_t(length));
        }
        text += '\n';
    }
    return text;
}

/// 60 MB of a logger's CSV, just under the reader's limit of 64 MiB; the figure to keep under
/// a second.
void readSixtyMegabytes(benchmark::State& bench, bool stamps) {
    const std::string text = sixtyMegabytes(stamps);
    std::size_t points = 0;
    for (auto _ : bench) {
        const auto result = model::measured::readMeasurements(text);
        if (!result.ok() || result.series.size() != 7)
            bench.SkipWithError(result.error.empty() ? "wrong shape" : result.error.c_str());
        else
            points = result.series[0].minutes.size();
        benchmark::DoNotOptimize(result.series.data());
    }
    bench.counters["rows"] = double(points);
    bench.counters["MB/s"] =
        benchmark::Counter(double(text.size()) * double(bench.iterations()),
                           benchmark::Counter::kIsRate, benchmark::Counter::kIs1000);
    bench.counters["bytes"] = double(text.size());
}

void BM_ReadSixtyMegabytes(benchmark::State& bench) {
    readSixtyMegabytes(bench, false);
}
BENCHMARK(BM_ReadSixtyMegabytes)->Unit(benchmark::kMillisecond);

void BM_ReadSixtyMegabytesOfDateTimes(benchmark::State& bench) {
    readSixtyMegabytes(bench, true);
}
BENCHMARK(BM_ReadSixtyMegabytesOfDateTimes)->Unit(benchmark::kMillisecond);

/// A header whose second field is 2 MB of words, blanks and degree signs; the reader must take
/// it in time proportional to its length. "bytes" is the file's size.
void BM_ReadLongHeaderField(benchmark::State& bench) {
    std::string text = "Zeit [min];T";
    while (text.size() < (std::size_t{2} << 20))
        text += " \u00b0C";
    text += "\n0;85\n1;84\n";
    for (auto _ : bench) {
        const auto result = model::measured::readMeasurements(text);
        if (!result.ok() || result.series.size() != 1)
            bench.SkipWithError(result.error.empty() ? "wrong shape" : result.error.c_str());
        benchmark::DoNotOptimize(result.series.data());
    }
    bench.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_ReadLongHeaderField)->Unit(benchmark::kMillisecond);

/// A megabyte with 999 columns: a header, one full row, then blank lines and rows holding only
/// the time. "MB reserved" is the room the series hold at the end, which should follow the 2 × 998
/// points read, not the number of lines times the number of columns.
void BM_ReadWideSparseFile(benchmark::State& bench) {
    std::string text = "Zeit [s]";
    for (int c = 1; c < 999; ++c)
        text += ";T" + std::to_string(c);
    text += "\n0";
    for (int c = 1; c < 999; ++c)
        text += ";1";
    text += '\n';
    for (int i = 1; text.size() < (std::size_t{1} << 20); ++i)
        text += i % 2 == 0 ? std::to_string(i) + "\n" : "\n";
    std::size_t reserved = 0;
    for (auto _ : bench) {
        const auto result = model::measured::readMeasurements(text);
        if (!result.ok() || result.series.size() != 998)
            bench.SkipWithError(result.error.empty() ? "wrong shape" : result.error.c_str());
        reserved = 0;
        for (const auto& series : result.series)
            reserved += (series.minutes.capacity() + series.celsius.capacity()) * sizeof(double);
        benchmark::DoNotOptimize(result.series.data());
    }
    bench.counters["bytes"] = double(text.size());
    bench.counters["MB reserved"] = double(reserved) / 1e6;
}
BENCHMARK(BM_ReadWideSparseFile)->Unit(benchmark::kMillisecond);

/// One reading every 24 seconds for 40 minutes, with fixed noise of ±0.2 °C.
void BM_Fit100Points(benchmark::State& bench) {
    std::vector<double> minutes;
    std::vector<double> celsius;
    std::uint32_t state = 7;
    for (int i = 0; i < 100; ++i) {
        state = state * 1664525u + 1013904223u;
        const double t = 40.0 * i / 99.0;
        minutes.push_back(t);
        celsius.push_back(double(model::coolingLaw(21, 88, 0.1, t)) +
                          0.4 * ((state >> 8) / double(1u << 24) - 0.5));
    }
    for (auto _ : bench) {
        const auto fit = model::measured::fitCooling(minutes, celsius);
        if (!fit.ok())
            bench.SkipWithError(fit.error.c_str());
        benchmark::DoNotOptimize(fit.coolingCoeff);
    }
}
BENCHMARK(BM_Fit100Points)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
