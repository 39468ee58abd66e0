// The yield hook: called before every sample, and a stop requested through it ends the drawing
// at once.
#include "diagramfixture.h"

#include <QTest>

using diagram::Curve;
using namespace diagramtest;

// Hook calls are counted from 1 through the three curves in turn: black takes 1 … 801, red 802 …
// 1602 and blue 1603 … 2403. The stop positions in these tests follow from that.
class YieldTest : public QObject {
    Q_OBJECT

private slots:
    void hookRunsBeforeEverySample();
    void emptyHookNeverStops();
    void stopEndsTheDrawingAtOnce_data();
    void stopEndsTheDrawingAtOnce();
    void stoppedSamplingReportsOnlyFinishedCurves();
    void redrawAfterAStopLeavesNoResidue();
};

void YieldTest::hookRunsBeforeEverySample() {
    const model::CoolingParameters p = parameters();
    const Recording full = record(p);
    const std::vector<PenMove> black = full.sink.samples(Curve::Black);

    diagram::PlotState state;
    std::vector<double> times;
    std::vector<double> blackSoFar;
    // The hook holds the same state object that plotDiagram() updates, so each call sees the
    // values of that moment. Returning false lets the drawing go on.
    const diagram::YieldHook hook = [&] {
        times.push_back(state.SampleTime);
        blackSoFar.push_back(state.Readouts.BlackTemp);
        return false;
    };
    QImage raster = background().copy();
    QVERIFY(diagram::plotDiagram(raster, p, state, hook));

    // 801 calls per curve, each at the time of the sample about to be taken.
    QCOMPARE(int(times.size()), SamplesPerPlot);
    const std::vector<double> expected = sampleTimes();
    // The times start over with each curve: call 801, counted from 0, is the first red sample and
    // is compared with expected[0].
    for (int i = 0; i < SamplesPerPlot; ++i) {
        QCOMPARE(times[i], expected[i % SamplesPerCurve]);
    }
    // Before black sample i the black readout still holds sample i − 1.
    for (int i = 1; i < SamplesPerCurve; ++i) {
        QCOMPARE(blackSoFar[i], black[i - 1].celsius);
    }
}

// An empty hook must be accepted without being called, and the run must complete and fill in the
// trace.
void YieldTest::emptyHookNeverStops() {
    const model::CoolingParameters p = parameters();
    QImage raster = background().copy();
    diagram::PlotState state;
    diagram::PlotTrace trace;
    QVERIFY(diagram::plotDiagram(raster, p, state, {}, &trace));
    QCOMPARE(trace.samplesPerCurve, SamplesPerCurve);
    QCOMPARE(trace.firstMixedSample, 101);
}

void YieldTest::stopEndsTheDrawingAtOnce_data() {
    QTest::addColumn<int>("stopAt");
    QTest::newRow("before the first sample") << 1;
    QTest::newRow("before the second black sample") << 2;
    QTest::newRow("inside the black curve") << 400;
    QTest::newRow("before the last black sample") << 801;
    QTest::newRow("before the first red sample") << 802;
    QTest::newRow("inside the red curve") << 1200;
    QTest::newRow("before the first blue sample") << 1603;
    // Call 1603 comes before blue sample 0, so call 1704 comes before blue sample 101, the one
    // emptyHookNeverStops() expects as the first mixed sample.
    QTest::newRow("before the blue drop") << 1603 + 101;
    QTest::newRow("after the blue drop") << 1603 + 150;
    QTest::newRow("before the very last sample") << 2403;
}

// A stop makes plotDiagram() return false, and the call count shows that the hook is not asked
// again afterwards.
void YieldTest::stopEndsTheDrawingAtOnce() {
    QFETCH(int, stopAt);
    const model::CoolingParameters p = parameters();
    const Recording full = record(p);

    QImage raster = background().copy();
    diagram::PlotState state;
    CountingHook counter{stopAt};
    QVERIFY(!diagram::plotDiagram(raster, p, state, counter.hook()));
    QCOMPARE(counter.calls, stopAt);

    // Exactly the lines of the samples before the stop are on the raster.
    const QImage expected = drawLineByLine(background(), p, full.sink.moves, stopAt - 1);
    QVERIFY2(raster == expected, qPrintable(firstDifference(raster, expected)));
}

void YieldTest::stoppedSamplingReportsOnlyFinishedCurves() {
    const model::CoolingParameters p = parameters();
    diagram::PlotState state;
    diagram::PlotTrace trace;
    RecordingSink sink;
    CountingHook counter{1000};
    QVERIFY(!diagram::sampleCurves(p, state, counter.hook(), &sink, &trace));

    // The black curve finished; the red one stopped before its sample 198.
    QCOMPARE(trace.samplesPerCurve, SamplesPerCurve);
    QCOMPARE(trace.captureSample, 100);
    // Still −1, although red has gone beyond sample 101, the value a full run with these
    // parameters reports.
    QCOMPARE(trace.firstMixedSample, -1);
    QCOMPARE(int(sink.samples(Curve::Black).size()), SamplesPerCurve);
    const std::vector<PenMove> red = sink.samples(Curve::MixFirst);
    // 999 samples were taken before the stop; less the 801 black ones, 198 red ones remain,
    // numbered 0 … 197.
    QCOMPARE(int(red.size()), 1000 - 1 - SamplesPerCurve);
    QVERIFY(sink.samples(Curve::CoolFirst).empty());
    QCOMPARE(state.Readouts.MixFirstTemp, red.back().celsius);
}

// The first drawing uses other slider positions, so any line left from it would show against the
// newest one. Call 1800 lies within the blue curve, with black and red already complete.
void YieldTest::redrawAfterAStopLeavesNoResidue() {
    model::SliderPositions s;
    s.mixTime = 300;
    s.readTime = 10;
    const model::CoolingParameters first = parameters(s);
    const model::CoolingParameters newest = parameters();

    QImage raster = background().copy();
    diagram::PlotState state;
    CountingHook counter{1800};
    QVERIFY(!diagram::plotDiagram(raster, first, state, counter.hook()));

    // The background has to be restored before drawing again on the same raster. The state is
    // reused as the stop left it, so the second plot must not depend on its old contents.
    diagram::restoreBackground(raster, background());
    QVERIFY(diagram::plotDiagram(raster, newest, state));
    const QImage expected = drawLineByLine(background(), newest, record(newest).sink.moves);
    QVERIFY2(raster == expected, qPrintable(firstDifference(raster, expected)));
}

QTEST_MAIN(YieldTest)
#include "tst_yield.moc"
