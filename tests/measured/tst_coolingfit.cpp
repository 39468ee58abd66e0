// Fitting the cooling law to a measured curve: curves made by the model's own law with known
// parameters and fixed pseudo-noise give those parameters back within the reported standard
// errors; the standard errors are those of the Jacobian; the fitted values land on the nearest
// slider positions; the program's own value table fits back to the sliders it was made with;
// every unusable curve gives its German message, and a fit without standard errors says why; a
// fit can be cancelled and reports its progress. The fit is free of the sliders' ranges; only
// the sliders stop at their ends. A span limits the fit, by default from the series' maximum on,
// and a fit with an error as large as its value is doubtful.
#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "model/measured/measurements.h"
#include "model/valuetable.h"
#include "tests/measured/messagecheck.h"

#include <QFile>
#include <QTest>

#include <gsl/gsl_errno.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

Q_DECLARE_METATYPE(model::SliderPositions)
Q_DECLARE_METATYPE(model::measured::MissingErrors)

namespace {

using model::measured::CoolingFit;
using model::measured::fitCooling;

struct Curve {
    std::vector<double> minutes;
    std::vector<double> celsius;
    double noiseRms = 0; ///< root mean square of the noise added
};

/// Pseudo-noise in [−amplitude, amplitude] from a fixed linear congruential sequence: the same
/// numbers on every run and every machine.
std::vector<double> fixedNoise(std::size_t n, double amplitude) {
    std::uint32_t state = 20240917u;
    std::vector<double> noise(n);
    for (double& e : noise) {
        state = state * 1664525u + 1013904223u;
        e = amplitude * (2.0 * (state >> 8) / double(1u << 24) - 1.0);
    }
    return noise;
}

/// n points evenly spread over [0, minutes], from model::coolingLaw plus fixed noise.
Curve lawCurve(double k, double start, double room, std::size_t n, double minutes,
               double amplitude) {
    Curve curve;
    const std::vector<double> noise = fixedNoise(n, amplitude);
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = minutes * double(i) / double(n - 1);
        curve.minutes.push_back(t);
        curve.celsius.push_back(static_cast<double>(model::coolingLaw(room, start, k, t)) +
                                noise[i]);
        squares += noise[i] * noise[i];
    }
    curve.noiseRms = std::sqrt(squares / double(n));
    return curve;
}

/// (JᵀJ)⁻¹ for the three columns ∂T/∂k, ∂T/∂T0, ∂T/∂Tr, by the adjugate: independent of GSL.
std::array<double, 3> inverseDiagonal(const Curve& c, double k, double start, double room) {
    std::array<std::array<double, 3>, 3> a{};
    for (const double t : c.minutes) {
        const double e = std::exp(-k * t);
        const std::array<double, 3> row{-t * e * (start - room), e, 1 - e};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a[i][j] += row[i] * row[j];
    }
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                       a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                       a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    return {(a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det,
            (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det,
            (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det};
}

int handlerCalls = 0;
void countingHandler(const char*, const char*, int, int) {
    ++handlerCalls;
}

QString describe(const CoolingFit& fit) {
    return QStringLiteral("k %1 ± %2, T0 %3 ± %4, Tr %5 ± %6, rms %7, %8 iterations, %9")
        .arg(fit.coolingCoeff, 0, 'g', 10)
        .arg(fit.coolingCoeffError, 0, 'g', 3)
        .arg(fit.startTemp, 0, 'g', 10)
        .arg(fit.startTempError, 0, 'g', 3)
        .arg(fit.roomTemp, 0, 'g', 10)
        .arg(fit.roomTempError, 0, 'g', 3)
        .arg(fit.rmsResidual, 0, 'g', 3)
        .arg(fit.iterations)
        .arg(QString::fromStdString(fit.error));
}

/// The table of a file in tests/data/fit/, read by the program's reader.
model::measured::Series fitTable(const QString& name) {
    QFile file(QStringLiteral(FIT_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto table =
        model::measured::readMeasurements(std::string_view(bytes.constData(), bytes.size()));
    return table.ok() && table.series.size() == 1 ? table.series[0] : model::measured::Series{};
}

/// |value − expected| within relative of expected.
bool near(double value, double expected, double relative) {
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

} // namespace

class TestCoolingFit : public QObject {
    Q_OBJECT

private slots:
    /// The ranges are those of the sliders.
    void rangesAreTheSliders() {
        const auto k = model::measured::sliderRange(model::CoolingCoeffScale);
        QCOMPARE(k.min, 0.02);
        QCOMPARE(k.max, 0.9);
        const auto start = model::measured::sliderRange(model::CoffeeTempScale);
        QCOMPARE(start.min, 50.0);
        QCOMPARE(start.max, 100.0);
        const auto room = model::measured::sliderRange(model::RoomTempScale);
        QCOMPARE(room.min, 0.0);
        QCOMPARE(room.max, 40.0);
    }

    void recoversTheParameters_data() {
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("room");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("noise"); // amplitude, °C

        QTest::newRow("start values, a reading a minute")
            << 0.0939 << 97.0 << 22.0 << 41 << 40.0 << 0.2;
        QTest::newRow("slow cooling in a cold room, an hour")
            << 0.03 << 80.0 << 5.0 << 61 << 60.0 << 0.1;
        QTest::newRow("fast cooling in a warm room") << 0.5 << 60.0 << 35.0 << 30 << 15.0 << 0.1;
        QTest::newRow("logger, 100 points, coarse noise")
            << 0.12 << 88.0 << 19.5 << 100 << 40.0 << 0.5;
        QTest::newRow("few points, short") << 0.07 << 75.0 << 25.0 << 6 << 10.0 << 0.05;
    }

    void recoversTheParameters() {
        QFETCH(double, k);
        QFETCH(double, start);
        QFETCH(double, room);
        QFETCH(int, points);
        QFETCH(double, minutes);
        QFETCH(double, noise);

        const Curve curve = lawCurve(k, start, room, std::size_t(points), minutes, noise);
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QCOMPARE(fit.status, 0);
        QCOMPARE(fit.points, std::size_t(points));
        QVERIFY2(!fit.coolingCoeffAtBound && !fit.startTempAtBound && !fit.roomTempAtBound,
                 qPrintable(describe(fit)));

        // Within three reported standard errors, and the errors themselves of a sane size.
        const auto within = [](double fitted, double error, double truth, double sane) {
            return std::isfinite(error) && error > 0 && error < sane &&
                   std::fabs(fitted - truth) <= 3 * error;
        };
        QVERIFY2(within(fit.coolingCoeff, fit.coolingCoeffError, k, 0.05 * k),
                 qPrintable(describe(fit)));
        QVERIFY2(within(fit.startTemp, fit.startTempError, start, 1.0), qPrintable(describe(fit)));
        QVERIFY2(within(fit.roomTemp, fit.roomTempError, room, 2.0), qPrintable(describe(fit)));

        // The residuals are the noise, less what three parameters can absorb.
        QVERIFY2(fit.rmsResidual <= curve.noiseRms &&
                     fit.rmsResidual >= curve.noiseRms * std::sqrt((points - 3.0) / points) * 0.8,
                 qPrintable(describe(fit)));
    }

    /// Tables of cooling cups, each read as a thermometer of 0.1 °C shows it, fitted by a
    /// solver apart from the program: tests/measured/reference_fit.py, a Levenberg–Marquardt
    /// written out in plain Python on the unbounded parameters (no GSL, no code of the program).
    /// Its output for each table is written below; the optima lie inside the sliders' ranges,
    /// so the program must find the same least squares.
    void agreesWithAnIndependentFit_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("kError");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("startError");
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("roomError");
        QTest::addColumn<double>("rms");
        // python3 tests/measured/reference_fit.py (Python 3.11):
        QTest::newRow("mug in the kitchen, every 2 min for 30 min")
            << "becher_kueche.csv" << 16 << 0.0450139531192 << 0.000830970175006 << 82.9960883901
            << 0.133071601782 << 21.481999304 << 0.61980051114 << 0.162605731301;
        QTest::newRow("espresso cup, every half minute, then every minute")
            << "espressotasse.csv" << 15 << 0.251480033143 << 0.00187055261381 << 71.981781343
            << 0.0865606036598 << 23.1627914915 << 0.141572256448 << 0.104527802283;
        QTest::newRow("insulated mug, first reading at minute 1, an hour")
            << "thermobecher.csv" << 13 << 0.0280976123826 << 0.000149041857278 << 92.063398104
            << 0.0613479965015 << 20.0895872418 << 0.181471714694 << 0.0626385981562;
        QTest::newRow("17 noisy readings in 6 minutes")
            << "kurz_verrauscht.csv" << 17 << 0.0931751504095 << 0.00943138551683 << 84.8931213945
            << 0.179597527935 << 20.9256245462 << 4.95314320514 << 0.239537764011;
    }

    void agreesWithAnIndependentFit() {
        QFETCH(QString, file);
        QFETCH(int, points);
        QFETCH(double, k);
        QFETCH(double, kError);
        QFETCH(double, start);
        QFETCH(double, startError);
        QFETCH(double, room);
        QFETCH(double, roomError);
        QFETCH(double, rms);

        const model::measured::Series series = fitTable(file);
        QCOMPARE(series.minutes.size(), std::size_t(points));
        const CoolingFit fit = fitCooling(series);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QCOMPARE(fit.points, std::size_t(points));
        QVERIFY2(!fit.coolingCoeffAtBound && !fit.startTempAtBound && !fit.roomTempAtBound,
                 qPrintable(describe(fit)));
        // Both solvers stop within about 1e-10 of the optimum; a few units in the eighth digit
        // of the parameters, and a little more in the errors, which the Jacobian's rounding
        // enters, is all two solvers may differ by.
        QVERIFY2(near(fit.coolingCoeff, k, 1e-7), qPrintable(describe(fit)));
        QVERIFY2(near(fit.startTemp, start, 1e-7), qPrintable(describe(fit)));
        QVERIFY2(near(fit.roomTemp, room, 1e-7), qPrintable(describe(fit)));
        QVERIFY2(near(fit.coolingCoeffError, kError, 1e-6), qPrintable(describe(fit)));
        QVERIFY2(near(fit.startTempError, startError, 1e-6), qPrintable(describe(fit)));
        QVERIFY2(near(fit.roomTempError, roomError, 1e-6), qPrintable(describe(fit)));
        QVERIFY2(near(fit.rmsResidual, rms, 1e-9), qPrintable(describe(fit)));
    }

    /// A start that runs into the edge of a slider's range stalls there; the fit must not end
    /// on an edge when the least squares lie inside. Each series here is one that a single
    /// start (the one from the data, or one of the spread ones) ends at the room slider's 0 °C
    /// or 40 °C edge with.
    void endsAtTheOptimumNotAtAnEdge_data() {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<QList<double>>("celsius");
        QTest::addColumn<double>("room");      // °C, the series' own
        QTest::addColumn<double>("tolerance"); // °C
        QTest::addColumn<int>("roomPosition"); // the room slider's position after the fit

        // tests/data/fit/kurz_verrauscht.csv: 17 readings of 0.1 °C, cooling at k 0.0939 to
        // 21 °C with ±0.5 °C of noise; the independent fit above puts the room at 20.93 °C.
        QTest::newRow("noisy, 17 points in 6 minutes")
            << QList<double>{0,     0.375, 0.75,  1.125, 1.5,   1.875, 2.25,  2.625, 3,
                             3.375, 3.75,  4.125, 4.5,   4.875, 5.25,  5.625, 6}
            << QList<double>{84.7, 82.9, 80.7, 78.9, 76.1, 74.8, 72.4, 70.8, 69.3,
                             67.9, 66.1, 64.4, 63.0, 61.7, 60.5, 58.6, 57.3}
            << 20.9256245462 << 1e-6 << 21;
        // Near noise-free (±0.005 °C) curves to a cold room of 1.9 °C.
        for (const auto& [k, minutes, name] : {std::tuple{0.2, 40.0, "k 0.2, 40 minutes"},
                                               std::tuple{0.5, 10.0, "k 0.5, 10 minutes"},
                                               std::tuple{0.5, 40.0, "k 0.5, 40 minutes"}}) {
            const Curve curve = lawCurve(k, 85, 1.9, 17, minutes, 0.005);
            QTest::newRow(qPrintable(QStringLiteral("room 1.9 \u00b0C, %1").arg(name)))
                << QList<double>(curve.minutes.begin(), curve.minutes.end())
                << QList<double>(curve.celsius.begin(), curve.celsius.end()) << 1.9 << 0.01 << 2;
        }
    }

    void endsAtTheOptimumNotAtAnEdge() {
        QFETCH(QList<double>, minutes);
        QFETCH(QList<double>, celsius);
        QFETCH(double, room);
        QFETCH(double, tolerance);
        QFETCH(int, roomPosition);

        const CoolingFit fit = fitCooling(std::vector<double>(minutes.begin(), minutes.end()),
                                          std::vector<double>(celsius.begin(), celsius.end()));
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QVERIFY2(!fit.roomTempAtBound && !fit.coolingCoeffAtBound && !fit.startTempAtBound,
                 qPrintable(describe(fit)));
        QVERIFY2(std::fabs(fit.roomTemp - room) <= tolerance, qPrintable(describe(fit)));
        QCOMPARE(model::measured::nearestSliderPositions(fit).positions.roomTemp, roomPosition);
    }

    /// Without noise the fit is exact; the order of the points does not matter.
    void noiseFreeCurveInAnyOrder() {
        Curve curve = lawCurve(0.2, 90, 20, 20, 20, 0);
        std::reverse(curve.minutes.begin(), curve.minutes.end());
        std::reverse(curve.celsius.begin(), curve.celsius.end());
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QVERIFY(std::fabs(fit.coolingCoeff - 0.2) < 1e-9);
        QVERIFY(std::fabs(fit.startTemp - 90) < 1e-7);
        QVERIFY(std::fabs(fit.roomTemp - 20) < 1e-7);
        QVERIFY(fit.rmsResidual < 1e-9);
    }

    /// σ_i = sqrt(χ² / (n − 3) · [(JᵀJ)⁻¹]_ii), checked against an inversion of its own.
    void standardErrorsAreThoseOfTheJacobian() {
        const Curve curve = lawCurve(0.0939, 95, 22, 41, 40, 0.3);
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        const double n = double(curve.minutes.size());
        const double chi2 = fit.rmsResidual * fit.rmsResidual * n;
        const auto c = inverseDiagonal(curve, fit.coolingCoeff, fit.startTemp, fit.roomTemp);
        const std::array<double, 3> reported{fit.coolingCoeffError, fit.startTempError,
                                             fit.roomTempError};
        for (int i = 0; i < 3; ++i) {
            const double expected = std::sqrt(chi2 / (n - 3) * c[i]);
            QVERIFY2(std::fabs(reported[i] - expected) <= 1e-6 * expected,
                     qPrintable(QStringLiteral("parameter %1: %2, expected %3")
                                    .arg(i)
                                    .arg(reported[i], 0, 'g', 12)
                                    .arg(expected, 0, 'g', 12)));
        }
    }

    /// Three points leave no degree of freedom: values, but no standard errors.
    void threePointsFitWithoutErrors() {
        const Curve curve = lawCurve(0.1, 80, 20, 3, 20, 0);
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QVERIFY(std::fabs(fit.coolingCoeff - 0.1) < 1e-6);
        QVERIFY(std::isnan(fit.coolingCoeffError));
        QVERIFY(std::isnan(fit.startTempError));
        QVERIFY(std::isnan(fit.roomTempError));
    }

    /// The fit is free: a curve whose start temperature, room temperature or coefficient lies
    /// beyond its slider's range gives its own values back within their errors (the others
    /// too, which a fit bounded to the ranges would have bent to make up for the one held), it
    /// is flagged, and only its slider stops at the end of its range.
    void theFitIsFreeAndOnlyTheSlidersStop_data() {
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("room");
        QTest::addColumn<int>("outside"); // 0 k, 1 T0, 2 Tr
        QTest::addColumn<double>("sliderValue");

        QTest::newRow("coffee at 110 °C") << 0.1 << 110.0 << 22.0 << 1 << 100.0;
        QTest::newRow("coffee at 45 °C") << 0.1 << 45.0 << 22.0 << 1 << 50.0;
        QTest::newRow("room at -8 °C") << 0.1 << 90.0 << -8.0 << 2 << 0.0;
        QTest::newRow("room at 45 °C") << 0.1 << 90.0 << 45.0 << 2 << 40.0;
        QTest::newRow("k 1.5 per minute") << 1.5 << 90.0 << 20.0 << 0 << 0.9;
        QTest::newRow("k 0.01 per minute") << 0.01 << 90.0 << 20.0 << 0 << 0.02;
    }

    void theFitIsFreeAndOnlyTheSlidersStop() {
        QFETCH(double, k);
        QFETCH(double, start);
        QFETCH(double, room);
        QFETCH(int, outside);
        QFETCH(double, sliderValue);

        const Curve curve = lawCurve(k, start, room, 41, 20, 0.1);
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        const std::array<double, 3> values{fit.coolingCoeff, fit.startTemp, fit.roomTemp};
        const std::array<double, 3> errors{fit.coolingCoeffError, fit.startTempError,
                                           fit.roomTempError};
        const std::array<double, 3> truth{k, start, room};
        for (std::size_t i = 0; i < 3; ++i)
            QVERIFY2(std::isfinite(errors[i]) && std::fabs(values[i] - truth[i]) <= 3 * errors[i],
                     qPrintable(QStringLiteral("parameter %1: ").arg(i) + describe(fit)));
        const std::array<bool, 3> atBound{fit.coolingCoeffAtBound, fit.startTempAtBound,
                                          fit.roomTempAtBound};
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(atBound[i], int(i) == outside);

        const auto set = model::measured::nearestSliderPositions(fit);
        const std::array<double, 3> setValues{set.coolingCoeff, set.startTemp, set.roomTemp};
        QCOMPARE(setValues[std::size_t(outside)], sliderValue);
    }

    /// A cup whose run starts at 45.9 °C, below the start slider's 50 °C
    /// (tests/data/fit/unter_50_grad.csv: T = 22 + (45.9 − 22) · e^(−0.084 t) every half minute
    /// for 30 minutes, fixed noise of ±0.15 °C, read to 0.1 °C): the free fit gives k = 0.084
    /// within its standard error, and the least squares of the independent solver
    /// (tests/measured/reference_fit.py); a fit held at 50 °C made k almost three times too
    /// large. Only the start slider stops at 50.
    void aRunBelowTheStartSlidersRangeFitsTheTrueCoefficient() {
        const model::measured::Series series = fitTable(QStringLiteral("unter_50_grad.csv"));
        QCOMPARE(series.minutes.size(), std::size_t(61));
        const CoolingFit fit = fitCooling(series);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QVERIFY2(std::fabs(fit.coolingCoeff - 0.084) <= fit.coolingCoeffError,
                 qPrintable(describe(fit)));
        QVERIFY2(std::fabs(fit.startTemp - 45.9) <= 3 * fit.startTempError,
                 qPrintable(describe(fit)));
        QVERIFY2(std::fabs(fit.roomTemp - 22) <= 3 * fit.roomTempError, qPrintable(describe(fit)));
        // python3 tests/measured/reference_fit.py tests/data/fit/unter_50_grad.csv
        QVERIFY2(near(fit.coolingCoeff, 0.0837625416448, 1e-7), qPrintable(describe(fit)));
        QVERIFY2(near(fit.startTemp, 45.8897373683, 1e-7), qPrintable(describe(fit)));
        QVERIFY2(near(fit.roomTemp, 21.9952831563, 1e-7), qPrintable(describe(fit)));
        QVERIFY2(near(fit.coolingCoeffError, 0.00052117940543, 1e-6), qPrintable(describe(fit)));
        QVERIFY2(near(fit.rmsResidual, 0.0838578245758, 1e-9), qPrintable(describe(fit)));
        QVERIFY(fit.startTempAtBound);
        QVERIFY(!fit.coolingCoeffAtBound && !fit.roomTempAtBound);
        QVERIFY(!fit.doubtful());
        const auto set = model::measured::nearestSliderPositions(fit);
        QCOMPARE(set.positions.coffeeTemp, 50);
        QCOMPARE(set.positions.roomTemp, 22);
        QCOMPARE(set.positions.coolingCoeff, 838);
    }

    /// The span the window suggests: from the highest temperature (the earliest of equal ones)
    /// to the latest time, in any order of the points and without the pairs that hold no
    /// number; every point where fewer than three lie in that span.
    void defaultSpanStartsAtTheMaximum_data() {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<QList<double>>("celsius");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        const double all = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("cooling from the first point")
            << QList<double>{0, 1, 2, 3} << QList<double>{80, 75, 71, 68} << 0.0 << 3.0;
        QTest::newRow("probe warming up for two points")
            << QList<double>{0, 0.5, 1, 2, 3, 4} << QList<double>{22, 60, 81, 77, 74, 71} << 1.0
            << 4.0;
        QTest::newRow("the maximum reached twice")
            << QList<double>{0, 1, 2, 3, 4} << QList<double>{70, 81, 81, 76, 72} << 1.0 << 4.0;
        QTest::newRow("points in another order")
            << QList<double>{3, 0, 4, 1, 2} << QList<double>{74, 40, 71, 81, 77} << 1.0 << 4.0;
        QTest::newRow("pairs without a number left aside")
            << QList<double>{0, nan, 1, 2, 3, 9} << QList<double>{50, 99, 80, 76, 73, nan} << 1.0
            << 3.0;
        QTest::newRow("rising to the end: every point")
            << QList<double>{0, 1, 2, 3} << QList<double>{20, 21, 22, 23} << -all << all;
        QTest::newRow("two points from the maximum: every point")
            << QList<double>{0, 1, 2, 3} << QList<double>{20, 30, 50, 45} << -all << all;
        QTest::newRow("no points") << QList<double>{} << QList<double>{} << -all << all;
    }
    void defaultSpanStartsAtTheMaximum() {
        QFETCH(QList<double>, minutes);
        QFETCH(QList<double>, celsius);
        QFETCH(double, from);
        QFETCH(double, to);
        const auto span =
            model::measured::defaultFitSpan(std::vector<double>(minutes.begin(), minutes.end()),
                                            std::vector<double>(celsius.begin(), celsius.end()));
        QCOMPARE(span.from, from);
        QCOMPARE(span.to, to);
    }

    /// A logger started before its probe was in the cup (tests/data/fit/aufwaermen.csv: every
    /// 10 s for 30 minutes; the probe rises from 22 °C to 80.7 °C over the first minute, then
    /// the cup cools by the law with k 0.07, 85 °C at minute 0, room 21.5 °C; fixed noise of
    /// ±0.1 °C, read to 0.1 °C). By default the fit starts at the maximum, minute 1, leaves the
    /// six points before it out and gives the true parameters; the fit of every point does not.
    void aWarmUpStartIsLeftOutByDefault() {
        const model::measured::Series series = fitTable(QStringLiteral("aufwaermen.csv"));
        QCOMPARE(series.minutes.size(), std::size_t(181));
        const model::measured::FitSpan span = model::measured::defaultFitSpan(series);
        QCOMPARE(span.from, 1.0);
        QCOMPARE(span.to, 30.0);

        model::measured::FitOptions options;
        options.span = span;
        const CoolingFit fit = fitCooling(series, options);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QCOMPARE(fit.points, std::size_t(175));
        QCOMPARE(fit.leftOut, std::size_t(6));
        QCOMPARE(fit.firstMinute, 1.0);
        QCOMPARE(fit.lastMinute, 30.0);
        const auto within = [](double value, double error, double truth) {
            return std::isfinite(error) && std::fabs(value - truth) <= 3 * error;
        };
        QVERIFY2(within(fit.coolingCoeff, fit.coolingCoeffError, 0.07), qPrintable(describe(fit)));
        QVERIFY2(within(fit.startTemp, fit.startTempError, 85), qPrintable(describe(fit)));
        QVERIFY2(within(fit.roomTemp, fit.roomTempError, 21.5), qPrintable(describe(fit)));
        QVERIFY(!fit.doubtful());

        // The warming up in the fit bends every parameter far off.
        const CoolingFit everything = fitCooling(series);
        QVERIFY2(everything.ok(), qPrintable(describe(everything)));
        QCOMPARE(everything.leftOut, std::size_t(0));
        QVERIFY2(!within(everything.coolingCoeff, everything.coolingCoeffError, 0.07),
                 qPrintable(describe(everything)));
    }

    /// A span fits exactly the points within it, both ends included, as if there were no
    /// others; the finite points outside are counted as left out, the pairs without a number
    /// are not.
    void aSpanFitsThePointsWithinIt_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("first"); // the first and last index of the curve within
        QTest::addColumn<int>("last");
        QTest::newRow("from minute 5") << 5.0 << 1e9 << 5 << 40;
        QTest::newRow("to minute 20") << -1e9 << 20.0 << 0 << 20;
        QTest::newRow("minutes 3.5 to 31.5") << 3.5 << 31.5 << 4 << 31;
    }
    void aSpanFitsThePointsWithinIt() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, first);
        QFETCH(int, last);
        Curve curve = lawCurve(0.08, 88, 21, 41, 40, 0.2);
        // A pair without a number: neither fitted nor left out.
        curve.minutes.push_back(std::numeric_limits<double>::quiet_NaN());
        curve.celsius.push_back(50);
        model::measured::FitOptions options;
        options.span = {from, to};
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius, options);
        const CoolingFit within = fitCooling(
            std::vector<double>(curve.minutes.begin() + first, curve.minutes.begin() + last + 1),
            std::vector<double>(curve.celsius.begin() + first, curve.celsius.begin() + last + 1));
        QVERIFY2(fit.ok() && within.ok(), qPrintable(describe(fit)));
        QCOMPARE(fit.points, std::size_t(last - first + 1));
        QCOMPARE(fit.leftOut, std::size_t(41 - (last - first + 1)));
        QCOMPARE(fit.firstMinute, curve.minutes[std::size_t(first)]);
        QCOMPARE(fit.lastMinute, curve.minutes[std::size_t(last)]);
        QCOMPARE(fit.coolingCoeff, within.coolingCoeff);
        QCOMPARE(fit.startTemp, within.startTemp);
        QCOMPARE(fit.roomTemp, within.roomTemp);
        QCOMPARE(fit.coolingCoeffError, within.coolingCoeffError);
        QCOMPARE(fit.rmsResidual, within.rmsResidual);
    }

    /// A run that starts long after minute 0 fits its own points; the start temperature at
    /// minute 0, extrapolated back, grows beyond any slider and, from about 7,000 minutes of
    /// fast cooling on, beyond any number: then it has no error, the fit says the points leave
    /// it undetermined, and the coffee's slider stops at 100 °C.
    void aRunLongAfterMinuteZero_data() {
        QTest::addColumn<double>("first"); // minutes
        QTest::addColumn<bool>("finite");  // the start temperature
        QTest::newRow("from minute 500") << 500.0 << true;
        QTest::newRow("from minute 1000") << 1000.0 << true;
        QTest::newRow("from minute 10,000") << 10000.0 << false;
    }
    void aRunLongAfterMinuteZero() {
        QFETCH(double, first);
        QFETCH(bool, finite);
        const std::vector<double> minutes{first, first + 5, first + 10, first + 15, first + 20};
        const CoolingFit fit = fitCooling(minutes, std::vector<double>{85, 70, 62, 56, 52});
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        // The same cooling whatever the start: k and Tr of the points alone.
        const CoolingFit fromZero = fitCooling(std::vector<double>{0, 5, 10, 15, 20},
                                               std::vector<double>{85, 70, 62, 56, 52});
        QVERIFY2(near(fit.coolingCoeff, fromZero.coolingCoeff, 1e-6), qPrintable(describe(fit)));
        QVERIFY2(near(fit.roomTemp, fromZero.roomTemp, 1e-6), qPrintable(describe(fit)));
        QCOMPARE(std::isfinite(fit.startTemp), finite);
        QVERIFY(fit.startTemp > 100 && fit.startTempAtBound);
        QCOMPARE(fit.missingErrors == model::measured::MissingErrors::Undetermined, !finite);
        QVERIFY(fit.doubtful());
        QCOMPARE(model::measured::nearestSliderPositions(fit).positions.coffeeTemp, 100);
    }

    /// A fit is doubtful where a standard error is missing or at least as large as its value.
    void doubtfulFits_data() {
        QTest::addColumn<double>("kError");
        QTest::addColumn<double>("startError");
        QTest::addColumn<double>("roomError");
        QTest::addColumn<bool>("doubtful");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // Values: k 0.05, T0 80, Tr -20.
        QTest::newRow("all errors small") << 0.002 << 0.4 << 0.6 << false;
        QTest::newRow("k's error just below k") << 0.0499 << 0.4 << 0.6 << false;
        QTest::newRow("k's error as large as k") << 0.05 << 0.4 << 0.6 << true;
        QTest::newRow("T0's error larger") << 0.002 << 81.0 << 0.6 << true;
        QTest::newRow("Tr's error beyond its magnitude") << 0.002 << 0.4 << 27.0 << true;
        QTest::newRow("Tr's error below its magnitude") << 0.002 << 0.4 << 19.0 << false;
        QTest::newRow("an error missing") << 0.002 << nan << 0.6 << true;
    }
    void doubtfulFits() {
        QFETCH(double, kError);
        QFETCH(double, startError);
        QFETCH(double, roomError);
        QFETCH(bool, doubtful);
        CoolingFit fit;
        fit.coolingCoeff = 0.05;
        fit.startTemp = 80;
        fit.roomTemp = -20;
        fit.coolingCoeffError = kError;
        fit.startTempError = startError;
        fit.roomTempError = roomError;
        QCOMPARE(fit.doubtful(), doubtful);
    }

    void nearestSliderPositions_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("k");
        QTest::addColumn<int>("coffeePosition");
        QTest::addColumn<int>("roomPosition");
        QTest::addColumn<int>("coeffPosition");

        QTest::newRow("start values") << 100.0 << 22.0 << 0.0939 << 100 << 22 << 939;
        QTest::newRow("rounded down") << 84.4 << 21.4 << 0.09384 << 84 << 21 << 938;
        QTest::newRow("rounded up") << 84.6 << 21.6 << 0.09386 << 85 << 22 << 939;
        QTest::newRow("halves away from zero") << 70.5 << 18.5 << 0.12345 << 71 << 19 << 1235;
        QTest::newRow("above the ranges") << 104.0 << 41.0 << 1.3 << 100 << 40 << 9000;
        QTest::newRow("below the ranges") << 43.0 << -2.0 << 0.001 << 50 << 0 << 200;
    }

    void nearestSliderPositions() {
        QFETCH(double, start);
        QFETCH(double, room);
        QFETCH(double, k);
        QFETCH(int, coffeePosition);
        QFETCH(int, roomPosition);
        QFETCH(int, coeffPosition);

        CoolingFit fit;
        fit.startTemp = start;
        fit.roomTemp = room;
        fit.coolingCoeff = k;
        model::SliderPositions base;
        base.milkTemp = 7;
        base.mixTime = 123;
        base.milkFraction = 4567;
        base.readTime = 89;
        const auto sliders = model::measured::nearestSliderPositions(fit, base);

        model::SliderPositions expected = base;
        expected.coffeeTemp = coffeePosition;
        expected.roomTemp = roomPosition;
        expected.coolingCoeff = coeffPosition;
        QCOMPARE(sliders.positions, expected);
        QCOMPARE(sliders.startTemp, double(coffeePosition));
        QCOMPARE(sliders.roomTemp, double(roomPosition));
        QCOMPARE(sliders.coolingCoeff, model::positionValue(coeffPosition, 10000));
    }

    /// The black coffee of the program's own value table, read back from its CSV text, fits to
    /// the sliders it was made with.
    void valueTableFitsBackToItsSliders_data() {
        QTest::addColumn<model::SliderPositions>("positions");
        QTest::newRow("start values") << model::SliderPositions{};
        model::SliderPositions s;
        s.coffeeTemp = 73;
        s.roomTemp = 31;
        s.coolingCoeff = 2450;
        QTest::newRow("73 °C, 31 °C, 0.245") << s;
        s.coffeeTemp = 95;
        s.roomTemp = 4;
        s.coolingCoeff = 410;
        QTest::newRow("95 °C, 4 °C, 0.041") << s;
    }

    void valueTableFitsBackToItsSliders() {
        QFETCH(model::SliderPositions, positions);
        const std::string csv = model::csvText(model::valueTable(positions, ","), ';');
        const auto table = model::measured::readMeasurements(csv);
        QVERIFY2(table.ok(), table.error.c_str());
        QCOMPARE(table.series.size(), std::size_t{3});
        const CoolingFit fit = fitCooling(table.series[0]);
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QCOMPARE(fit.points, std::size_t(model::ValueTableRows));
        // Two decimals leave at most 0.005 °C of rounding in every reading.
        QVERIFY2(fit.rmsResidual <= 0.005, qPrintable(describe(fit)));
        const auto sliders = model::measured::nearestSliderPositions(fit, positions);
        QCOMPARE(sliders.positions, positions);
    }

    void rejects_data() {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<QList<double>>("celsius");
        QTest::addColumn<int>("maxIterations");
        QTest::addColumn<QString>("message");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("no points") << QList<double>{} << QList<double>{} << 200
                                   << "Zu wenige Messpunkte f\u00fcr die Anpassung: 0 (erwartet: "
                                      "mindestens 3 Punkte mit Zeit und Temperatur).";
        QTest::newRow("two points") << QList<double>{0, 1} << QList<double>{80, 78} << 200
                                    << "Zu wenige Messpunkte f\u00fcr die Anpassung: 2 (erwartet: "
                                       "mindestens 3 Punkte mit Zeit und Temperatur).";
        QTest::newRow("four, two of them not finite")
            << QList<double>{0, 1, nan, 3} << QList<double>{80, inf, 76, 75} << 200
            << "Zu wenige Messpunkte f\u00fcr die Anpassung: 2 (erwartet: mindestens 3 Punkte "
               "mit Zeit und Temperatur).";
        QTest::newRow("more times than temperatures")
            << QList<double>{0, 1, 2, 3} << QList<double>{80, 79} << 200
            << "Zu wenige Messpunkte f\u00fcr die Anpassung: 2 (erwartet: mindestens 3 Punkte "
               "mit Zeit und Temperatur).";
        QTest::newRow("one time") << QList<double>{5, 5, 5} << QList<double>{80, 79, 78} << 200
                                  << "Alle 3 Messpunkte haben dieselbe Zeit (erwartet: Messungen "
                                     "zu verschiedenen Zeiten).";
        QTest::newRow("constant") << QList<double>{0, 1, 2, 3}
                                  << QList<double>{70.5, 70.5, 70.5, 70.5} << 200
                                  << "Die Temperatur \u00e4ndert sich nicht (immer 70,5 \u00b0C; "
                                     "erwartet: eine abk\u00fchlende Reihe).";
        QTest::newRow("rising by one degree a minute")
            << QList<double>{0, 1, 2, 3} << QList<double>{20, 21, 22, 23} << 200
            << "Die Temperatur steigt im Mittel um 1,00 \u00b0C pro Minute (erwartet: eine "
               "abk\u00fchlende Reihe).";
        QTest::newRow("rising on average, falling at the end")
            << QList<double>{0, 1, 2, 3, 4} << QList<double>{20, 30, 40, 50, 45} << 200
            << "Die Temperatur steigt im Mittel um 7,00 \u00b0C pro Minute (erwartet: eine "
               "abk\u00fchlende Reihe).";
        QTest::newRow("falling, times around 1e300 minutes")
            << QList<double>{1e300, 2e300, 3e300, 4e300, 5e300} << QList<double>{80, 70, 62, 56, 52}
            << 200
            << "Die erste Messzeit ist 1E300 Minuten: so lange nach Minute 0 ist der Kaffee nach "
               "dem Abk\u00fchlungsgesetz l\u00e4ngst auf Raumtemperatur (erwartet: Zeiten in "
               "Minuten ab dem Beginn der Messung).";
        // e^(−0.02 · 38,000) is 0 in double arithmetic, e^(−0.02 · 37,000) is not.
        QTest::newRow("falling, from 38,000 minutes on")
            << QList<double>{38000, 38005, 38010, 38015} << QList<double>{80, 70, 62, 56} << 200
            << "Die erste Messzeit ist 38000 Minuten: so lange nach Minute 0 ist der Kaffee nach "
               "dem Abk\u00fchlungsgesetz l\u00e4ngst auf Raumtemperatur (erwartet: Zeiten in "
               "Minuten ab dem Beginn der Messung).";
        QTest::newRow("falling, from 36,000 minutes before minute 0")
            << QList<double>{-36000, -35995, -35990, -35985} << QList<double>{80, 70, 62, 56} << 200
            << "Die erste Messzeit ist -36000 Minuten: so lange vor Minute 0 l\u00e4sst sich das "
               "Abk\u00fchlungsgesetz nicht berechnen (erwartet: Zeiten in Minuten ab dem Beginn "
               "der Messung).";
        // The least-squares line through (0, 50), (1, 60), (2, 50) is flat: no cooling.
        QTest::newRow("flat on average")
            << QList<double>{0, 1, 2} << QList<double>{50, 60, 50} << 200
            << "Die Temperatur steigt im Mittel um 0,00 \u00b0C pro Minute (erwartet: eine "
               "abk\u00fchlende Reihe).";
        QTest::newRow("rising, times 1e-320 minutes apart")
            << QList<double>{0, 1e-320, 2e-320, 3e-320} << QList<double>{20, 21, 22, 23} << 200
            << "Die Temperatur steigt im Mittel (erwartet: eine abk\u00fchlende Reihe).";
        const Curve curve = lawCurve(0.1, 85, 21, 30, 30, 0.2);
        QTest::newRow("one step only")
            << QList<double>(curve.minutes.begin(), curve.minutes.end())
            << QList<double>(curve.celsius.begin(), curve.celsius.end()) << 1
            << "Die Anpassung an das Abk\u00fchlungsgesetz kommt nach 1 Schritt zu keinem "
               "Ergebnis (erwartet: Messwerte, die dem Abk\u00fchlungsgesetz folgen).";
        QTest::newRow("three steps only")
            << QList<double>(curve.minutes.begin(), curve.minutes.end())
            << QList<double>(curve.celsius.begin(), curve.celsius.end()) << 3
            << "Die Anpassung an das Abk\u00fchlungsgesetz kommt nach 3 Schritten zu keinem "
               "Ergebnis (erwartet: Messwerte, die dem Abk\u00fchlungsgesetz folgen).";
    }

    void rejects() {
        QFETCH(QList<double>, minutes);
        QFETCH(QList<double>, celsius);
        QFETCH(int, maxIterations);
        QFETCH(QString, message);

        const std::vector<double> t(minutes.begin(), minutes.end());
        const std::vector<double> y(celsius.begin(), celsius.end());
        model::measured::FitOptions options;
        options.maxIterations = std::size_t(maxIterations);
        const CoolingFit fit = fitCooling(t, y, options);
        QVERIFY(!fit.ok());
        QCOMPARE(QString::fromStdString(fit.error), message);
    }

    /// The message of every failed fit is its template and arguments: filled in one pass, they
    /// give the German error, so that the translations (made from the templates) say what the
    /// German says.
    void messageIsTheTemplateFilled_data() { rejects_data(); }

    void messageIsTheTemplateFilled() {
        QFETCH(QList<double>, minutes);
        QFETCH(QList<double>, celsius);
        QFETCH(int, maxIterations);
        QFETCH(QString, message);

        const std::vector<double> t(minutes.begin(), minutes.end());
        const std::vector<double> y(celsius.begin(), celsius.end());
        model::measured::FitOptions options;
        options.maxIterations = std::size_t(maxIterations);
        const CoolingFit fit = fitCooling(t, y, options);
        QVERIFY(fit.message.text);
        QVERIFY2(messagecheck::flaw(fit.message).isEmpty(),
                 qPrintable(messagecheck::flaw(fit.message)));
        QCOMPARE(messagecheck::filled(fit.message), message);
        QCOMPARE(messagecheck::filled(fit.message), QString::fromStdString(fit.error));
    }

    /// However large or small the times, a falling series is never called rising, and no message
    /// holds a number that is none.
    void aFallingSeriesIsNeverCalledRising_data() {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<bool>("fits");
        const double largest = std::numeric_limits<double>::max();
        QTest::newRow("from minute 0 to the largest number")
            << QList<double>{0, 0.25 * largest, 0.5 * largest, 0.75 * largest, largest} << true;
        QTest::newRow("from minute 0 to 1e300")
            << QList<double>{0, 1e299, 1e300, 2e300, 3e300} << true;
        QTest::newRow("around 1e300") << QList<double>{1e300, 2e300, 3e300, 4e300, 5e300} << false;
        QTest::newRow("around -1e300")
            << QList<double>{-5e300, -4e300, -3e300, -2e300, -1e300} << false;
        QTest::newRow("1e-320 apart") << QList<double>{0, 1e-320, 2e-320, 3e-320, 4e-320} << true;
    }
    void aFallingSeriesIsNeverCalledRising() {
        QFETCH(QList<double>, minutes);
        QFETCH(bool, fits);
        const std::vector<double> t(minutes.begin(), minutes.end());
        const CoolingFit fit = fitCooling(t, std::vector<double>{80, 70, 62, 56, 52});
        const QString error = QString::fromStdString(fit.error);
        QVERIFY2(!error.contains(QStringLiteral("steigt")), qPrintable(error));
        QVERIFY2(!error.contains(QStringLiteral("nan"), Qt::CaseInsensitive) &&
                     !error.contains(QStringLiteral("inf"), Qt::CaseInsensitive),
                 qPrintable(error));
        QCOMPARE(fit.ok(), fits);
        if (fits) {
            QVERIFY2(std::isfinite(fit.coolingCoeff) && std::isfinite(fit.startTemp) &&
                         std::isfinite(fit.roomTemp) && std::isfinite(fit.rmsResidual),
                     qPrintable(describe(fit)));
        }
    }

    /// A fit of more than three points without standard errors says why: three points leave no
    /// degree of freedom; times that cannot be told apart, as numbers or by the law, are too
    /// close together; points that leave the parameters undetermined for another reason say
    /// so. Where all three errors are given, there is no reason.
    void missingErrorsSayWhy_data() {
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<QList<double>>("celsius");
        QTest::addColumn<model::measured::MissingErrors>("why");
        using model::measured::MissingErrors;
        QTest::newRow("a cooling curve, errors given")
            << QList<double>{0, 5, 10, 20, 30} << QList<double>{85, 66, 52, 36, 28}
            << MissingErrors::None;
        QTest::newRow("three points")
            << QList<double>{0, 10, 20} << QList<double>{85, 60, 45} << MissingErrors::ThreePoints;
        QTest::newRow("five points at two times")
            << QList<double>{0, 0, 0, 10, 10} << QList<double>{80, 79, 81, 60, 61}
            << MissingErrors::CloseTimes;
        // Five different times as written, two after reading them as numbers.
        QList<double> collapsing;
        for (const char* text :
             {"10", "10.0000000000000001", "10.0000000000000002", "20", "20.0000000000000001"})
            collapsing << QByteArray(text).toDouble();
        QTest::newRow("five times written apart that read as two")
            << collapsing << QList<double>{80, 79.5, 79, 60, 59.5} << MissingErrors::CloseTimes;
        QTest::newRow("five times 1e-300 minutes apart")
            << QList<double>{0, 1e-300, 2e-300, 3e-300, 4e-300} << QList<double>{85, 80, 75, 70, 65}
            << MissingErrors::CloseTimes;
        QTest::newRow("five points from 10,000 minutes on")
            << QList<double>{10000, 10005, 10010, 10015, 10020} << QList<double>{85, 70, 62, 56, 52}
            << MissingErrors::Undetermined;
    }
    void missingErrorsSayWhy() {
        QFETCH(QList<double>, minutes);
        QFETCH(QList<double>, celsius);
        QFETCH(model::measured::MissingErrors, why);
        const CoolingFit fit = fitCooling(std::vector<double>(minutes.begin(), minutes.end()),
                                          std::vector<double>(celsius.begin(), celsius.end()));
        QVERIFY2(fit.ok(), qPrintable(describe(fit)));
        QCOMPARE(fit.missingErrors, why);
        const std::array<double, 3> errors{fit.coolingCoeffError, fit.startTempError,
                                           fit.roomTempError};
        for (const double error : errors) {
            if (why == model::measured::MissingErrors::None)
                QVERIFY2(std::isfinite(error), qPrintable(describe(fit)));
            else
                QVERIFY2(std::isnan(error), qPrintable(describe(fit)));
        }
    }

    /// A fit cancelled from its progress callback stops before its next step: it ends cancelled
    /// with its message and no values, and reports no progress after the cancel.
    void cancelStopsTheFitAtOnce_data() {
        QTest::addColumn<int>("cancelAt"); // the progress call that sets the cancel flag
        QTest::newRow("before the fit") << 0;
        QTest::newRow("after the first step") << 1;
        QTest::newRow("in a later start") << 12;
    }
    void cancelStopsTheFitAtOnce() {
        QFETCH(int, cancelAt);
        const Curve curve = lawCurve(0.1, 85, 21, 200, 30, 0.2);
        std::atomic<bool> cancel{cancelAt == 0};
        int calls = 0;
        model::measured::FitOptions options;
        options.cancel = &cancel;
        options.progress = [&](double) {
            if (++calls == cancelAt)
                cancel.store(true);
        };
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius, options);
        QVERIFY(fit.cancelled);
        QVERIFY(!fit.ok());
        QCOMPARE(QString::fromStdString(fit.error),
                 QStringLiteral("Die Anpassung wurde abgebrochen."));
        QCOMPARE(messagecheck::filled(fit.message), QString::fromStdString(fit.error));
        QCOMPARE(calls, cancelAt);
        QCOMPARE(fit.coolingCoeff, 0.0);
        QCOMPARE(fit.startTemp, 0.0);
        QCOMPARE(fit.roomTemp, 0.0);
        QCOMPARE(fit.points, curve.minutes.size());
    }

    /// The progress rises from 0 to 1, in many more calls than cancelStopsTheFitAtOnce cancels
    /// at; neither a progress callback nor a cancel flag left unset changes the fit.
    void progressRisesToOne() {
        const Curve curve = lawCurve(0.1, 85, 21, 200, 30, 0.2);
        std::atomic<bool> cancel{false};
        std::vector<double> shares;
        model::measured::FitOptions options;
        options.cancel = &cancel;
        options.progress = [&](double share) { shares.push_back(share); };
        const CoolingFit fit = fitCooling(curve.minutes, curve.celsius, options);
        QVERIFY2(fit.ok() && !fit.cancelled, qPrintable(describe(fit)));
        QVERIFY2(shares.size() > 12, qPrintable(QString::number(shares.size())));
        QVERIFY(std::is_sorted(shares.begin(), shares.end()));
        QVERIFY(shares.front() > 0);
        QCOMPARE(shares.back(), 1.0);

        const CoolingFit plain = fitCooling(curve.minutes, curve.celsius);
        QCOMPARE(fit.coolingCoeff, plain.coolingCoeff);
        QCOMPARE(fit.startTemp, plain.startTemp);
        QCOMPARE(fit.roomTemp, plain.roomTemp);
        QCOMPARE(fit.coolingCoeffError, plain.coolingCoeffError);
        QCOMPARE(fit.iterations, plain.iterations);
    }

    /// A fit leaves GSL's error handler as it found it, failed or not.
    void errorHandlerIsRestored() {
        gsl_set_error_handler(&countingHandler);
        const Curve curve = lawCurve(0.1, 85, 21, 30, 30, 0.2);
        model::measured::FitOptions options;
        options.maxIterations = 1;
        QVERIFY(!fitCooling(curve.minutes, curve.celsius, options).ok());
        QVERIFY(fitCooling(curve.minutes, curve.celsius).ok());
        QVERIFY(!fitCooling(std::vector<double>{0, 1}, std::vector<double>{80, 79}).ok());
        gsl_error_handler_t* const handler = gsl_set_error_handler(nullptr);
        QVERIFY(handler == &countingHandler);
        QCOMPARE(handlerCalls, 0);
    }
};

QTEST_GUILESS_MAIN(TestCoolingFit)
#include "tst_coolingfit.moc"
