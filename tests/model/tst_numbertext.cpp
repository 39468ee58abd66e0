// The general and the fixed number format: digits, rounding on the first dropped digit of the
// exact value, carries, the five-digit cap and the decimal separator.
#include "model/numbertext.h"

#include <QTest>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

Q_DECLARE_METATYPE(long double)

namespace {

long double ld(double value) {
    return static_cast<long double>(value);
}

QString general(long double value, std::string_view separator = ".") {
    return QString::fromStdString(model::formatGeneral(value, separator));
}

QString fixed(long double value, std::string_view separator = ".") {
    return QString::fromStdString(model::formatFixed2(value, separator));
}

/// Decimal text of digits · 10^−scale from integer arithmetic: "0.0123", "120", "-4.5".
QString decimalText(std::uint64_t digits, int scale, bool negative) {
    QString text = QString::number(digits);
    if (scale > 0) {
        text = text.rightJustified(scale + 1, QLatin1Char('0'));
        QString fraction = text.right(scale);
        text.chop(scale);
        while (fraction.endsWith(QLatin1Char('0')))
            fraction.chop(1);
        if (!fraction.isEmpty())
            text += QLatin1Char('.') + fraction;
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

class tst_NumberText : public QObject {
    Q_OBJECT

private slots:
    void generalFormat_data();
    void generalFormat();
    void generalFormatShortDecimals();
    void fixedFormat_data();
    void fixedFormat();
    void fixedFormatTwoDecimalValues();
    void separator_data();
    void separator();
    void printfLocale_data();
    void printfLocale();
};

void tst_NumberText::generalFormat_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "0";
    QTest::newRow("whole") << 5.0L << "5";
    QTest::newRow("hundred") << 100.0L << "100";
    QTest::newRow("negative whole") << -22.0L << "-22";
    QTest::newRow("one decimal") << ld(12.5) << "12.5";
    QTest::newRow("percent") << ld(0.3333) * 100.0L << "33.33";
    QTest::newRow("negative coefficient") << -ld(0.0939) << "-0.0939";
    QTest::newRow("hundredth") << ld(0.01) << "0.01";
    QTest::newRow("double 0.1") << ld(0.1) << "0.1";
    QTest::newRow("double 0.3") << ld(0.3) << "0.3";

    // Fifteen significant digits, the sixteenth decides.
    QTest::newRow("third, double") << ld(1.0 / 3.0) << "0.333333333333333";
    QTest::newRow("two thirds, long double") << 2.0L / 3.0L << "0.666666666666667";
    QTest::newRow("long mantissa") << ld(123456.7890123456) << "123456.789012346";
    QTest::newRow("16th digit 0 after a double residue") << ld(1.0000000000000002) << "1";
    // Exact binary ties on the sixteenth digit round away from zero (half-even would not).
    QTest::newRow("tie .5 on even digit") << 123456789012344.5L << "123456789012345";
    QTest::newRow("tie .25 on even digit") << 12345678901234.25L << "12345678901234.3";
    QTest::newRow("negative tie") << -123456789012344.5L << "-123456789012345";
    // Just below and just above a decimal tie: only the exact value counts.
    QTest::newRow("0.1234567890123455 stored below")
        << ld(0.1234567890123455) << "0.123456789012345";
    QTest::newRow("1234567.890123455 stored above") << ld(1234567.890123455) << "1234567.89012346";
    // The exact expansion of this value reads 1.23456789012345|4999999…: a printout with
    // only a few guard digits rounds the nines up into a false tie.
    QTest::newRow("4 followed by nines")
        << std::nextafter(1.234567890123455L, 0.0L) << "1.23456789012345";
    // Values a hair below a tie on the sixteenth digit: 1.500056083304664|99999999999963…
    // (double) and 1.234026027288104|9999999999999982… (long double). Only an exact
    // expansion keeps the long run of nines from rounding up into a false tie.
    QTest::newRow("double just below a tie") << ld(0x1.8003acebf59a7p+0) << "1.50005608330466";
    QTest::newRow("long double just below a tie") << 0x9df4909acebf59a7p-63L << "1.2340260272881";
    // 0.00001009147461987004|99999999999999999956…: seventeen nines after the first dropped digit.
    QTest::newRow("small long double just below a tie")
        << 0xa94e8daf9aa631ebp-80L << "0.00001009147461987";
    // Carries through every kept digit.
    QTest::newRow("carry to ten") << ld(9.999999999999999) << "10";
    QTest::newRow("negative carry to ten") << -9.9999999999999995L << "-10";
    QTest::newRow("carry to one") << 0.999999999999999999L << "1";
    QTest::newRow("carry to a new digit") << 99999999999999.96875L << "100000000000000";

    // Range without exponent: 1E-5 up to below 1E15.
    QTest::newRow("largest plain") << 999999999999999.0L << "999999999999999";
    QTest::newRow("1E15") << 1e15L << "1E15";
    QTest::newRow("rounds up to 1E15") << 999999999999999.5L << "1E15";
    QTest::newRow("1E-5") << ld(0.00001) << "0.00001";
    QTest::newRow("small with digits") << ld(0.000012345) << "0.000012345";
    QTest::newRow("1E-6") << ld(0.000001) << "1E-6";
    QTest::newRow("negative small exponent") << -2.5e-7L << "-2.5E-7";
    QTest::newRow("large exponent") << 1.5e20L << "1.5E20";
    QTest::newRow("largest long double exponent") << 1e4900L << "1E4900";
    QTest::newRow("denormal long double") << 1e-4940L << "9.99999999996053E-4941";

    QTest::newRow("nan") << std::numeric_limits<long double>::quiet_NaN() << "NAN";
    QTest::newRow("infinity") << std::numeric_limits<long double>::infinity() << "INF";
    QTest::newRow("negative infinity") << -std::numeric_limits<long double>::infinity() << "-INF";
}

void tst_NumberText::generalFormat() {
    QFETCH(long double, value);
    QFETCH(QString, expected);
    QCOMPARE(general(value), expected);
}

// Every decimal with at most 15 significant digits survives the trip to double and back
// through the general format unchanged (DBL_DIG is 15).
void tst_NumberText::generalFormatShortDecimals() {
    std::mt19937_64 rng(20240601);
    std::uniform_int_distribution<int> digitCount(1, 15);
    std::uniform_int_distribution<int> scaleOffset(-5, 14);
    for (int i = 0; i < 20000; ++i) {
        const int count = digitCount(rng);
        std::uint64_t digits = 0;
        for (int d = 0; d < count; ++d)
            digits = digits * 10 + rng() % 10;
        if (digits == 0)
            continue;
        const auto length = static_cast<int>(QString::number(digits).size());
        // The leading digit stands at 10^exponent, kept in −5 … 14.
        const int exponent = scaleOffset(rng);
        const int scale = length - 1 - exponent;
        const bool negative = rng() % 2 == 1;
        QString expected = decimalText(digits, std::max(scale, 0), negative);
        if (scale < 0)
            expected += QString(-scale, QLatin1Char('0'));
        const double value = std::strtod(expected.toLatin1().constData(), nullptr);
        QCOMPARE(general(ld(value)), expected);
    }
}

void tst_NumberText::fixedFormat_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0L << "0.00";
    QTest::newRow("negative zero") << -0.0L << "0.00";
    QTest::newRow("whole") << 4.0L << "4.00";
    QTest::newRow("hundred") << 100.0L << "100.00";
    QTest::newRow("one decimal") << 1.5L << "1.50";
    QTest::newRow("readout") << ld(48.52) << "48.52";

    // Exact binary ties on the third decimal round away from zero (half-even: 2.12, 0.12, 0.62).
    QTest::newRow("tie 2.125") << 2.125L << "2.13";
    QTest::newRow("tie 0.125") << 0.125L << "0.13";
    QTest::newRow("tie 0.625") << 0.625L << "0.63";
    QTest::newRow("tie 0.375") << 0.375L << "0.38";
    QTest::newRow("tie -2.125") << -2.125L << "-2.13";
    QTest::newRow("tie 0.005 as double") << ld(0.005) << "0.01";

    // Decimal ties that binary stores just below or above: the exact value decides.
    QTest::newRow("0.285 stored below") << ld(0.285) << "0.28";
    QTest::newRow("1.005 stored below") << ld(1.005) << "1.00";
    QTest::newRow("2.675 stored below") << ld(2.675) << "2.67";
    QTest::newRow("0.015 stored below") << ld(0.015) << "0.01";
    QTest::newRow("8.345 stored above") << ld(8.345) << "8.35";
    QTest::newRow("48.515 stored above") << ld(48.515) << "48.52";
    QTest::newRow("70.775 stored above") << ld(70.775) << "70.78";
    QTest::newRow("0.005 as long double, below") << 0.005L << "0.00";
    // 2.12|4999999999999999|0…: a printout with too few guard digits would read 2.125.
    QTest::newRow("4 followed by nines") << 2.12499999999999999L << "2.12";
    QTest::newRow("5 followed by zeros and more") << 2.125000000000000001L << "2.13";

    // No more than five significant digits.
    QTest::newRow("1234.567") << 1234.567L << "1234.60";
    QTest::newRow("1234.55 stored below") << ld(1234.55) << "1234.50";
    QTest::newRow("1234.56") << ld(1234.56) << "1234.60";
    QTest::newRow("12345.678") << 12345.678L << "12346.00";
    QTest::newRow("12345.5 tie") << 12345.5L << "12346.00";
    QTest::newRow("99999.4") << 99999.4L << "99999.00";

    // Carries.
    QTest::newRow("99.995 to 100.00") << ld(99.995) << "100.00";
    QTest::newRow("-99.995 to -100.00") << ld(-99.995) << "-100.00";
    QTest::newRow("9.996 to 10.00") << ld(9.996) << "10.00";
    QTest::newRow("9.995 stored below") << ld(9.995) << "9.99";
    QTest::newRow("0.9951 to 1.00") << ld(0.9951) << "1.00";
    QTest::newRow("9999.95 to 10000.00") << ld(9999.95) << "10000.00";
    QTest::newRow("0.0051 to 0.01") << 0.0051L << "0.01";

    // Results that round to zero carry no sign.
    QTest::newRow("small positive") << ld(0.001) << "0.00";
    QTest::newRow("small negative") << ld(-0.004) << "0.00";
    QTest::newRow("tiny negative") << -1e-300L << "0.00";
    QTest::newRow("negative to a hundredth") << ld(-0.005) << "-0.01";
    QTest::newRow("negative readout") << ld(-48.516) << "-48.52";

    // More whole digits than five significant ones: the exponent form.
    QTest::newRow("99999.5 to 1E5") << 99999.5L << "1E5";
    QTest::newRow("123456.789") << 123456.789L << "1.2346E5";
}

void tst_NumberText::fixedFormat() {
    QFETCH(long double, value);
    QFETCH(QString, expected);
    QCOMPARE(fixed(value), expected);
}

// Every value with two decimals and at most five significant digits, stored as double, reads
// back as its own text; so does every value with one decimal from 1000.0 to 9999.9.
void tst_NumberText::fixedFormatTwoDecimalValues() {
    for (std::uint64_t cents = 0; cents <= 99999; ++cents) {
        const QString expected = QString::number(cents / 100) + QLatin1Char('.') +
                                 QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
        const double value = std::strtod(expected.toLatin1().constData(), nullptr);
        QCOMPARE(fixed(ld(value)), expected);
        QCOMPARE(fixed(-ld(value)), cents == 0 ? expected : QLatin1Char('-') + expected);
    }
    for (std::uint64_t tenths = 10000; tenths <= 99999; ++tenths) {
        const QString expected =
            QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + "0";
        const double value = std::strtod(expected.toLatin1().constData(), nullptr);
        QCOMPARE(fixed(ld(value)), expected);
    }
}

void tst_NumberText::separator_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QString>("expectedGeneral");
    QTest::addColumn<QString>("expectedFixed");

    QTest::newRow("comma") << ld(33.33) << QByteArray(",") << "33,33"
                           << "33,33";
    QTest::newRow("comma, negative") << -ld(0.0939) << QByteArray(",") << "-0,0939"
                                     << "-0,09";
    QTest::newRow("comma, whole") << 100.0L << QByteArray(",") << "100"
                                  << "100,00";
    QTest::newRow("comma, zero") << 0.0L << QByteArray(",") << "0"
                                 << "0,00";
    QTest::newRow("comma, exponent") << 1.5e20L << QByteArray(",") << "1,5E20"
                                     << "1,5E20";
    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
    QTest::newRow("arabic separator")
        << ld(48.52) << QByteArray("\u066B") << QString::fromUtf8("48\u066B52")
        << QString::fromUtf8("48\u066B52");
    QTest::newRow("period") << ld(12.5) << QByteArray(".") << "12.5"
                            << "12.50";
}

void tst_NumberText::separator() {
    QFETCH(long double, value);
    QFETCH(QByteArray, separator);
    QFETCH(QString, expectedGeneral);
    QFETCH(QString, expectedFixed);
    const std::string_view sep(separator.constData(), static_cast<std::size_t>(separator.size()));
    QCOMPARE(general(value, sep), expectedGeneral);
    QCOMPARE(fixed(value, sep), expectedFixed);
}

void tst_NumberText::printfLocale_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("German, comma") << QByteArray("de_DE.UTF-8");
    QTest::newRow("Pashto, two-byte separator") << QByteArray("ps_AF.UTF-8");
}

// The window's application object sets the C library's locale from the environment; the
// digits must not depend on the radix character that printf then uses.
void tst_NumberText::printfLocale() {
    QFETCH(QByteArray, locale);
    if (!std::setlocale(LC_NUMERIC, locale.constData()))
        QSKIP("locale not installed");
    const QStringList actual{general(ld(33.33), ","), general(-ld(0.0939), ","),
                             general(1.5e20L, ","),   fixed(ld(48.515), ","),
                             fixed(2.125L, ","),      general(0xa94e8daf9aa631ebp-80L)};
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(actual,
             (QStringList{"33,33", "-0,0939", "1,5E20", "48,52", "2,13", "0.00001009147461987"}));
}

QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
