// The curve sampler: sample times and columns, the mixing sample of the cool-first curve, and
// the values the plotter stores.
#include "diagramfixture.h"

#include <QTest>

#include <cmath>

using diagram::Curve;
using namespace diagramtest;

namespace {

/// First mixed sample of the cool-first curve for the mixing-time slider at p: the sample that
/// captures the black coffee (2·p) when its accumulated time already reaches the mixing time,
/// else the next one; none for p = 400.
int expectedFirstMixedSample(int p) {
    if (p == 400) {
        return -1;
    }
    const bool mixesAtCapture =
        (p >= 0 && p <= 1) || p == 3 || (p >= 6 && p <= 23) || (p >= 95 && p <= 376);
    return mixesAtCapture ? 2 * p : 2 * p + 1;
}

} // namespace

class SamplingTest : public QObject {
    Q_OBJECT

private slots:
    void everyCurveHas801SamplesOnSuccessiveColumns_data();
    void everyCurveHas801SamplesOnSuccessiveColumns();
    void curvesStartAtTheBlackCoffeesStartTemperature();
    void unroundedPositionsAreTheMappingBeforeRounding_data();
    void unroundedPositionsAreTheMappingBeforeRounding();
    void mixingSampleFollowsTheAccumulatedTime_data();
    void mixingSampleFollowsTheAccumulatedTime();
    void mixedSamplesUseTheCapturedBlackTemperature();
    void readoutsHoldTheLastSampleOfEachCurve();
    void staleCaptureFromAnEarlierRedrawIsNotUsed();
    void mixingAtMinuteZeroRunsOneColumnLeftOfMixFirst();
    void mixingAtMinute40NeverMixes();
    void noMilkGivesThreeEqualCurves();
};

void SamplingTest::everyCurveHas801SamplesOnSuccessiveColumns_data() {
    QTest::addColumn<model::SliderPositions>("positions");
    model::SliderPositions fast;
    fast.coolingCoeff = 9000;
    fast.roomTemp = 0;
    QTest::newRow("start values") << model::SliderPositions{};
    QTest::newRow("fastest cooling to 0 °C") << fast;
    QTest::newRow("mixing at minute 0") << withMixTime(0);
}

void SamplingTest::everyCurveHas801SamplesOnSuccessiveColumns() {
    QFETCH(model::SliderPositions, positions);
    const model::CoolingParameters p = parameters(positions);
    const Recording r = record(p);
    QVERIFY(r.done);
    QCOMPARE(r.trace.samplesPerCurve, SamplesPerCurve);

    const std::vector<double> times = sampleTimes();
    QCOMPARE(int(times.size()), SamplesPerCurve);
    QCOMPARE(times.back(), 39.99999999999986);
    // After the last sample the time has stepped past 40.
    QCOMPARE(r.state.SampleTime, static_cast<double>(times.back() + 0.05L));

    for (Curve curve : {Curve::Black, Curve::MixFirst, Curve::CoolFirst}) {
        const std::vector<PenMove> samples = r.sink.samples(curve);
        QCOMPARE(int(samples.size()), SamplesPerCurve);
        for (int i = 0; i < SamplesPerCurve; ++i) {
            QCOMPARE(samples[i].sample, i);
            const bool mixed = curve == Curve::CoolFirst && r.trace.firstMixedSample >= 0 &&
                               i >= r.trace.firstMixedSample;
            // Sample i lands on column 40 + i, a mixed one on column 39 + i.
            QCOMPARE(samples[i].point.x(), mixed ? 39 + i : 40 + i);
            QCOMPARE(samples[i].point.y(), diagram::PlotY(samples[i].celsius));
        }
        QCOMPARE(samples.back().point.x(), curve == Curve::CoolFirst && p.MixTime < 40 ? 839 : 840);
    }
}

void SamplingTest::curvesStartAtTheBlackCoffeesStartTemperature() {
    model::SliderPositions s;
    s.coffeeTemp = 73;
    const model::CoolingParameters p = parameters(s);
    const Recording r = record(p);
    const QPoint start(40, 410 - 4 * 73);
    QCOMPARE(r.sink.start(Curve::Black), start);
    QCOMPARE(r.sink.start(Curve::MixFirst), start);
    QCOMPARE(r.sink.start(Curve::CoolFirst), start);
    // The black coffee starts where the pen already is; the mix-first curve drops on x = 40
    // to the freshly mixed temperature.
    QCOMPARE(r.sink.samples(Curve::Black).front().point, start);
    const double mixed = static_cast<double>(model::mixingRule(73, p.MilkTemp, p.MilkFraction));
    QCOMPARE(r.sink.samples(Curve::MixFirst).front().celsius, mixed);
    QCOMPARE(r.sink.samples(Curve::MixFirst).front().point, QPoint(40, diagram::PlotY(mixed)));
}

void SamplingTest::unroundedPositionsAreTheMappingBeforeRounding_data() {
    QTest::addColumn<model::SliderPositions>("positions");
    QTest::newRow("start values") << model::SliderPositions{};
    QTest::newRow("mixing at minute 0") << withMixTime(0);
    QTest::newRow("mixing at 0.2 min") << withMixTime(2);
    QTest::newRow("mixing at minute 40") << withMixTime(400);
}

void SamplingTest::unroundedPositionsAreTheMappingBeforeRounding() {
    QFETCH(model::SliderPositions, positions);
    const model::CoolingParameters p = parameters(positions);
    const Recording r = record(p);
    const std::vector<double> times = sampleTimes();

    for (Curve curve : {Curve::Black, Curve::MixFirst, Curve::CoolFirst}) {
        // Every curve starts at minute 0 on the black coffee's whole-degree start temperature.
        const auto start =
            std::find_if(r.sink.moves.begin(), r.sink.moves.end(), [curve](const PenMove& move) {
                return move.curve == curve && move.sample < 0;
            });
        QVERIFY(start != r.sink.moves.end());
        QCOMPARE(start->position, QPointF(40.0, 410.0 - 4.0 * p.CoffeeTemp));

        const std::vector<PenMove> samples = r.sink.samples(curve);
        for (int i = 0; i < SamplesPerCurve; ++i) {
            const bool mixed = curve == Curve::CoolFirst && r.trace.firstMixedSample >= 0 &&
                               i >= r.trace.firstMixedSample;
            // x = 40 + 20 · t in extended precision, t one step earlier for a mixed sample.
            const long double t = static_cast<long double>(times[i]) - (mixed ? 0.05L : 0.0L);
            QCOMPARE(samples[i].position.x(), static_cast<double>(40.0L + 20.0L * t));
            // y = 410 − 4 · T of the stored temperature, up to its rounding to double.
            const double y = 410.0 - 4.0 * samples[i].celsius;
            QVERIFY2(std::abs(samples[i].position.y() - y) < 1e-9,
                     qPrintable(QString::number(samples[i].position.y(), 'g', 17)));
            // The 100 % pixel is the position rounded.
            QVERIFY(std::abs(samples[i].position.x() - samples[i].point.x()) <= 0.5);
            QVERIFY(std::abs(samples[i].position.y() - samples[i].point.y()) <= 0.5);
        }
    }
}

void SamplingTest::mixingSampleFollowsTheAccumulatedTime_data() {
    QTest::addColumn<int>("position");
    for (int p = 0; p <= 400; ++p) {
        QTest::addRow("Zeitpkt %d", p) << p;
    }
}

void SamplingTest::mixingSampleFollowsTheAccumulatedTime() {
    QFETCH(int, position);
    const Recording r = record(parameters(withMixTime(position)));
    QVERIFY(r.done);

    // The black coffee is captured at sample 2·p in every case.
    QCOMPARE(r.trace.captureSample, 2 * position);
    const int first = expectedFirstMixedSample(position);
    QCOMPARE(r.trace.firstMixedSample, first);
    if (first < 0) {
        return;
    }

    // The drop stands vertically: the first mixed sample lands on the column of the last
    // unmixed one, 39 + 2·p when it is sample 2·p and 40 + 2·p when it is sample 2·p + 1.
    const std::vector<PenMove> blue = r.sink.samples(Curve::CoolFirst);
    const int dropColumn = first == 2 * position ? 39 + 2 * position : 40 + 2 * position;
    QCOMPARE(blue[first].point.x(), dropColumn);
    const QPoint before = first == 0 ? r.sink.start(Curve::CoolFirst) : blue[first - 1].point;
    if (first > 0) {
        QCOMPARE(before.x(), dropColumn);
    }
    // Before the mixing sample the cool-first curve is the black coffee, value for value.
    const std::vector<PenMove> black = r.sink.samples(Curve::Black);
    for (int i = 0; i < first; ++i) {
        QCOMPARE(blue[i].celsius, black[i].celsius);
        QCOMPARE(blue[i].point, black[i].point);
    }
}

void SamplingTest::mixedSamplesUseTheCapturedBlackTemperature() {
    // Mixing time 5.0 min mixes one sample after the capture; 10.0 min at the capture itself.
    for (int position : {50, 100}) {
        const model::CoolingParameters p = parameters(withMixTime(position));
        const Recording r = record(p);
        const int capture = 2 * position;
        const std::vector<PenMove> black = r.sink.samples(Curve::Black);
        const std::vector<PenMove> blue = r.sink.samples(Curve::CoolFirst);

        QCOMPARE(r.state.MixTimeBlackTemp, black[capture].celsius);
        QCOMPARE(r.state.MixtureExcess, model::mixtureExcess(p, black[capture].celsius));

        const long double freshMix =
            model::mixingRule(black[capture].celsius, p.MilkTemp, p.MilkFraction);
        const int first = r.trace.firstMixedSample;
        if (first == capture) {
            // Mixed at the very sample: the fresh mixture, up to the rounding of the time.
            QVERIFY2(std::abs(blue[first].celsius - static_cast<double>(freshMix)) < 1e-9,
                     qPrintable(QString::number(blue[first].celsius, 'g', 17)));
        } else {
            // Mixed one sample later: the captured value cooled for one more step of 0.05 min,
            // not the cooling law's value at the mixing time.
            QCOMPARE(first, capture + 1);
            const long double room = p.RoomTemp;
            const long double cooledOneStep =
                room + std::exp(-p.CoolingCoeff * 0.05L) * (freshMix - room);
            QVERIFY(blue[first].celsius < freshMix);
            QVERIFY2(std::abs(blue[first].celsius - static_cast<double>(cooledOneStep)) < 1e-9,
                     qPrintable(QString::number(blue[first].celsius, 'g', 17)));
        }
        // Mixed samples then cool on from the mixture with the same law.
        const long double room = p.RoomTemp;
        const std::vector<double> times = sampleTimes();
        for (int i = first; i < SamplesPerCurve; i += 50) {
            const long double expected =
                room +
                std::exp(-p.CoolingCoeff * (static_cast<long double>(times[i]) - p.MixTime)) *
                    static_cast<long double>(r.state.MixtureExcess);
            QCOMPARE(blue[i].celsius, static_cast<double>(expected));
        }
    }
}

void SamplingTest::readoutsHoldTheLastSampleOfEachCurve() {
    const model::CoolingParameters p = parameters();
    const Recording r = record(p);
    QCOMPARE(r.state.Readouts.BlackTemp, r.sink.samples(Curve::Black).back().celsius);
    QCOMPARE(r.state.Readouts.MixFirstTemp, r.sink.samples(Curve::MixFirst).back().celsius);
    QCOMPARE(r.state.Readouts.CoolFirstTemp, r.sink.samples(Curve::CoolFirst).back().celsius);

    // The last black sample is the cooling law just before minute 40.
    const long double last =
        model::coolingLaw(p.RoomTemp, p.CoffeeTemp, p.CoolingCoeff, 39.99999999999986);
    QCOMPARE(r.state.Readouts.BlackTemp, static_cast<double>(last));
    // Cooled first ends colder than mixed first: the milk is colder than the room.
    QVERIFY(r.state.Readouts.CoolFirstTemp < r.state.Readouts.MixFirstTemp);
    QVERIFY(r.state.Readouts.MixFirstTemp < r.state.Readouts.BlackTemp);
}

void SamplingTest::staleCaptureFromAnEarlierRedrawIsNotUsed() {
    const model::CoolingParameters p = parameters();
    const Recording fresh = record(p);

    diagram::PlotState stale;
    stale.MixTimeBlackTemp = 1.0e6;
    stale.MixtureExcess = -1.0e6;
    stale.SampleTime = 99;
    RecordingSink sink;
    QVERIFY(diagram::sampleCurves(p, stale, {}, &sink));
    QCOMPARE(stale.MixTimeBlackTemp, fresh.state.MixTimeBlackTemp);
    QCOMPARE(stale.MixtureExcess, fresh.state.MixtureExcess);
    QCOMPARE(sink.samples(Curve::CoolFirst).back().celsius,
             fresh.sink.samples(Curve::CoolFirst).back().celsius);
}

void SamplingTest::mixingAtMinuteZeroRunsOneColumnLeftOfMixFirst() {
    const model::CoolingParameters p = parameters(withMixTime(0));
    const Recording r = record(p);
    QCOMPARE(r.trace.captureSample, 0);
    QCOMPARE(r.state.MixTimeBlackTemp, p.CoffeeTemp);
    QCOMPARE(r.trace.firstMixedSample, 0);

    const std::vector<PenMove> red = r.sink.samples(Curve::MixFirst);
    const std::vector<PenMove> blue = r.sink.samples(Curve::CoolFirst);
    // The first blue line runs from (40, PlotY(Tk)) to column 39 at the mixture.
    QCOMPARE(r.sink.start(Curve::CoolFirst), QPoint(40, 10));
    QCOMPARE(blue.front().point, QPoint(39, red.front().point.y()));
    for (int i = 0; i < SamplesPerCurve; ++i) {
        QCOMPARE(blue[i].point, red[i].point - QPoint(1, 0));
        // Equal up to the rounding of the stored mixture excess.
        QVERIFY(std::abs(blue[i].celsius - red[i].celsius) < 1e-12);
    }
}

void SamplingTest::mixingAtMinute40NeverMixes() {
    const Recording r = record(parameters(withMixTime(400)));
    // The capture fires at the last sample, whose hundredfold time rounds to 4000.
    QCOMPARE(r.trace.captureSample, 800);
    QCOMPARE(r.trace.firstMixedSample, -1);
    const std::vector<PenMove> black = r.sink.samples(Curve::Black);
    const std::vector<PenMove> blue = r.sink.samples(Curve::CoolFirst);
    QCOMPARE(r.state.MixTimeBlackTemp, black.back().celsius);
    for (int i = 0; i < SamplesPerCurve; ++i) {
        QCOMPARE(blue[i].celsius, black[i].celsius);
        QCOMPARE(blue[i].point, black[i].point);
    }
}

void SamplingTest::noMilkGivesThreeEqualCurves() {
    model::SliderPositions s;
    s.milkFraction = 0;
    const Recording r = record(parameters(s));
    const std::vector<PenMove> black = r.sink.samples(Curve::Black);
    const std::vector<PenMove> red = r.sink.samples(Curve::MixFirst);
    const std::vector<PenMove> blue = r.sink.samples(Curve::CoolFirst);
    const int first = r.trace.firstMixedSample;
    QCOMPARE(first, 101);
    for (int i = 0; i < SamplesPerCurve; ++i) {
        QCOMPARE(red[i].celsius, black[i].celsius);
        QCOMPARE(red[i].point, black[i].point);
        if (i < first) {
            QCOMPARE(blue[i].celsius, black[i].celsius);
            QCOMPARE(blue[i].point, black[i].point);
        } else {
            QVERIFY(std::abs(blue[i].celsius - black[i].celsius) < 1e-9);
            QCOMPARE(blue[i].point, black[i].point - QPoint(1, 0));
        }
    }
    QVERIFY(std::abs(r.state.Readouts.CoolFirstTemp - r.state.Readouts.BlackTemp) < 1e-9);
}

QTEST_MAIN(SamplingTest)
#include "tst_sampling.moc"
