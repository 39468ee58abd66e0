// The table of values and the chart caption: every text equals the box text the window would
// show, the tab-separated and CSV layouts parse back into exactly those texts, and CSV fields
// are quoted where a spreadsheet needs it and nowhere else.
#include "model/numbertext.h"
#include "model/valuetable.h"
#include "tests/common/tablereader.h"

#include <QTest>

#include <string>
#include <vector>

Q_DECLARE_METATYPE(model::SliderPositions)

namespace {

using model::SliderPositions;
using tablereader::Fields;
using tablereader::parseCsv;
using tablereader::parseTabSeparated;
using tablereader::Records;
using tablereader::splitLines;

/// Slider settings worth a table each: the start values and settings at the ends of the ranges.
struct Setting {
    const char* name;
    SliderPositions positions;
};

std::vector<Setting> settings() {
    std::vector<Setting> result;
    result.push_back({"start values", SliderPositions{}});
    SliderPositions s;
    s.mixTime = 0;
    result.push_back({"mixing at minute 0", s});
    s = {};
    s.mixTime = 400;
    s.milkFraction = 8000;
    result.push_back({"mixing at minute 40, 80 % milk", s});
    s = {};
    s.mixTime = 2;
    s.milkFraction = 0;
    result.push_back({"mixing at 0.2 min, no milk", s});
    s = {};
    s.coffeeTemp = 50;
    s.milkTemp = 100;
    s.roomTemp = 40;
    s.coolingCoeff = 9000;
    s.mixTime = 377;
    result.push_back({"milk warmer than the room, fastest cooling", s});
    s = {};
    s.roomTemp = 0;
    s.milkTemp = 0;
    s.coolingCoeff = 200;
    s.milkFraction = 1;
    s.mixTime = 399;
    result.push_back({"cold room, slowest cooling", s});
    return result;
}

/// position / 10 as its short decimal text from integer arithmetic alone: 0 → "0", 45 → "4.5".
std::string tenthsText(int position, const std::string& separator) {
    std::string text = std::to_string(position / 10);
    if (position % 10 != 0)
        text += separator + std::to_string(position % 10);
    return text;
}

/// The box texts Edit7 … Edit10 with the reading-time slider at readTime, computed directly.
Fields expectedRow(SliderPositions positions, int readTime, const std::string& separator) {
    positions.readTime = readTime;
    const model::CoolingParameters p = model::parametersFromPositions(positions);
    const auto texts =
        model::readoutTexts(p.ReadTime, model::computeReadouts(p).readouts, separator);
    return Fields(texts.begin(), texts.end());
}

Fields expectedParameterTexts(const SliderPositions& positions, const std::string& separator) {
    const auto texts = model::parameterTexts(model::parametersFromPositions(positions), separator);
    return Fields(texts.begin(), texts.end());
}

const Fields ParameterNames{"Start-Temperatur Kaffee (schwarz)",
                            "Milchtemperatur",
                            "Raumtemperatur",
                            "Zeitpunkt der Mischung",
                            "Milchanteil",
                            "Abk\xc3\xbchlungskoeffizient"};
const Fields ParameterUnits{"\xc2\xb0"
                            "C",
                            "\xc2\xb0"
                            "C",
                            "\xc2\xb0"
                            "C",
                            "min",
                            "%",
                            "1/min"};
const Fields ColumnHeader{"Zeit [min]",
                          "Kaffee schwarz [\xc2\xb0"
                          "C]",
                          "sofort gemischt [\xc2\xb0"
                          "C]",
                          "sp\xc3\xa4ter gemischt [\xc2\xb0"
                          "C]"};

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

QByteArray joined(const Fields& fields) {
    QByteArray out;
    for (const std::string& f : fields)
        out += bytes(f) + '|';
    return out;
}

/// Checks the parsed records against the box texts: six parameter records, an empty record, the
/// column header and one record per reading-time position.
void verifyRecords(const Records& records, const SliderPositions& positions,
                   const std::string& separator) {
    QCOMPARE(records.size(), std::size_t{6 + 1 + 1 + 401});
    const Fields values = expectedParameterTexts(positions, separator);
    for (std::size_t i = 0; i < 6; ++i)
        QCOMPARE(joined(records[i]), joined({ParameterNames[i], values[i], ParameterUnits[i]}));
    QCOMPARE(joined(records[6]), joined({""}));
    QCOMPARE(joined(records[7]), joined(ColumnHeader));
    for (int position = 0; position <= 400; ++position) {
        const Fields& row = records[8 + static_cast<std::size_t>(position)];
        QCOMPARE(joined(row), joined(expectedRow(positions, position, separator)));
        QCOMPARE(bytes(row[0]), bytes(tenthsText(position, separator)));
    }
}

} // namespace

class tst_ValueTable : public QObject {
    Q_OBJECT

private slots:
    void rowsAreTheBoxTexts_data();
    void rowsAreTheBoxTexts();
    void tabTextParsesBack_data();
    void tabTextParsesBack();
    void csvParsesBack_data();
    void csvParsesBack();
    void csvFieldSeparator_data();
    void csvFieldSeparator();
    void csvFieldQuoting_data();
    void csvFieldQuoting();
    void captionNamesEveryValue_data();
    void captionNamesEveryValue();
};

namespace {

/// Rows: every setting with a period, a comma and a two-byte decimal separator.
void addSettingRows() {
    QTest::addColumn<SliderPositions>("positions");
    QTest::addColumn<QByteArray>("separator");
    for (const Setting& setting : settings()) {
        for (const char* separator : {".", ",", "\xd9\xab"}) { // U+066B Arabic decimal separator
            QTest::addRow("%s, separator %s", setting.name, separator)
                << setting.positions << QByteArray(separator);
        }
    }
}

std::string stdString(const QByteArray& b) {
    return b.toStdString();
}

} // namespace

void tst_ValueTable::rowsAreTheBoxTexts_data() {
    addSettingRows();
}

void tst_ValueTable::rowsAreTheBoxTexts() {
    QFETCH(SliderPositions, positions);
    QFETCH(QByteArray, separator);
    const std::string sep = stdString(separator);

    const model::ValueTable table = model::valueTable(positions, sep);
    QCOMPARE(table.rows.size(), std::size_t{401});
    for (std::size_t i = 0; i < 6; ++i) {
        QCOMPARE(bytes(table.parameters[i].name), bytes(ParameterNames[i]));
        QCOMPARE(bytes(table.parameters[i].value),
                 bytes(expectedParameterTexts(positions, sep)[i]));
        QCOMPARE(bytes(table.parameters[i].unit), bytes(ParameterUnits[i]));
    }
    QCOMPARE(joined(Fields(table.columns.begin(), table.columns.end())), joined(ColumnHeader));
    for (int position = 0; position <= 400; ++position) {
        const auto& row = table.rows[static_cast<std::size_t>(position)];
        QCOMPARE(joined(Fields(row.begin(), row.end())),
                 joined(expectedRow(positions, position, sep)));
    }

    // The reading-time slider's own position changes no row: the table covers all of them.
    for (const int readTime : {0, 123, 400}) {
        SliderPositions moved = positions;
        moved.readTime = readTime;
        QCOMPARE(model::valueTable(moved, sep).rows, table.rows);
    }
}

void tst_ValueTable::tabTextParsesBack_data() {
    addSettingRows();
}

void tst_ValueTable::tabTextParsesBack() {
    QFETCH(SliderPositions, positions);
    QFETCH(QByteArray, separator);
    const std::string sep = stdString(separator);

    const std::string text = model::tabSeparatedText(model::valueTable(positions, sep));
    QVERIFY(text.find('\r') == std::string::npos);
    QCOMPARE(text.back(), '\n');
    verifyRecords(parseTabSeparated(text), positions, sep);
}

void tst_ValueTable::csvParsesBack_data() {
    addSettingRows();
}

void tst_ValueTable::csvParsesBack() {
    QFETCH(SliderPositions, positions);
    QFETCH(QByteArray, separator);
    const std::string sep = stdString(separator);
    const char fieldSeparator = model::csvFieldSeparator(sep);

    const std::string text = model::csvText(model::valueTable(positions, sep), fieldSeparator);
    QVERIFY2(text.rfind("\xef\xbb\xbf", 0) == std::string::npos,
             "the byte-order mark belongs to the file writer");
    QVERIFY(text.size() > 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    verifyRecords(parseCsv(text, fieldSeparator), positions, sep);

    // Nothing in this table needs quotes: a spreadsheet sees plain numbers.
    QVERIFY(text.find('"') == std::string::npos);
}

void tst_ValueTable::csvFieldSeparator_data() {
    QTest::addColumn<QByteArray>("decimalSeparator");
    QTest::addColumn<char>("fieldSeparator");
    QTest::newRow("period") << QByteArray(".") << ',';
    QTest::newRow("comma") << QByteArray(",") << ';';
    QTest::newRow("Arabic decimal separator") << QByteArray("\xd9\xab") << ',';
}

void tst_ValueTable::csvFieldSeparator() {
    QFETCH(QByteArray, decimalSeparator);
    QFETCH(char, fieldSeparator);
    QCOMPARE(model::csvFieldSeparator(stdString(decimalSeparator)), fieldSeparator);
}

void tst_ValueTable::csvFieldQuoting_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("number") << QByteArray("48.52") << ',' << QByteArray("48.52");
    QTest::newRow("decimal comma under ;") << QByteArray("48,52") << ';' << QByteArray("48,52");
    QTest::newRow("decimal comma under ,") << QByteArray("48,52") << ',' << QByteArray("\"48,52\"");
    QTest::newRow("semicolon under ;") << QByteArray("a;b") << ';' << QByteArray("\"a;b\"");
    QTest::newRow("quote") << QByteArray("5\" Tasse") << ',' << QByteArray("\"5\"\" Tasse\"");
    QTest::newRow("line feed") << QByteArray("a\nb") << ';' << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << QByteArray("a\rb") << ',' << QByteArray("\"a\rb\"");
    QTest::newRow("empty") << QByteArray("") << ',' << QByteArray("");
    QTest::newRow("umlaut and degree") << QByteArray("sp\xc3\xa4ter [\xc2\xb0"
                                                     "C]")
                                       << ';'
                                       << QByteArray("sp\xc3\xa4ter [\xc2\xb0"
                                                     "C]");
}

void tst_ValueTable::csvFieldQuoting() {
    QFETCH(QByteArray, text);
    QFETCH(char, separator);
    QFETCH(QByteArray, field);
    const std::string quoted = model::csvField(stdString(text), separator);
    QCOMPARE(bytes(quoted), field);

    // Whatever the quoting, the reader gets the text back.
    const Records records = parseCsv(quoted + "\r\n", separator);
    QCOMPARE(records.size(), std::size_t{1});
    QCOMPARE(joined(records[0]), joined({stdString(text)}));
}

void tst_ValueTable::captionNamesEveryValue_data() {
    addSettingRows();
}

void tst_ValueTable::captionNamesEveryValue() {
    QFETCH(SliderPositions, positions);
    QFETCH(QByteArray, separator);
    const std::string sep = stdString(separator);

    const std::vector<std::string> lines = splitLines(model::chartCaption(positions, sep), "\n");
    QCOMPARE(lines.size(), std::size_t{11});
    QVERIFY(lines[0].find("Brauntrunk") != std::string::npos);

    const Fields parameters = expectedParameterTexts(positions, sep);
    for (std::size_t i = 0; i < 6; ++i) {
        QCOMPARE(bytes(lines[1 + i]),
                 bytes(ParameterNames[i] + ": " + parameters[i] + " " + ParameterUnits[i]));
    }
    const Fields readouts = expectedRow(positions, positions.readTime, sep);
    const Fields readoutUnits{"min", ParameterUnits[0], ParameterUnits[0], ParameterUnits[0]};
    const std::vector<std::string> readoutNames{"Ablesezeitpunkt", "Kaffee schwarz",
                                                "sofort gemischt", "sp\xc3\xa4ter gemischt"};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& line = lines[7 + i];
        QVERIFY2(line.rfind(readoutNames[i], 0) == 0, line.c_str());
        const std::string tail = ": " + readouts[i] + " " + readoutUnits[i];
        QVERIFY2(line.size() > tail.size() &&
                     line.compare(line.size() - tail.size(), tail.size(), tail) == 0,
                 line.c_str());
    }
}

QTEST_APPLESS_MAIN(tst_ValueTable)
#include "tst_valuetable.moc"
