// The pixel mapping of the chart: x = 40 + round(20·t), y = 410 − round(4·T), rounded half to
// even on the extended-precision product.
#include "diagram/plotter.h"

#include <QTest>

class PixelMappingTest : public QObject {
    Q_OBJECT

private slots:
    void timeToColumn_data();
    void timeToColumn();
    void temperatureToRow_data();
    void temperatureToRow();
};

void PixelMappingTest::timeToColumn_data() {
    QTest::addColumn<long double>("minutes");
    QTest::addColumn<int>("column");

    QTest::newRow("minute 0 on the temperature axis") << 0.0L << 40;
    QTest::newRow("one sample step") << 0.05L << 41;
    QTest::newRow("minute 5") << 5.0L << 140;
    QTest::newRow("last sample time") << 39.99999999999986L << 840;
    QTest::newRow("minute 40 beyond the last column") << 40.0L << 840;
    QTest::newRow("one step left of minute 5") << 5.0L - 0.05L << 139;
    // Exact ties go to the even neighbour.
    QTest::newRow("2.5 rounds down to 2") << 0.125L << 42;
    QTest::newRow("7.5 rounds up to 8") << 0.375L << 48;
    QTest::newRow("12.5 rounds down to 12") << 0.625L << 52;
    QTest::newRow("17.5 rounds up to 18") << 0.875L << 58;
    QTest::newRow("22.5 rounds down to 22") << 1.125L << 62;
    // Just above a tie in extended precision; a double product would see the tie itself.
    QTest::newRow("a hair above 2.5") << 0.125L + 0x1p-60L << 43;
}

void PixelMappingTest::timeToColumn() {
    QFETCH(long double, minutes);
    QFETCH(int, column);
    QCOMPARE(diagram::PlotX(minutes), column);
}

void PixelMappingTest::temperatureToRow_data() {
    QTest::addColumn<long double>("celsius");
    QTest::addColumn<int>("row");

    QTest::newRow("0 °C on the time axis") << 0.0L << 410;
    QTest::newRow("10 °C") << 10.0L << 370;
    QTest::newRow("100 °C on the top grid row") << 100.0L << 10;
    QTest::newRow("default mixture 68.0032 °C") << 68.0032L << 138;
    // Exact ties go to the even neighbour.
    QTest::newRow("0.5 rounds down to 0") << 0.125L << 410;
    QTest::newRow("1.5 rounds up to 2") << 0.375L << 408;
    QTest::newRow("272.5 rounds down to 272") << 68.125L << 138;
    QTest::newRow("273.5 rounds up to 274") << 68.375L << 136;
    // A hair either side of the tie 3.5, visible only in extended precision.
    QTest::newRow("a hair below 3.5") << 0.875L - 0x1p-60L << 407;
    QTest::newRow("a hair above 3.5") << 0.875L + 0x1p-60L << 406;
}

void PixelMappingTest::temperatureToRow() {
    QFETCH(long double, celsius);
    QFETCH(int, row);
    QCOMPARE(diagram::PlotY(celsius), row);
}

QTEST_MAIN(PixelMappingTest)
#include "tst_pixelmapping.moc"
