// Texts of the ten value boxes: the start values, the field order, and the exact short decimal
// of every position of every slider.
#include "model/numbertext.h"

#include <QTest>

#include <string>

namespace {

/// position / 10^scale as its short decimal text, from integer arithmetic alone:
/// (125, 1) → "12.5", (400, 1) → "40", (1, 2) → "0.01", (939, 4) → "0.0939".
QString scaledText(int position, int scale, const QString& separator = QStringLiteral(".")) {
    // The position must not be negative, since the remainder would then carry a sign too. The
    // coefficient test therefore puts its minus in front of the finished text.
    int divisor = 1;
    for (int i = 0; i < scale; ++i)
        divisor *= 10;
    QString text = QString::number(position / divisor);
    int fraction = position % divisor;
    if (fraction == 0)
        return text;
    int places = scale;
    // Drops trailing zeros and shortens the width with them: (3330, 2) has the fraction 30, which
    // becomes 3 with one place, so "33.3". The early return above guarantees a fraction other than
    // 0, without which this loop would not end.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    // The padding restores the leading zeros that an integer cannot hold: (939, 4) leaves the
    // fraction 939 with four places, so "0939" after the separator.
    return text + separator + QString::number(fraction).rightJustified(places, QLatin1Char('0'));
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Takes the whole way from slider positions through the parameters to the texts. The tests index
// the result: 0 to 2 are the coffee, milk and room temperatures, 3 the mixing time, 4 the milk
// share, 5 the coefficient.
std::array<std::string, 6> parameterTextsAt(const model::SliderPositions& s,
                                            std::string_view separator = ".") {
    return model::parameterTexts(model::parametersFromPositions(s), separator);
}

// The reading time comes first, at index 0, followed by the three computed readouts.
std::array<std::string, 4> readoutTextsAt(const model::SliderPositions& s,
                                          std::string_view separator = ".") {
    const model::CoolingParameters p = model::parametersFromPositions(s);
    return model::readoutTexts(p.ReadTime, model::computeReadouts(p).readouts, separator);
}

} // namespace

class tst_BoxTexts : public QObject {
    Q_OBJECT

private slots:
    void startPositions_data();
    void startPositions();
    void parameterOrder();
    void readoutOrder();
    void temperatureSliders();
    void timeSliders_data();
    void timeSliders();
    void milkShareSlider_data();
    void milkShareSlider();
    void coefficientSlider();
};

// The ten expected texts are the six parameters followed by the four readouts, in the order in
// which startPositions() appends them.
void tst_BoxTexts::startPositions_data() {
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("period") << QByteArray(".")
                            << QStringList{"100",     "4", "22",    "5",     "33.33",
                                           "-0.0939", "5", "70.77", "50.77", "48.52"};
    QTest::newRow("comma") << QByteArray(",")
                           << QStringList{"100",     "4", "22",    "5",     "33,33",
                                          "-0,0939", "5", "70,77", "50,77", "48,52"};
}

void tst_BoxTexts::startPositions() {
    QFETCH(QByteArray, separator);
    QFETCH(QStringList, expected);
    // The view points into the fetched array, so that array has to outlive every use of the
    // separator.
    const std::string_view sep(separator.constData(), static_cast<std::size_t>(separator.size()));

    // A default-constructed set of positions is the start state; the expected texts depend on
    // those defaults.
    const model::SliderPositions start;
    QStringList actual;
    for (const std::string& s : parameterTextsAt(start, sep))
        actual << text(s);
    for (const std::string& s : readoutTextsAt(start, sep))
        actual << text(s);
    QCOMPARE(actual, expected);
}

// Each box shows its own field: distinct values in every field reach the right box.
void tst_BoxTexts::parameterOrder() {
    model::CoolingParameters p;
    p.CoffeeTemp = 61;
    p.MilkTemp = 7;
    p.RoomTemp = 19;
    p.MixTime = 12.5;
    // Stored as a fraction but shown in percent, so 0.25 is expected as "25". The coefficient
    // below is stored positive and shown with a minus sign.
    p.MilkFraction = 0.25;
    p.CoolingCoeff = 0.125;
    // Not one of the six texts. Its value differs from all the others, so it would be noticed if
    // it landed in one of their boxes.
    p.ReadTime = 33.3;
    const auto texts = model::parameterTexts(p);
    const QStringList actual{text(texts[0]), text(texts[1]), text(texts[2]),
                             text(texts[3]), text(texts[4]), text(texts[5])};
    QCOMPARE(actual, (QStringList{"61", "7", "19", "12.5", "25", "-0.125"}));
}

void tst_BoxTexts::readoutOrder() {
    // 70.125 is exact in binary and so a true tie at two decimals; the expected "70,13" demands
    // rounding up, where rounding half to even would give 70,12. The readouts also keep their
    // trailing zeros, "50,50" and "48,00", while the reading time stays short as "7,5".
    const model::Readouts r{70.125, 50.5, 48.0};
    const auto texts = model::readoutTexts(7.5, r, ",");
    const QStringList actual{text(texts[0]), text(texts[1]), text(texts[2]), text(texts[3])};
    QCOMPARE(actual, (QStringList{"7,5", "70,13", "50,50", "48,00"}));
}

// The three temperatures show whole numbers at every position.
void tst_BoxTexts::temperatureSliders() {
    model::SliderPositions s;
    for (int position = model::CoffeeTempScale.min; position <= model::CoffeeTempScale.max;
         ++position) {
        s.coffeeTemp = position;
        QCOMPARE(text(parameterTextsAt(s)[0]), QString::number(position));
    }
    // Back to the start positions, so that only one slider is moved in each loop.
    s = {};
    for (int position = model::MilkTempScale.min; position <= model::MilkTempScale.max;
         ++position) {
        s.milkTemp = position;
        QCOMPARE(text(parameterTextsAt(s)[1]), QString::number(position));
    }
    s = {};
    for (int position = model::RoomTempScale.min; position <= model::RoomTempScale.max;
         ++position) {
        s.roomTemp = position;
        QCOMPARE(text(parameterTextsAt(s)[2]), QString::number(position));
    }
}

void tst_BoxTexts::timeSliders_data() {
    QTest::addColumn<bool>("readingTime");
    QTest::addColumn<QByteArray>("separator");

    QTest::newRow("mixing time Edit4") << false << QByteArray(".");
    QTest::newRow("reading time Edit7") << true << QByteArray(".");
    QTest::newRow("mixing time Edit4, comma") << false << QByteArray(",");
    QTest::newRow("reading time Edit7, comma") << true << QByteArray(",");
}

// All 401 positions of the mixing and the reading time: position / 10 minutes.
void tst_BoxTexts::timeSliders() {
    QFETCH(bool, readingTime);
    QFETCH(QByteArray, separator);
    const std::string_view sep(separator.constData(), static_cast<std::size_t>(separator.size()));
    const model::QuantityScale range = readingTime ? model::ReadTimeScale : model::MixTimeScale;

    // Pins the number of positions, so that a changed range fails here instead of quietly testing
    // fewer values.
    QCOMPARE(range.max - range.min + 1, 401);
    for (int position = range.min; position <= range.max; ++position) {
        model::SliderPositions s;
        if (readingTime)
            s.readTime = position;
        else
            s.mixTime = position;
        // The two times sit in different arrays: the reading time is the first readout, the mixing
        // time the fourth parameter.
        const QString actual =
            text(readingTime ? readoutTextsAt(s, sep)[0] : parameterTextsAt(s, sep)[3]);
        QCOMPARE(actual, scaledText(position, 1, QString::fromLatin1(separator)));
    }
}

void tst_BoxTexts::milkShareSlider_data() {
    QTest::addColumn<QByteArray>("separator");
    QTest::newRow("period") << QByteArray(".");
    QTest::newRow("comma") << QByteArray(",");
}

// All 8001 positions of the milk share: position / 100 percent (0.01, 33.33, 80).
void tst_BoxTexts::milkShareSlider() {
    QFETCH(QByteArray, separator);
    const std::string_view sep(separator.constData(), static_cast<std::size_t>(separator.size()));

    // These two lines check the helper itself, since the loop takes its results as the truth: one
    // case with a padded zero, one without a fraction.
    QCOMPARE(scaledText(1, 2), QStringLiteral("0.01"));
    QCOMPARE(scaledText(8000, 2), QStringLiteral("80"));
    for (int position = model::MilkFractionScale.min; position <= model::MilkFractionScale.max;
         ++position) {
        model::SliderPositions s;
        s.milkFraction = position;
        // Position 3333 has to read "33.33" and 8000 just "80", without a separator.
        QCOMPARE(text(parameterTextsAt(s, sep)[4]),
                 scaledText(position, 2, QString::fromLatin1(separator)));
    }
}

// All 8801 positions of the coefficient: −position / 10000 (-0.02 … -0.9).
void tst_BoxTexts::coefficientSlider() {
    QCOMPARE(scaledText(939, 4), QStringLiteral("0.0939"));
    QCOMPARE(scaledText(9000, 4), QStringLiteral("0.9"));
    for (int position = model::CoolingCoeffScale.min; position <= model::CoolingCoeffScale.max;
         ++position) {
        model::SliderPositions s;
        s.coolingCoeff = position;
        // The slider position is positive and only the shown value is negative: 939 becomes
        // "-0.0939" and 9000 "-0.9". The helper supplies the digits, the minus is added here.
        QCOMPARE(text(parameterTextsAt(s)[5]), QLatin1Char('-') + scaledText(position, 4));
    }
}

QTEST_APPLESS_MAIN(tst_BoxTexts)
#include "tst_boxtexts.moc"
