// The fit report: the fitted values, their errors and the values set, in the boxes' spelling.
#include "model/measured/fitreport.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using model::measured::CoolingFit;
using model::measured::fitReport;
using model::measured::fixedText;
using model::measured::SliderFit;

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
};

QTEST_APPLESS_MAIN(TstFitReport)
#include "tst_fitreport.moc"
