// The fit report: the fitted values, their errors and the values set, in the boxes' spelling and
// sign, each error to two significant digits and its value rounded to the same place; where
// errors are missing, the reason; the span where points were left out; the end a slider stops at
// where a value lies beyond it; a line for each value no larger than its error.
#include "model/measured/fitreport.h"
#include "tests/germannumbers.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <string>

using model::measured::CoolingFit;
using model::measured::fitReport;
using model::measured::fitSummary;
using model::measured::fixedText;
using model::measured::MissingErrors;
using model::measured::SliderFit;
using model::measured::valueWithError;

// Builds cooling fits by hand and compares the German text made from them with literal lines, so
// wording, rounding and line order are pinned together. fixedText() and valueWithError() are
// tested alone, fitSummary() and fitReport() with such numbers inside whole lines. Several tests
// split the report at its line ends and rely on positions: heading, a span line if points were
// left out, three values, the residual, remarks if there are any, an empty line, the setting. The
// fits are filled field by field inside each test, and the tests share no state.
Q_DECLARE_METATYPE(model::measured::MissingErrors)

namespace {

/// A fit of points points whose errors are missing for why: all three, or only the room
/// temperature's.
CoolingFit fitWithoutErrors(std::size_t points, MissingErrors why, bool allMissing) {
    // points and why are stored as given and not checked against each other, so a caller can
    // combine three points with CloseTimes to see which of the two decides the remark.
    CoolingFit fit;
    fit.coolingCoeff = 0.1;
    fit.startTemp = 90;
    fit.roomTemp = 20;
    fit.coolingCoeffError = 0.002;
    fit.startTempError = 0.4;
    fit.roomTempError = std::numeric_limits<double>::quiet_NaN();
    // The chain copies the NaN set just above into the other two fields. It has to come after
    // 0.002 and 0.4 were assigned, or they would overwrite it.
    if (allMissing)
        fit.coolingCoeffError = fit.startTempError = fit.roomTempError;
    fit.missingErrors = why;
    fit.points = points;
    return fit;
}

} // namespace

// Qt Test calls a slot once for each row that the slot of the same name with _data added, binding
// the columns by name in QFETCH. A column renamed in one place only, or fetched as another type,
// shows up when the test runs and not when it is compiled.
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
        // 21.75 has an exact double, so this is a true tie between 21.7 and 21.8; the even last
        // digit, 8, is expected.
        QTest::newRow("rounds half to even") << 21.75 << 1 << ","
                                             << "21,8";
        // At two decimals -0.004 leaves nothing but zeros, and the sign has to go with them. In
        // the next row -0.4 keeps its sign, as a digit other than zero is left.
        QTest::newRow("no minus zero") << -0.004 << 2 << ","
                                       << "0,00";
        QTest::newRow("negative kept") << -0.4 << 1 << ","
                                       << "-0,4";
        QTest::newRow("whole") << 88.0 << 0 << ","
                               << "88";
        // Two decimals are asked for and none appear: NaN has no digits to round and becomes an en
        // dash, the mark the report also shows for a missing error.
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

    /// The report writes its numbers with the separator it is given, whatever the C library's
    /// locale: a program started on a German system with English chosen (LC_NUMERIC with a
    /// decimal comma) writes decimal points, and every number of the report is the one the C
    /// locale gives.
    void theCLibrarysLocaleChangesNoNumber_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("coefficientLine");
        QTest::newRow("English, point") << "."
                                        << "-0.0921 \u00b1 0.0012 1/min";
        QTest::newRow("German, comma") << ","
                                       << "-0,0921 \u00b1 0,0012 1/min";
    }
    // Builds the report before and after a German locale is set and compares the two texts, so a
    // number written through the C library's locale shows as a difference. The fit has a slider
    // remark and points left out, which brings numbers of several kinds into the text.
    void theCLibrarysLocaleChangesNoNumber() {
        QFETCH(QString, separator);
        QFETCH(QString, coefficientLine);
        const std::string sep = separator.toStdString();
        CoolingFit fit;
        fit.coolingCoeff = 0.09214;
        fit.coolingCoeffError = 0.00123;
        fit.startTemp = 88.44;
        fit.startTempError = 0.31;
        fit.roomTemp = 41.66;
        fit.roomTempError = 0.42;
        fit.roomTempAtBound = true;
        fit.rmsResidual = 0.2149;
        fit.points = 12;
        fit.leftOut = 3;
        fit.firstMinute = 2.5;
        fit.lastMinute = 1805.0 / 60;
        SliderFit set;
        set.startTemp = 88;
        set.roomTemp = 40;
        set.coolingCoeff = 0.0921;
        // Has to be built before german is declared, as it is the reference made in the locale the
        // process starts with. The line below checks it against a literal text first.
        const std::string inC = fitReport(fit, set, "Becher", sep);
        QVERIFY2(QString::fromStdString(inC).contains(coefficientLine), inC.c_str());

        // A named local lives to the end of the slot, so the checks below run while it exists; a
        // temporary would be gone after its own statement.
        const germannumbers::GermanNumbers german;
        if (!german.active())
            QSKIP("no German locale on this system, and localedef could not make one");
        QCOMPARE(fitReport(fit, set, "Becher", sep), inC);
        // The summary is the part of the report before its first empty line, so cutting inC there
        // gives the reference without another call made before the locale changed.
        QCOMPARE(fitSummary(fit, "Becher", sep), inC.substr(0, inC.find("\n\n")));
        QCOMPARE(fixedText(1.5, 2, sep), "1" + sep + "50");
        QCOMPARE(fixedText(-0.004, 2, sep), "0" + sep + "00");
        // 0.0123 to two significant digits is 0.012, three decimals, so 21.754 keeps all its
        // digits. The 1 is the number of decimals for a value without an error and plays no part
        // here.
        const auto [value, error] = valueWithError(21.754, 0.0123, 1, sep);
        QCOMPARE(value, "21" + sep + "754");
        QCOMPARE(error, "0" + sep + "012");
    }

    /// The error to two significant digits, the value rounded to the place of its last digit;
    /// without an error the value with the decimals given.
    void valuesRoundedToTheirErrors_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("error");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<QString>("errorText");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // 0.003071 becomes 0.0031, whose last digit is the fourth decimal, so -0.084213 is rounded
        // to -0.0842.
        QTest::newRow("coefficient") << -0.084213 << 0.003071 << ","
                                     << "-0,0842"
                                     << "0,0031";
        QTest::newRow("point in English") << -0.084213 << 0.003071 << "."
                                          << "-0.0842"
                                          << "0.0031";
        QTest::newRow("temperature") << 21.6612 << 0.4249 << ","
                                     << "21,66"
                                     << "0,42";
        // 0.0999 to two significant digits is 0.10: the carry moves the leading digit up one
        // place, and the place for the value has to be taken after that. The value gets two
        // decimals, 85.04; with the place taken before rounding it would be 85.043.
        QTest::newRow("error rounding up to a new digit") << 85.04321 << 0.0999 << ","
                                                          << "85,04"
                                                          << "0,10";
        QTest::newRow("error of degrees") << 0.3 << 27.3 << ","
                                          << "0"
                                          << "27";
        // 133 becomes 130, whose second digit stands for tens, so 1234.5 is rounded to 1230 and
        // the ones are filled with a zero.
        QTest::newRow("error of tens") << 1234.5 << 133.0 << ","
                                       << "1230"
                                       << "130";
        QTest::newRow("error of ones, value rounds up") << 45.5 << 1.04 << ","
                                                        << "45,5"
                                                        << "1,0";
        // The last digit kept in 3.3E42 stands for 1E41, so 3.907691e41 is left with a single
        // digit, 4E41. Numbers of this size are written with an exponent.
        QTest::newRow("a start temperature far back") << 3.907691e41 << 3.26888e42 << ","
                                                      << "4E41"
                                                      << "3,3E42";
        // Without an error there is no place to round to, and one decimal would mean writing out
        // 42 digits before it; the exponent form keeps the text short.
        QTest::newRow("far back, no error") << 3.907691e41 << nan << ","
                                            << "3,907691E41"
                                            << "\u2013";
        QTest::newRow("no error") << 45.93 << nan << ","
                                  << "45,9"
                                  << "\u2013";
        // Zero has no first significant digit to take a place from. Both texts fall back on the
        // one decimal passed in: 45,9 and 0,0.
        QTest::newRow("zero error") << 45.93 << 0.0 << ","
                                    << "45,9"
                                    << "0,0";
    }
    void valuesRoundedToTheirErrors() {
        QFETCH(double, value);
        QFETCH(double, error);
        QFETCH(QString, separator);
        QFETCH(QString, valueText);
        QFETCH(QString, errorText);
        const auto [v, e] = valueWithError(value, error, 1, separator.toStdString());
        QCOMPARE(QString::fromStdString(v), valueText);
        QCOMPARE(QString::fromStdString(e), errorText);
    }

    /// The cooling coefficient as its box shows it, negative: the line of a free fit of a run
    /// below 50 °C, in German and in English.
    void theCoefficientHasTheBoxsSign_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("line");
        QTest::newRow("German") << ","
                                << "Abk\u00fchlungskoeffizient -0,0838 \u00b1 0,0052 1/min";
        QTest::newRow("English") << "."
                                 << "Abk\u00fchlungskoeffizient -0.0838 \u00b1 0.0052 1/min";
    }
    // The fit holds the coefficient as a positive number and the report writes it negative:
    // 0.0837625 with the error 0.00521179 becomes -0,0838 and 0,0052.
    void theCoefficientHasTheBoxsSign() {
        QFETCH(QString, separator);
        QFETCH(QString, line);
        CoolingFit fit;
        fit.coolingCoeff = 0.0837625;
        fit.coolingCoeffError = 0.00521179;
        fit.startTemp = 45.8897;
        fit.startTempError = 0.0405;
        fit.startTempAtBound = true;
        fit.roomTemp = 21.9953;
        fit.roomTempError = 0.0534;
        fit.points = 61;
        SliderFit set;
        set.startTemp = 50;
        set.roomTemp = 22;
        set.coolingCoeff = 0.0838;
        const QString report =
            QString::fromStdString(fitReport(fit, set, "Tasse", separator.toStdString()));
        const QStringList lines = report.split(u'\n');
        // value() gives an empty string for an index beyond the end, so a report with too few
        // lines fails the comparison. No points are left out here, so the three values follow the
        // heading at 1 to 3.
        QCOMPARE(lines.value(1), line);
        // The German texts, with the separator given.
        const auto spelled = [&separator](QString text) {
            // Replaces each comma, also one used as punctuation, which is why the setting line
            // below needs a detour.
            return text.replace(QLatin1Char(','), separator);
        };
        // The error 0.0405 is shown as 0,041, so 45.8897 gets three decimals too and becomes
        // 45,890; the closing zero stays, as it marks the place rounded to.
        QCOMPARE(lines.value(2), spelled(QStringLiteral("Anfangstemperatur 45,890 \u00b1 0,041 "
                                                        "\u00b0C; der Regler steht am Ende "
                                                        "seines Bereichs (50 \u00b0C)")));
        QCOMPARE(lines.value(3),
                 spelled(QStringLiteral("Raumtemperatur 21,995 \u00b1 0,053 \u00b0C")));
        // The setting line separates its parts by commas, which spelled() would turn into points
        // in the English row. The expected text has semicolons there, and these become commas only
        // after the decimal commas were replaced.
        QCOMPARE(lines.constLast(),
                 spelled(QStringLiteral("Kaffee schwarz 50 \u00b0C; Raumtemperatur 22 \u00b0C; "
                                        "Abk\u00fchlungskoeffizient -0,0838 1/min"))
                     .replace(QLatin1Char(';'), QLatin1Char(',')));
    }

    /// Where points of the series were left out, the line under the heading says from which
    /// time to which the fit ran and how many points lie outside; where none were, there is no
    /// such line.
    void theSpanIsNamedWherePointsWereLeftOut_data() {
        QTest::addColumn<std::size_t>("leftOut");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<QString>("line"); // empty: no line
        QTest::newRow("warm-up left out")
            << std::size_t(6) << 1.0 << 30.0
            << "Angepasst ab Minute 1 bis Minute 30; 6 Messpunkte au\u00dferhalb sind "
               "ausgelassen.";
        // 1805 s are 30.08333… minutes, shown as 30,0833, while the whole minutes of the row above
        // stand without decimals.
        QTest::newRow("times in seconds")
            << std::size_t(13) << 2.5 << (1805.0 / 60)
            << "Angepasst ab Minute 2,5 bis Minute 30,0833; 13 Messpunkte au\u00dferhalb sind "
               "ausgelassen.";
        // The times are filled in here as well, so the number of points left out has to decide
        // about the line and not the span.
        QTest::newRow("nothing left out") << std::size_t(0) << 0.0 << 30.0 << QString();
    }
    void theSpanIsNamedWherePointsWereLeftOut() {
        QFETCH(std::size_t, leftOut);
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(QString, line);
        CoolingFit fit;
        fit.coolingCoeff = 0.07;
        fit.coolingCoeffError = 0.001;
        fit.startTemp = 85;
        fit.startTempError = 0.2;
        fit.roomTemp = 21.5;
        fit.roomTempError = 0.3;
        fit.points = 175;
        fit.leftOut = leftOut;
        fit.firstMinute = first;
        fit.lastMinute = last;
        const QStringList lines =
            QString::fromStdString(fitReport(fit, {}, "Becher", ",")).split(u'\n');
        QCOMPARE(lines.value(0),
                 QStringLiteral("Angepasst an \u201eBecher\u201c (175 Messpunkte):"));
        // Without a span line the coefficient follows the heading directly; with one, the values
        // move down from index 1 to index 2.
        if (line.isEmpty()) {
            QVERIFY2(lines.value(1).startsWith(u"Abk\u00fchlungskoeffizient"),
                     qPrintable(lines.join('|')));
            QVERIFY(!lines.join('\n').contains(u"ausgelassen"));
        } else {
            QCOMPARE(lines.value(1), line);
            QVERIFY(lines.value(2).startsWith(u"Abk\u00fchlungskoeffizient"));
        }
    }

    /// A value whose error is at least as large as itself gets a line of its own that says the
    /// fit is unsure of it, after the residual; a fit without such a value has none.
    void doubtfulValuesAreNamed_data() {
        QTest::addColumn<double>("kError");
        QTest::addColumn<double>("roomError");
        QTest::addColumn<QStringList>("remarks");
        const QString k = QStringLiteral("Unsicher: Abk\u00fchlungskoeffizient \u2013 der Fehler "
                                         "ist so gro\u00df wie der Wert oder gr\u00f6\u00dfer.");
        const QString room = QStringLiteral("Unsicher: Raumtemperatur \u2013 der Fehler ist so "
                                            "gro\u00df wie der Wert oder gr\u00f6\u00dfer.");
        // Values: k 0.025, room temperature 0.45 °C.
        QTest::newRow("none") << 0.013 << 0.4 << QStringList();
        QTest::newRow("room temperature") << 0.013 << 27.0 << QStringList{room};
        // The boundary: an error of 0.025 on a value of 0.025 already counts as doubtful, while
        // 0.013 in the first row does not.
        QTest::newRow("k's error as large as k") << 0.025 << 0.4 << QStringList{k};
        QTest::newRow("both") << 0.03 << 0.5 << QStringList{k, room};
    }
    void doubtfulValuesAreNamed() {
        QFETCH(double, kError);
        QFETCH(double, roomError);
        QFETCH(QStringList, remarks);
        CoolingFit fit;
        fit.coolingCoeff = 0.025;
        fit.coolingCoeffError = kError;
        fit.startTemp = 80;
        fit.startTempError = 1.2;
        fit.roomTemp = 0.45;
        fit.roomTempError = roomError;
        fit.points = 30;
        const QString summary = QString::fromStdString(fitSummary(fit, "Logger", ","));
        const QStringList lines = summary.split(u'\n');
        // Heading, three values and residual make five lines, and each doubtful value adds one.
        // The count comes first, as lines[4] would be out of bounds in a shorter summary.
        QVERIFY2(lines.size() == 5 + remarks.size(), qPrintable(summary));
        QVERIFY(lines[4].startsWith(u"Mittlere Abweichung"));
        QCOMPARE(lines.mid(5), remarks);
        QCOMPARE(summary.contains(u"Unsicher"), !remarks.isEmpty());
    }

    /// The report is the summary, an empty line and the values set.
    void theReportIsTheSummaryAndTheSetting() {
        // The error 0.2 on a coefficient of 0.1 and the two points left out bring in the line of
        // doubt and the span line, so the summary is joined to the setting with its optional parts
        // present.
        CoolingFit fit;
        fit.coolingCoeff = 0.1;
        fit.coolingCoeffError = 0.2;
        fit.startTemp = 90;
        fit.startTempError = 0.4;
        fit.roomTemp = 20;
        fit.roomTempError = 0.6;
        fit.points = 10;
        fit.leftOut = 2;
        fit.firstMinute = 1;
        fit.lastMinute = 9;
        SliderFit set;
        set.startTemp = 90;
        set.roomTemp = 20;
        set.coolingCoeff = 0.1;
        const std::string summary = fitSummary(fit, "Becher", ",");
        QCOMPARE(fitReport(fit, set, "Becher", ","),
                 summary +
                     "\n\nEingestellt (n\u00e4chste Reglerstellungen):\nKaffee schwarz 90 "
                     "\u00b0C, Raumtemperatur 20 \u00b0C, Abk\u00fchlungskoeffizient -0,1 1/min");
    }

    // Searches for pieces of the report, not lines at fixed positions. A piece that ends in a line
    // end also shows that nothing follows on that line, such as a slider remark behind the start
    // temperature.
    void reportNamesValuesErrorsAndSetting() {
        CoolingFit fit;
        fit.coolingCoeff = 0.09214;
        fit.coolingCoeffError = 0.00123;
        fit.startTemp = 88.44;
        fit.startTempError = 0.31;
        fit.roomTemp = 41.66;
        fit.roomTempError = 0.42;
        fit.roomTempAtBound = true;
        fit.rmsResidual = 0.2149;
        fit.points = 12;
        SliderFit set;
        set.startTemp = 88;
        set.roomTemp = 40;
        set.coolingCoeff = 0.0921;
        const QString report = QString::fromStdString(fitReport(fit, set, "Becher A", ","));
        QVERIFY2(report.contains(u"\u201eBecher A\u201c (12 Messpunkte)"), qPrintable(report));
        QVERIFY2(report.contains(u"Abk\u00fchlungskoeffizient -0,0921 \u00b1 0,0012 1/min\n"),
                 qPrintable(report));
        QVERIFY(report.contains(u"Anfangstemperatur 88,44 \u00b1 0,31 \u00b0C\n"));
        QVERIFY(report.contains(u"Raumtemperatur 41,66 \u00b1 0,42 \u00b0C; der Regler steht am "
                                u"Ende seines Bereichs (40 \u00b0C)\n"));
        QVERIFY(report.contains(u"(RMS): 0,21 \u00b0C"));
        QVERIFY2(report.contains(u"Kaffee schwarz 88 \u00b0C, Raumtemperatur 40 \u00b0C, "
                                 u"Abk\u00fchlungskoeffizient -0,0921 1/min"),
                 qPrintable(report));
        QVERIFY(!report.contains(u"Bei drei Messpunkten"));
        // Holds for this fit because it brings no full sentence with it: the remarks on points
        // left out, missing errors and doubtful values end in a full stop. Giving the fit one of
        // those would fail this check without any wrong number.
        QVERIFY(!report.contains('.'));
    }

    /// The remark that the slider stops at the end of its range stands once, at the end of the
    /// line of the value beyond that end and of no other, and names the end in the box's
    /// spelling.
    void theEdgeRemarkIsOnItsParametersLine_data() {
        QTest::addColumn<int>("atBound"); // the line: 1 k, 2 T0, 3 Tr
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("line");
        // The end named is the one on the side where the value lies, in the box's sign: 1.4 gives
        // -0,9 and 0.0123 in the next row gives -0,02.
        QTest::newRow("k above")
            << 1 << 1.4
            << QStringLiteral("Abk\u00fchlungskoeffizient -1,4000 \u00b1 0,0020 1/min; der "
                              "Regler steht am Ende seines Bereichs (-0,9 1/min)");
        QTest::newRow("k below")
            << 1 << 0.0123
            << QStringLiteral("Abk\u00fchlungskoeffizient -0,0123 \u00b1 0,0020 1/min; der "
                              "Regler steht am Ende seines Bereichs (-0,02 1/min)");
        QTest::newRow("start temperature above")
            << 2 << 104.0
            << QStringLiteral("Anfangstemperatur 104,00 \u00b1 0,40 \u00b0C; der Regler steht am "
                              "Ende seines Bereichs (100 \u00b0C)");
        QTest::newRow("start temperature below")
            << 2 << 45.9
            << QStringLiteral("Anfangstemperatur 45,90 \u00b1 0,40 \u00b0C; der Regler steht am "
                              "Ende seines Bereichs (50 \u00b0C)");
        QTest::newRow("room temperature below")
            << 3 << -3.0
            << QStringLiteral("Raumtemperatur -3,00 \u00b1 0,60 \u00b0C; der Regler steht am "
                              "Ende seines Bereichs (0 \u00b0C)");
    }
    // Starts from one fit, then moves a single parameter out of its range and sets its flag. Both
    // ends of a range are expected with the same default SliderFit, so the end has to follow from
    // the fitted value.
    void theEdgeRemarkIsOnItsParametersLine() {
        QFETCH(int, atBound);
        QFETCH(double, value);
        QFETCH(QString, line);
        CoolingFit fit;
        fit.coolingCoeff = 0.1;
        fit.coolingCoeffError = 0.002;
        fit.startTemp = 90;
        fit.startTempError = 0.4;
        fit.roomTemp = 20;
        fit.roomTempError = 0.6;
        fit.points = 10;
        // The flagged parameter beyond its slider's range, as a fit leaves it.
        if (atBound == 1) {
            fit.coolingCoeff = value;
            fit.coolingCoeffAtBound = true;
        } else if (atBound == 2) {
            fit.startTemp = value;
            fit.startTempAtBound = true;
        } else {
            fit.roomTemp = value;
            fit.roomTempAtBound = true;
        }
        const QString report = QString::fromStdString(fitReport(fit, {}, "Becher", ","));
        const QStringList lines = report.split(u'\n');
        QVERIFY2(lines.size() > 4, qPrintable(report));
        // atBound serves as the index of the line too, which works while no points are left out
        // and the values stand right behind the heading.
        QCOMPARE(lines[atBound], line);
        QCOMPARE(report.count(QStringLiteral("Ende seines Bereichs")), 1);
        // Looks at the three value lines only, as the heading above the setting contains the word
        // Regler as well.
        for (int other = 1; other <= 3; ++other) {
            if (other != atBound)
                QVERIFY2(!lines[other].contains(u"Regler"), qPrintable(report));
        }
    }

    // missingErrors keeps its default here, so the count of three points has to bring the remark
    // by itself. Without an error the coefficient is written with four decimals, -0.1000.
    void threePointsHaveNoErrors() {
        CoolingFit fit;
        fit.coolingCoeff = 0.1;
        fit.startTemp = 90;
        fit.roomTemp = 20;
        fit.coolingCoeffError = fit.startTempError = fit.roomTempError =
            std::numeric_limits<double>::quiet_NaN();
        fit.points = 3;
        const QString report = QString::fromStdString(fitReport(fit, {}, "Reihe 1", "."));
        QVERIFY2(report.contains(u"Abk\u00fchlungskoeffizient -0.1000 \u00b1 \u2013 1/min\n"),
                 qPrintable(report));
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
        // One missing error is enough for the remark, even though the other two are there.
        QTest::newRow("five points, only the room temperature's missing")
            << 5 << MissingErrors::Undetermined << false << undetermined;
        // With neither three points nor a reason given, the report falls back on the sentence
        // about values that are not determined.
        QTest::newRow("five points, no reason given")
            << 5 << MissingErrors::None << true << undetermined;
        // The number of points goes before the reason: three points with CloseTimes still give the
        // sentence on three points.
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
        // The remark at 5 is followed at once by the empty line before the setting, so an error
        // that is NaN brings no line of doubt between them.
        QCOMPARE(lines[5], remark);
        QCOMPARE(lines[6], QString());
        // Searches for more than the word drei, as the sentence on undetermined values speaks of
        // three values too.
        QCOMPARE(report.contains(u"drei Messpunkt"), points == 3);
    }

    /// The reasons are given in the words the caller brings.
    void missingErrorsInTheWordsGiven() {
        // Three texts that differ from each other and from the standard sentences, so a mix-up of
        // reasons shows. The other texts of words stay as default construction leaves them.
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
