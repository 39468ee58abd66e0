// Slider positions to model quantities, the two laws, and the three readouts at the reading
// time in each of its cases: before, at and after the mixing time, at minute 0, without milk.
#include "model/cooling.h"
#include "model/numbertext.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using model::SliderPositions;

model::ReadoutResult readoutsAt(const SliderPositions& s) {
    return model::computeReadouts(model::parametersFromPositions(s));
}

/// The readouts from the closed formulas, evaluated independently in double.
model::Readouts formulaReadouts(const SliderPositions& s) {
    const double tk = s.coffeeTemp;
    const double tm = s.milkTemp;
    const double tr = s.roomTemp;
    const double tz = s.mixTime / 10.0;
    const double m = s.milkFraction / 10000.0;
    const double k = s.coolingCoeff / 10000.0;
    const double t = s.readTime / 10.0;
    model::Readouts r;
    r.BlackTemp = tr + std::exp(-k * t) * (tk - tr);
    r.MixFirstTemp = tr + std::exp(-k * t) * ((1 - m) * tk + m * tm - tr);
    if (s.readTime < s.mixTime) {
        r.CoolFirstTemp = r.BlackTemp;
    } else {
        const double atMixing = tr + std::exp(-k * tz) * (tk - tr);
        r.CoolFirstTemp = tr + std::exp(-k * (t - tz)) * ((1 - m) * atMixing + m * tm - tr);
    }
    return r;
}

bool closeTo(double actual, double expected) {
    return std::fabs(actual - expected) <= 1e-12 * std::fmax(1.0, std::fabs(expected));
}

/// Whether the value lies within rounding noise of a tie of the fixed format (x.xx5).
bool nearFixedTie(double value) {
    const double hundredfold = std::fabs(value) * 100;
    return std::fabs(hundredfold - std::floor(hundredfold) - 0.5) < 1e-8;
}

/// The readouts with every step evaluated in double instead of extended precision: what the
/// model would give if the precision slipped anywhere in the chain.
model::ReadoutResult doubleOnlyReadouts(const model::CoolingParameters& p) {
    const double tk = p.CoffeeTemp;
    const double tm = p.MilkTemp;
    const double tr = p.RoomTemp;
    const double m = p.MilkFraction;
    const double k = p.CoolingCoeff;
    model::ReadoutResult r;
    const double g = std::exp(-k * p.ReadTime);
    r.readouts.BlackTemp = tr + g * (tk - tr);
    r.readouts.MixFirstTemp = tr + g * ((1 - m) * tk + m * tm - tr);
    if (p.MixTime - 0.001 > p.ReadTime) {
        r.readouts.CoolFirstTemp = tr + std::exp(-k * p.ReadTime) * (tk - tr);
    } else {
        r.mixed = true;
        r.MixtureExcess = (1 - m) * (tr + std::exp(-k * p.MixTime) * (tk - tr)) + m * tm - tr;
        r.readouts.CoolFirstTemp = tr + std::exp(-k * (p.ReadTime - p.MixTime)) * r.MixtureExcess;
    }
    return r;
}

bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

/// "0x1.cb01d5e653b06p+4 (28.687948131288998)", for failure messages.
QString bitsText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a (%.17g)", value, value);
    return QString::fromLatin1(text);
}

/// A spread of model settings away from the start positions, readings left at the start.
QList<SliderPositions> settings() {
    QList<SliderPositions> list;
    list << SliderPositions{};
    for (int coffee : {50, 77, 100})
        for (int milk : {0, 4, 35, 100})
            for (int room : {0, 22, 40})
                for (int share : {1, 2500, 8000})
                    for (int coeff : {200, 939, 9000}) {
                        SliderPositions s;
                        s.coffeeTemp = coffee;
                        s.milkTemp = milk;
                        s.roomTemp = room;
                        s.milkFraction = share;
                        s.coolingCoeff = coeff;
                        list << s;
                    }
    return list;
}

} // namespace

Q_DECLARE_METATYPE(model::SliderPositions)

class tst_Readouts : public QObject {
    Q_OBJECT

private slots:
    void positionValue_data();
    void positionValue();
    void positionValueEveryPosition();
    void parametersFromPositions();
    void laws();
    void formulaValues_data();
    void formulaValues();
    void startReadouts();
    void readingTimeZero();
    void withoutMilk();
    void mixingTimeZero();
    void readingBeforeMixing();
    void readingAtMixing();
    void readingAfterMixing();
    void orderOfTheTwoMethods_data();
    void orderOfTheTwoMethods();
    void extendedPrecision_data();
    void extendedPrecision();
};

void tst_Readouts::positionValue_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QByteArray>("decimal");

    QTest::newRow("milk share start") << 3333 << 10000 << QByteArray("0.3333");
    QTest::newRow("coefficient start") << 939 << 10000 << QByteArray("0.0939");
    QTest::newRow("coefficient min") << 200 << 10000 << QByteArray("0.02");
    QTest::newRow("coefficient max") << 9000 << 10000 << QByteArray("0.9");
    QTest::newRow("milk share step") << 1 << 10000 << QByteArray("0.0001");
    QTest::newRow("time start") << 50 << 10 << QByteArray("5");
    QTest::newRow("time step") << 1 << 10 << QByteArray("0.1");
    QTest::newRow("time 0.3") << 3 << 10 << QByteArray("0.3");
    QTest::newRow("time max") << 400 << 10 << QByteArray("40");
    QTest::newRow("temperature") << 22 << 1 << QByteArray("22");
}

// The quotient is formed in long double and stored as double: the nearest double to the decimal.
void tst_Readouts::positionValue() {
    QFETCH(int, position);
    QFETCH(int, divisor);
    QFETCH(QByteArray, decimal);
    const double value = model::positionValue(position, divisor);
    QCOMPARE(value, static_cast<double>(static_cast<long double>(position) / divisor));
    QCOMPARE(value, std::strtod(decimal.constData(), nullptr));
}

// Every position of the 1/10000 and the 1/10 sliders lands on the double nearest its decimal.
void tst_Readouts::positionValueEveryPosition() {
    for (int position = 0; position <= 9000; ++position) {
        const std::string decimal =
            std::to_string(position / 10000) + "." +
            QString::number(position % 10000).rightJustified(4, QLatin1Char('0')).toStdString();
        QCOMPARE(model::positionValue(position, 10000), std::strtod(decimal.c_str(), nullptr));
    }
    for (int position = 0; position <= 400; ++position) {
        const std::string decimal =
            std::to_string(position / 10) + "." + std::to_string(position % 10);
        QCOMPARE(model::positionValue(position, 10), std::strtod(decimal.c_str(), nullptr));
    }
}

void tst_Readouts::parametersFromPositions() {
    const model::CoolingParameters start = model::parametersFromPositions({});
    QCOMPARE(start.CoffeeTemp, 100.0);
    QCOMPARE(start.MilkTemp, 4.0);
    QCOMPARE(start.RoomTemp, 22.0);
    QCOMPARE(start.MixTime, 5.0);
    QCOMPARE(start.MilkFraction, 0.3333);
    QCOMPARE(start.CoolingCoeff, 0.0939);
    QCOMPARE(start.ReadTime, 5.0);

    // Distinct positions in every slider catch a field read from the wrong slider.
    const model::CoolingParameters p =
        model::parametersFromPositions(SliderPositions{61, 7, 19, 125, 2500, 4000, 333});
    QCOMPARE(p.CoffeeTemp, 61.0);
    QCOMPARE(p.MilkTemp, 7.0);
    QCOMPARE(p.RoomTemp, 19.0);
    QCOMPARE(p.MixTime, 12.5);
    QCOMPARE(p.MilkFraction, 0.25);
    QCOMPARE(p.CoolingCoeff, 0.4);
    QCOMPARE(p.ReadTime, 33.3);
}

void tst_Readouts::laws() {
    // At minute 0 the body still has its start temperature; after long enough, the room's.
    QCOMPARE(static_cast<double>(model::coolingLaw(22.0L, 100.0L, 0.0939L, 0.0L)), 100.0);
    QVERIFY(std::fabs(model::coolingLaw(22.0L, 100.0L, 0.9L, 40.0L) - 22.0L) < 1e-12L);
    // One time constant: e^(−1) of the excess is left.
    QVERIFY(std::fabs(model::coolingLaw(0.0L, 100.0L, 0.1L, 10.0L) - 36.787944117144233L) < 1e-13L);
    // Warm milk in a cold room cools towards the room as well; a colder body warms up.
    QVERIFY(std::fabs(model::coolingLaw(40.0L, 0.0L, 0.5L, 2.0L) -
                      40.0L * (1.0L - std::exp(-1.0L))) < 1e-15L);

    QCOMPARE(static_cast<double>(model::mixingRule(100.0L, 4.0L, 0.25L)), 76.0);
    QCOMPARE(static_cast<double>(model::mixingRule(100.0L, 4.0L, 0.0L)), 100.0);
    QCOMPARE(static_cast<double>(model::mixingRule(70.0L, 10.0L, 0.5L)), 40.0);
}

void tst_Readouts::formulaValues_data() {
    QTest::addColumn<SliderPositions>("positions");
    QTest::newRow("start") << SliderPositions{};
    QTest::newRow("reading before mixing") << SliderPositions{90, 10, 20, 200, 2000, 500, 150};
    QTest::newRow("reading after mixing") << SliderPositions{90, 10, 20, 100, 2000, 500, 300};
    QTest::newRow("warm milk") << SliderPositions{60, 80, 5, 37, 8000, 9000, 399};
    QTest::newRow("slow cooling, late") << SliderPositions{100, 0, 40, 399, 1, 200, 400};
}

// The readouts agree with the closed formulas of the three methods.
void tst_Readouts::formulaValues() {
    QFETCH(SliderPositions, positions);
    const model::Readouts actual = readoutsAt(positions).readouts;
    const model::Readouts expected = formulaReadouts(positions);
    QVERIFY2(closeTo(actual.BlackTemp, expected.BlackTemp),
             qPrintable(QString::number(actual.BlackTemp, 'g', 17)));
    QVERIFY2(closeTo(actual.MixFirstTemp, expected.MixFirstTemp),
             qPrintable(QString::number(actual.MixFirstTemp, 'g', 17)));
    QVERIFY2(closeTo(actual.CoolFirstTemp, expected.CoolFirstTemp),
             qPrintable(QString::number(actual.CoolFirstTemp, 'g', 17)));
}

void tst_Readouts::startReadouts() {
    const model::ReadoutResult r = readoutsAt({});
    const double g = std::exp(-0.4695);
    QVERIFY(closeTo(r.readouts.BlackTemp, 22 + g * 78));
    QVERIFY(closeTo(r.readouts.MixFirstTemp, 22 + g * (0.6667 * 100 + 0.3333 * 4 - 22)));
    // Reading equals mixing time: mixed, and not cooled any further.
    QVERIFY(r.mixed);
    QVERIFY(closeTo(r.MixtureExcess, 0.6667 * (22 + g * 78) + 0.3333 * 4 - 22));
    QVERIFY(closeTo(r.readouts.CoolFirstTemp, 22 + r.MixtureExcess));
    QVERIFY(r.readouts.CoolFirstTemp < r.readouts.MixFirstTemp);
    QVERIFY(r.readouts.MixFirstTemp < r.readouts.BlackTemp);
}

// At minute 0 the black coffee has its start temperature and the mixture the mixing rule's,
// exactly, over a grid of all four quantities involved.
void tst_Readouts::readingTimeZero() {
    for (int coffee = 50; coffee <= 100; coffee += 7)
        for (int milk = 0; milk <= 100; milk += 9)
            for (int room = 0; room <= 40; room += 4)
                for (int share = 0; share <= 8000; share += 333) {
                    SliderPositions s;
                    s.coffeeTemp = coffee;
                    s.milkTemp = milk;
                    s.roomTemp = room;
                    s.milkFraction = share;
                    s.readTime = 0;
                    const model::CoolingParameters p = model::parametersFromPositions(s);
                    const model::Readouts r = model::computeReadouts(p).readouts;
                    QCOMPARE(r.BlackTemp, p.CoffeeTemp);
                    QCOMPARE(r.MixFirstTemp, static_cast<double>(model::mixingRule(
                                                 p.CoffeeTemp, p.MilkTemp, p.MilkFraction)));
                }
}

// Milk share 0: all three methods give the black coffee, at every reading and mixing time.
void tst_Readouts::withoutMilk() {
    for (const SliderPositions& setting : settings()) {
        SliderPositions s = setting;
        s.milkFraction = 0;
        for (int mixing = 0; mixing <= 400; mixing += 25)
            for (int reading = 0; reading <= 400; reading += 5) {
                s.mixTime = mixing;
                s.readTime = reading;
                const model::Readouts r = readoutsAt(s).readouts;
                QCOMPARE(r.MixFirstTemp, r.BlackTemp);
                QVERIFY(closeTo(r.CoolFirstTemp, r.BlackTemp));
                const auto texts = model::readoutTexts(reading / 10.0, r);
                QCOMPARE(QString::fromStdString(texts[2]), QString::fromStdString(texts[1]));
                QCOMPARE(QString::fromStdString(texts[3]), QString::fromStdString(texts[1]));
            }
    }
}

// Mixing time 0: cooling first is mixing first, so Edit10 shows Edit9's text at every reading
// time. The two differ only by the rounding of the stored MixtureExcess, which can tip a value
// lying on a decimal tie of the fixed format (Tk 50, Tm 0, m 0.0001 at minute 0: 49.995
// exactly, stored as 49.99499… for Edit9 and as 49.99500…45 for Edit10); the texts are compared
// wherever the value is not within that noise of a tie, and always at the start values.
void tst_Readouts::mixingTimeZero() {
    int comparedTexts = 0;
    for (const SliderPositions& setting : settings()) {
        SliderPositions s = setting;
        s.mixTime = 0;
        for (int reading = model::ReadTimeScale.min; reading <= model::ReadTimeScale.max;
             ++reading) {
            s.readTime = reading;
            const model::ReadoutResult r = readoutsAt(s);
            QVERIFY(r.mixed);
            QVERIFY(closeTo(r.readouts.CoolFirstTemp, r.readouts.MixFirstTemp));
            const bool startValues = setting == SliderPositions{};
            if (!startValues && nearFixedTie(r.readouts.MixFirstTemp))
                continue;
            ++comparedTexts;
            const auto texts = model::readoutTexts(reading / 10.0, r.readouts);
            QCOMPARE(QString::fromStdString(texts[3]), QString::fromStdString(texts[2]));
        }
    }
    QVERIFY(comparedTexts > 40000);
}

// Every reading time 0.1 min or more before the mixing time reads the black coffee, unmixed.
void tst_Readouts::readingBeforeMixing() {
    SliderPositions s;
    for (int mixing = 1; mixing <= 400; ++mixing)
        for (int reading = 0; reading < mixing; ++reading) {
            s.mixTime = mixing;
            s.readTime = reading;
            const model::ReadoutResult r = readoutsAt(s);
            QVERIFY(!r.mixed);
            QCOMPARE(r.readouts.CoolFirstTemp, r.readouts.BlackTemp);
        }
}

// Reading time equal to the mixing time counts as mixed: the freshly mixed temperature
// (1 − m)·Tb + m·Tm, well away from the black coffee's.
void tst_Readouts::readingAtMixing() {
    for (const SliderPositions& setting : settings()) {
        SliderPositions s = setting;
        for (int time = 0; time <= 400; ++time) {
            s.mixTime = time;
            s.readTime = time;
            const model::CoolingParameters p = model::parametersFromPositions(s);
            const model::ReadoutResult r = model::computeReadouts(p);
            QVERIFY(r.mixed);
            const double tb =
                p.RoomTemp + std::exp(-p.CoolingCoeff * p.MixTime) * (p.CoffeeTemp - p.RoomTemp);
            const double fresh = (1 - p.MilkFraction) * tb + p.MilkFraction * p.MilkTemp;
            QVERIFY2(closeTo(r.readouts.CoolFirstTemp, fresh),
                     qPrintable(QStringLiteral("time %1: %2 instead of %3")
                                    .arg(time)
                                    .arg(r.readouts.CoolFirstTemp, 0, 'g', 17)
                                    .arg(fresh, 0, 'g', 17)));
            QVERIFY(closeTo(r.MixtureExcess, fresh - p.RoomTemp));
            // The milk makes a difference of m·(Tb − Tm) against the black coffee.
            const double drop = p.MilkFraction * (tb - p.MilkTemp);
            QVERIFY(closeTo(r.readouts.BlackTemp - r.readouts.CoolFirstTemp, drop));
            if (std::fabs(drop) > 1e-9)
                QVERIFY(r.readouts.CoolFirstTemp != r.readouts.BlackTemp);
        }
    }
}

// After the mixing time the mixture cools on from the mixing temperature.
void tst_Readouts::readingAfterMixing() {
    for (const SliderPositions& setting : settings()) {
        SliderPositions s = setting;
        for (int mixing = 0; mixing < 400; mixing += 23)
            for (int reading = mixing + 1; reading <= 400; reading += 17) {
                s.mixTime = mixing;
                s.readTime = reading;
                const model::ReadoutResult r = readoutsAt(s);
                QVERIFY(r.mixed);
                const model::Readouts expected = formulaReadouts(s);
                QVERIFY(closeTo(r.readouts.BlackTemp, expected.BlackTemp));
                QVERIFY(closeTo(r.readouts.MixFirstTemp, expected.MixFirstTemp));
                QVERIFY(closeTo(r.readouts.CoolFirstTemp, expected.CoolFirstTemp));
            }
    }
}

void tst_Readouts::orderOfTheTwoMethods_data() {
    QTest::addColumn<int>("milk");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("expectedSign"); // of CoolFirstTemp − MixFirstTemp

    QTest::newRow("milk colder than the room (start)") << 4 << 22 << -1;
    QTest::newRow("ice-cold milk, warm room") << 0 << 40 << -1;
    QTest::newRow("slightly colder") << 21 << 22 << -1;
    QTest::newRow("milk warmer than the room") << 60 << 22 << 1;
    QTest::newRow("hot milk, cold room") << 100 << 0 << 1;
    QTest::newRow("slightly warmer") << 23 << 22 << 1;
}

// With milk and a mixing time after minute 0, the difference CoolFirst − MixFirst is
// m·(Tm − Tr)·e^(−k·tr)·(e^(k·tz) − 1): cooling first ends cooler when the milk is colder than
// the room and warmer when the milk is warmer.
void tst_Readouts::orderOfTheTwoMethods() {
    QFETCH(int, milk);
    QFETCH(int, room);
    QFETCH(int, expectedSign);

    int compared = 0;
    for (int coffee : {50, 100})
        for (int share : {1, 3333, 8000})
            for (int coeff : {200, 939, 9000})
                for (int mixing = 1; mixing <= 400; mixing += 13)
                    for (int reading = mixing; reading <= 400; reading += 11) {
                        const SliderPositions s{coffee, milk, room, mixing, share, coeff, reading};
                        const model::CoolingParameters p = model::parametersFromPositions(s);
                        const model::Readouts r = model::computeReadouts(p).readouts;
                        const double predicted = p.MilkFraction * (p.MilkTemp - p.RoomTemp) *
                                                 std::exp(-p.CoolingCoeff * p.ReadTime) *
                                                 std::expm1(p.CoolingCoeff * p.MixTime);
                        QCOMPARE(predicted > 0 ? 1 : -1, expectedSign);
                        // Differences far below the resolution of a double near 100 °C are
                        // rounding noise.
                        if (std::fabs(predicted) < 1e-10)
                            continue;
                        ++compared;
                        const double difference = r.CoolFirstTemp - r.MixFirstTemp;
                        QVERIFY2(expectedSign < 0 ? difference < 0 : difference > 0,
                                 qPrintable(QStringLiteral("tz %1 tr %2: %3")
                                                .arg(mixing)
                                                .arg(reading)
                                                .arg(difference, 0, 'g', 17)));
                        QVERIFY(std::fabs(difference - predicted) <=
                                1e-12 + 1e-9 * std::fabs(predicted));
                    }
    QVERIFY(compared > 1000);
}

void tst_Readouts::extendedPrecision_data() {
    QTest::addColumn<SliderPositions>("positions");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<double>("black");
    QTest::addColumn<double>("mixFirst");
    QTest::addColumn<double>("coolFirst");
    QTest::addColumn<double>("excess");

    // Each value is the formula of its readout evaluated exactly at the stored double inputs
    // and rounded once to the nearest double (ties to even); CoolFirstTemp starts from the
    // stored double MixtureExcess, as the program does. Derived once with `bc -l` at 130
    // decimal digits, e.g. for the black coffee
    //   k = r53(kp / 10000); t = r53(tp / 10); r53(tr + e(-k * t) * (tk - tr))
    // where r53 rounds to a 53-bit significand. Every value lies at least 0.03 units in the
    // last place away from a rounding tie, so the program's extended precision (about 0.001
    // units of error) reaches it; evaluated in double, these settings miss every one of them.
    // Order of the positions: coffee, milk, room, mixing time, milk share, coefficient, reading.
    QTest::newRow("warm room, late reading")
        << SliderPositions{67, 53, 6, 194, 2706, 312, 317} << true << 0x1.cb01d5e653b06p+4
        << 0x1.b4766f8bc3c2ep+4 << 0x1.f36a3a2fca931p+4 << 0x1.281099c1d0e8ap+5;
    QTest::newRow("hot milk, early mixing")
        << SliderPositions{86, 90, 21, 14, 4424, 2133, 99} << true << 0x1.cde089477e75fp+4
        << 0x1.d14dd63bf61ddp+4 << 0x1.e5e03b388922dp+4 << 0x1.cb4d9b9d30936p+5;
    QTest::newRow("slow cooling, much milk")
        << SliderPositions{98, 21, 15, 152, 5495, 349, 287} << true << 0x1.6bdfc5ac13211p+5
        << 0x1.df1af7be1e4a6p+4 << 0x1.eca9ad307ee68p+4 << 0x1.94b9639f923e1p+4;
    QTest::newRow("room at 0 degrees, nearly cold")
        << SliderPositions{61, 2, 0, 71, 963, 2274, 346} << true << 0x1.7e903b00eeaf4p-6
        << 0x1.5aee316e99ab8p-6 << 0x1.5fcafcf13c16ep-6 << 0x1.652c16ed280b9p+3;
    QTest::newRow("reading long before mixing")
        << SliderPositions{90, 24, 9, 392, 1824, 3096, 40} << false << 0x1.03d23d3d3e87fp+5
        << 0x1.cfd04cc9679bap+4 << 0x1.03d23d3d3e87fp+5 << 0.0;
}

// The model evaluates every formula in extended precision and rounds only what it stores: the
// stored readouts are bit for bit the correctly rounded values, which an evaluation in double
// anywhere in the chain (the exponential, the mixing rule, the cooling law) misses.
void tst_Readouts::extendedPrecision() {
    QFETCH(SliderPositions, positions);
    QFETCH(bool, mixed);
    QFETCH(double, black);
    QFETCH(double, mixFirst);
    QFETCH(double, coolFirst);
    QFETCH(double, excess);

    const model::CoolingParameters p = model::parametersFromPositions(positions);
    const model::ReadoutResult r = model::computeReadouts(p);
    const model::ReadoutResult inDouble = doubleOnlyReadouts(p);
    QCOMPARE(r.mixed, mixed);
    QCOMPARE(inDouble.mixed, mixed);

    struct Field {
        const char* name;
        double actual;
        double expected;
        double doubleOnly;
    };
    const Field fields[] = {
        {"BlackTemp", r.readouts.BlackTemp, black, inDouble.readouts.BlackTemp},
        {"MixFirstTemp", r.readouts.MixFirstTemp, mixFirst, inDouble.readouts.MixFirstTemp},
        {"CoolFirstTemp", r.readouts.CoolFirstTemp, coolFirst, inDouble.readouts.CoolFirstTemp},
        {"MixtureExcess", r.MixtureExcess, excess, inDouble.MixtureExcess},
    };
    for (const Field& field : fields) {
        QVERIFY2(sameBits(field.actual, field.expected),
                 qPrintable(QStringLiteral("%1 is %2, expected %3")
                                .arg(QLatin1String(field.name), bitsText(field.actual),
                                     bitsText(field.expected))));
    }
    // The table keeps its power: evaluated in double, every value that is computed comes out
    // different (MixtureExcess stays 0 before the mixing time).
    for (const Field& field : fields) {
        if (!mixed && field.expected == 0.0)
            continue;
        QVERIFY2(!sameBits(field.doubleOnly, field.expected),
                 qPrintable(QStringLiteral("%1 in double is the same %2")
                                .arg(QLatin1String(field.name), bitsText(field.doubleOnly))));
    }
}

QTEST_APPLESS_MAIN(tst_Readouts)
#include "tst_readouts.moc"
