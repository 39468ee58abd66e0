// The fit report: the fitted values, their errors and the values set, in the boxes' spelling;
// where errors are missing, the reason.
#include "model/measured/fitreport.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using model::measured::CoolingFit;
using model::measured::fitReport;
using model::measured::fixedText;
using model::measured::MissingErrors;
using model::measured::SliderFit;

Q_DECLARE_METATYPE(model::measured::MissingErrors)

namespace {

/// A fit of points points whose errors are missing for why: all three, or only the room
/// temperature's.
CoolingFit fitWithoutErrors(std::size_t points, MissingErrors why, bool allMissing) {
    CoolingFit fit;
    fit.coolingCoeff = 0.1;
    fit.startTemp = 90;
    fit.roomTemp = 20;
    fit.coolingCoeffError = 0.002;
    fit.startTempError = 0.4;
    fit.roomTempError = std::numeric_limits<double>::quiet_NaN();
    if (allMissing)
        fit.coolingCoeffError = fit.startTempError = fit.roomTempError;
    fit.missingErrors = why;
    fit.points = points;
    return fit;
}

} // namespace

class TstFitReport : public QObject {
    Q_OBJECT

private slots:
    void fixedTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma") << 88.44 << 1 << ","
                               << "88,4";
        QTest::newRow("point") << 0.09214 << 4 << "."
                               << "0.0921";
        QTest::newRow("rounds half to even") << 21.75 << 1 << ","
                                             << "21,8";
        QTest::newRow("no minus zero") << -0.004 << 2 << ","
                                       << "0,00";
        QTest::newRow("negative kept") << -0.4 << 1 << ","
                                       << "-0,4";
        QTest::newRow("whole") << 88.0 << 0 << ","
                               << "88";
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << 2 << ","
                                    << "\u2013";
    }
    void fixedTexts() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(fixedText(value, decimals, separator.toStdString())),
                 expected);
    }

    void reportNamesValuesErrorsAndSetting() {
        CoolingFit fit;
        fit.coolingCoeff = 0.09214;
        fit.coolingCoeffError = 0.00123;
        fit.startTemp = 88.44;
        fit.startTempError = 0.31;
        fit.roomTemp = 21.66;
        fit.roomTempError = 0.42;
        fit.roomTempAtBound = true;
        fit.rmsResidual = 0.2149;
        fit.points = 12;
        SliderFit set;
        set.startTemp = 88;
        set.roomTemp = 22;
        set.coolingCoeff = 0.0921;
        const QString report = QString::fromStdString(fitReport(fit, set, "Becher A", ","));
        QVERIFY2(report.contains(u"\u201eBecher A\u201c (12 Messpunkte)"), qPrintable(report));
        QVERIFY(report.contains(u"k = 0,0921 \u00b1 0,0012 1/min"));
        QVERIFY(report.contains(u"Anfangstemperatur = 88,4 \u00b1 0,3 \u00b0C"));
        QVERIFY(report.contains(u"Raumtemperatur = 21,7 \u00b1 0,4 \u00b0C (am Rand"));
        QVERIFY(report.contains(u"(RMS): 0,21 \u00b0C"));
        QVERIFY(report.contains(u"Kaffee schwarz 88 \u00b0C, Raumtemperatur 22 \u00b0C, "
                                u"k = 0,0921 1/min"));
        QVERIFY(!report.contains(u"Bei drei Messpunkten"));
        QVERIFY(!report.contains('.'));
    }

    /// The remark "am Rand des Reglerbereichs" stands once, at the end of the line of the
    /// parameter at the edge and of no other.
    void theEdgeRemarkIsOnItsParametersLine_data() {
        QTest::addColumn<int>("atBound"); // the line: 1 k, 2 T0, 3 Tr
        QTest::addColumn<QString>("line");
        QTest::newRow("k") << 1
                           << QStringLiteral(
                                  "Abk\u00fchlungskoeffizient k = 0,9000 \u00b1 0,0020 1/min "
                                  "(am Rand des Reglerbereichs)");
        QTest::newRow("start temperature")
            << 2
            << QStringLiteral("Anfangstemperatur = 100,0 \u00b1 0,4 \u00b0C (am Rand des "
                              "Reglerbereichs)");
        QTest::newRow("room temperature")
            << 3
            << QStringLiteral("Raumtemperatur = 0,0 \u00b1 0,6 \u00b0C (am Rand des "
                              "Reglerbereichs)");
    }
    void theEdgeRemarkIsOnItsParametersLine() {
        QFETCH(int, atBound);
        QFETCH(QString, line);
        CoolingFit fit;
        fit.coolingCoeff = 0.1;
        fit.coolingCoeffError = 0.002;
        fit.startTemp = 90;
        fit.startTempError = 0.4;
        fit.roomTemp = 20;
        fit.roomTempError = 0.6;
        fit.points = 10;
        // The flagged parameter at its slider's edge, as a fit leaves it.
        if (atBound == 1) {
            fit.coolingCoeff = 0.9;
            fit.coolingCoeffAtBound = true;
        } else if (atBound == 2) {
            fit.startTemp = 100;
            fit.startTempAtBound = true;
        } else {
            fit.roomTemp = 0;
            fit.roomTempAtBound = true;
        }
        const QString report = QString::fromStdString(fitReport(fit, {}, "Becher", ","));
        const QStringList lines = report.split(u'\n');
        QVERIFY2(lines.size() > 4, qPrintable(report));
        QCOMPARE(lines[atBound], line);
        QCOMPARE(report.count(QStringLiteral("am Rand")), 1);
        for (int other = 1; other <= 3; ++other) {
            if (other != atBound)
                QVERIFY2(!lines[other].contains(u"Rand"), qPrintable(report));
        }
    }

    void threePointsHaveNoErrors() {
        CoolingFit fit;
        fit.coolingCoeff = 0.1;
        fit.startTemp = 90;
        fit.roomTemp = 20;
        fit.coolingCoeffError = fit.startTempError = fit.roomTempError =
            std::numeric_limits<double>::quiet_NaN();
        fit.points = 3;
        const QString report = QString::fromStdString(fitReport(fit, {}, "Reihe 1", "."));
        QVERIFY(report.contains(u"k = 0.1000 \u00b1 \u2013 1/min"));
        QVERIFY(report.contains(u"Bei drei Messpunkten bleibt keine Angabe des Fehlers."));
    }

    /// A report without an error says why on the line after the residual, and speaks of three
    /// points only where there are three.
    void missingErrorsAreExplained_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<MissingErrors>("why");
        QTest::addColumn<bool>("allMissing");
        QTest::addColumn<QString>("remark");
        const QString three =
            QStringLiteral("Bei drei Messpunkten bleibt keine Angabe des Fehlers.");
        const QString close = QStringLiteral(
            "Die Messzeiten liegen zu dicht beieinander; eine Angabe des Fehlers ist nicht "
            "m\u00f6glich.");
        const QString undetermined = QStringLiteral(
            "Die Messpunkte legen die drei Werte nicht eindeutig fest; eine Angabe des Fehlers "
            "ist nicht m\u00f6glich.");
        QTest::newRow("three points") << 3 << MissingErrors::ThreePoints << true << three;
        QTest::newRow("five points, times too close")
            << 5 << MissingErrors::CloseTimes << true << close;
        QTest::newRow("five points, undetermined")
            << 5 << MissingErrors::Undetermined << true << undetermined;
        QTest::newRow("five points, only the room temperature's missing")
            << 5 << MissingErrors::Undetermined << false << undetermined;
        QTest::newRow("five points, no reason given")
            << 5 << MissingErrors::None << true << undetermined;
        QTest::newRow("three points, times too close")
            << 3 << MissingErrors::CloseTimes << true << three;
    }
    void missingErrorsAreExplained() {
        QFETCH(int, points);
        QFETCH(MissingErrors, why);
        QFETCH(bool, allMissing);
        QFETCH(QString, remark);
        const QString report = QString::fromStdString(
            fitReport(fitWithoutErrors(std::size_t(points), why, allMissing), {}, "Reihe 1", ","));
        const QStringList lines = report.split(u'\n');
        QVERIFY2(lines.size() > 6 && lines[4].startsWith(u"Mittlere Abweichung"),
                 qPrintable(report));
        QCOMPARE(lines[5], remark);
        QCOMPARE(lines[6], QString());
        QCOMPARE(report.contains(u"drei Messpunkt"), points == 3);
    }

    /// The reasons are given in the words the caller brings.
    void missingErrorsInTheWordsGiven() {
        model::measured::FitReportWording words;
        words.noErrors = "three";
        words.closeTimes = "too close";
        words.undetermined = "undetermined";
        const auto remark = [&words](std::size_t points, MissingErrors why) {
            const std::string report =
                fitReport(fitWithoutErrors(points, why, true), {}, "Reihe 1", ".", words);
            return QString::fromStdString(report).split(u'\n').value(5);
        };
        QCOMPARE(remark(3, MissingErrors::ThreePoints), QStringLiteral("three"));
        QCOMPARE(remark(6, MissingErrors::CloseTimes), QStringLiteral("too close"));
        QCOMPARE(remark(6, MissingErrors::Undetermined), QStringLiteral("undetermined"));
    }
};

QTEST_APPLESS_MAIN(TstFitReport)
#include "tst_fitreport.moc"
