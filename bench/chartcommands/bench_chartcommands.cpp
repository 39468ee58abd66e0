// Times what "Werte kopieren" and "Diagramm kopieren" do when the user asks for them: build and
// format the table of 401 rows, draw the chart at 200 % and wrap it for the clipboard.
#include "model/valuetable.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/chartcommands/chartdocuments.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const model::SliderPositions Start{};

/// The 401 rows of box texts, without formatting.
void BM_ValueTable(benchmark::State& bench) {
    for (auto _ : bench) {
        const model::ValueTable table = model::valueTable(Start, ",");
        benchmark::DoNotOptimize(table.rows.data());
    }
}
BENCHMARK(BM_ValueTable)->Unit(benchmark::kMicrosecond);

/// The clipboard text of "Werte kopieren": table, tab-separated text, QString.
void BM_ValuesText(benchmark::State& bench) {
    for (auto _ : bench) {
        const QString text =
            ui::chartcommands::valuesText(ui::chartcommands::snapshotOf(Start, ","));
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(BM_ValuesText)->Unit(benchmark::kMicrosecond);

/// The clipboard content of "Diagramm kopieren": the chart drawn afresh at 200 % and its
/// caption, wrapped in QMimeData.
void BM_ChartMimeData(benchmark::State& bench) {
    for (auto _ : bench) {
        const std::unique_ptr<QMimeData> data(
            ui::chartcommands::chartMimeData(ui::chartcommands::snapshotOf(Start, ",")));
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_ChartMimeData)->Unit(benchmark::kMicrosecond);

/// Both commands as the user triggers them, clipboard included.
void BM_BothCopyCommands(benchmark::State& bench) {
    ui::chartcommands::ChartCommands commands(nullptr, [] { return Start; });
    for (auto _ : bench) {
        commands.copyValuesAction()->trigger();
        commands.copyChartAction()->trigger();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData());
    }
}
BENCHMARK(BM_BothCopyCommands)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
