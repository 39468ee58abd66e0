// The table of values and the texts that go with a chart: every number equals the box text the
// window would show; the tab-separated and CSV layouts are a header record and one record of ten
// fields per reading time that parse back into exactly those texts; CSV fields are quoted where
// a spreadsheet's default import would split them and nowhere else.
#include "model/numbertext.h"
#include "model/valuetable.h"
#include "tests/common/catalogue.h"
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

/// The header of the six constant columns: name and unit in brackets.
Fields parameterHeader() {
    Fields header;
    for (std::size_t i = 0; i < 6; ++i)
        header.push_back(ParameterNames[i] + " [" + ParameterUnits[i] + "]");
    return header;
}

/// The record a spreadsheet gets for a reading time: the readouts, then the six parameters.
Fields expectedRecord(const SliderPositions& positions, int readTime,
                      const std::string& separator) {
    Fields record = expectedRow(positions, readTime, separator);
    const Fields parameters = expectedParameterTexts(positions, separator);
    record.insert(record.end(), parameters.begin(), parameters.end());
    return record;
}

Fields expectedHeader() {
    Fields header = ColumnHeader;
    const Fields parameters = parameterHeader();
    header.insert(header.end(), parameters.begin(), parameters.end());
    return header;
}

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

QByteArray joined(const Fields& fields) {
    QByteArray out;
    for (const std::string& f : fields)
        out += bytes(f) + '|';
    return out;
}

/// Checks the parsed records against the box texts: the header, then one record per
/// reading-time position, each the four readout texts followed by the six parameter texts.
void verifyRecords(const Records& records, const SliderPositions& positions,
                   const std::string& separator) {
    QCOMPARE(records.size(), std::size_t{1 + 401});
    QCOMPARE(joined(records[0]), joined(expectedHeader()));
    for (int position = 0; position <= 400; ++position) {
        const Fields& record = records[1 + static_cast<std::size_t>(position)];
        QCOMPARE(record.size(), std::size_t{10});
        QCOMPARE(joined(record), joined(expectedRecord(positions, position, separator)));
        QCOMPARE(bytes(record[0]), bytes(tenthsText(position, separator)));
    }
}

/// Splits a line the way LibreOffice Calc's import dialog does by default: on tab, comma and
/// semicolon alike, but not inside double quotes (which it drops, undoubling "").
Fields splitOnEverySeparator(const std::string& line) {
    Fields fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (c == '\t' || c == ',' || c == ';')) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

/// A field as it should stand in the CSV text, for box texts and header words (which hold no
/// quotes, CR or LF): in quotes exactly when it holds a comma or a semicolon.
std::string expectedCsvField(const std::string& text) {
    return text.find_first_of(",;") == std::string::npos ? text : '"' + text + '"';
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
    void csvSpellingParsesBack_data();
    void csvSpellingParsesBack();
    void csvFieldSeparator_data();
    void csvFieldSeparator();
    void preselectedCsvSpelling_data();
    void preselectedCsvSpelling();
    void csvFieldQuoting_data();
    void csvFieldQuoting();
    void captionNamesEveryValue_data();
    void captionNamesEveryValue();
    void curveNamesHaveOneSource();
    void settingsLineNamesEverySetting_data();
    void settingsLineNamesEverySetting();
    void settingsLineOfTheStartValues_data();
    void settingsLineOfTheStartValues();
    void englishWordingIsTheCatalogues();
    void wordsAndUnitsFollowTheQuantities_data();
    void wordsAndUnitsFollowTheQuantities();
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

    // Made from parameters computed once, the table is the same.
    const model::ValueTable fromParameters =
        model::valueTable(model::parametersFromPositions(positions), sep);
    QVERIFY(fromParameters.parameters == table.parameters);
    QCOMPARE(fromParameters.columns, table.columns);
    QCOMPARE(fromParameters.rows, table.rows);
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
    QVERIFY(text.find('"') == std::string::npos);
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
}

void tst_ValueTable::csvSpellingParsesBack_data() {
    QTest::addColumn<SliderPositions>("positions");
    QTest::addColumn<int>("spelling");
    for (const Setting& setting : settings()) {
        for (int spelling = 0; spelling < 2; ++spelling) {
            QTest::addRow(
                "%s, %s", setting.name,
                std::string(model::CsvSpellings[static_cast<std::size_t>(spelling)].name).c_str())
                << setting.positions << spelling;
        }
    }
}

void tst_ValueTable::csvSpellingParsesBack() {
    QFETCH(SliderPositions, positions);
    QFETCH(int, spelling);
    const model::CsvSpelling& csv = model::CsvSpellings[static_cast<std::size_t>(spelling)];
    const std::string sep(csv.decimalSeparator);

    const std::string text = model::csvText(model::parametersFromPositions(positions), csv);
    QVERIFY2(text.rfind("\xef\xbb\xbf", 0) == std::string::npos,
             "the byte-order mark belongs to the file writer");
    QCOMPARE(bytes(text),
             bytes(model::csvText(model::valueTable(positions, sep), csv.fieldSeparator)));
    verifyRecords(parseCsv(text, csv.fieldSeparator), positions, sep);

    const std::vector<std::string> lines = splitLines(text, "\r\n");
    QCOMPARE(lines.size(), std::size_t{1 + 401});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Fields expected =
            i == 0 ? expectedHeader() : expectedRecord(positions, static_cast<int>(i) - 1, sep);

        // Quotes around exactly the fields with a comma: the decimal commas.
        std::string line;
        for (const std::string& field : expected) {
            if (!line.empty())
                line += csv.fieldSeparator;
            line += expectedCsvField(field);
        }
        QCOMPARE(bytes(lines[i]), bytes(line));

        // Splitting on tab, comma and semicolon at once, as a spreadsheet's default import
        // does, still gives the ten fields.
        QCOMPARE(joined(splitOnEverySeparator(lines[i])), joined(expected));
    }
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

void tst_ValueTable::preselectedCsvSpelling_data() {
    QTest::addColumn<QByteArray>("localeDecimalSeparator");
    QTest::addColumn<char>("fieldSeparator");
    QTest::addColumn<QByteArray>("decimalSeparator");
    QTest::addColumn<QByteArray>("name");
    const QByteArray semicolon("CSV (Semikolon, Dezimalkomma)");
    const QByteArray comma("CSV (Komma, Dezimalpunkt)");
    QTest::newRow("comma (de_DE)") << QByteArray(",") << ';' << QByteArray(",") << semicolon;
    QTest::newRow("period (en_US)") << QByteArray(".") << ',' << QByteArray(".") << comma;
    // A spelling of its own is not offered: its numbers would be text in every spreadsheet.
    QTest::newRow("Arabic decimal separator")
        << QByteArray("\xd9\xab") << ',' << QByteArray(".") << comma;
    QTest::newRow("empty") << QByteArray() << ',' << QByteArray(".") << comma;
}

void tst_ValueTable::preselectedCsvSpelling() {
    QFETCH(QByteArray, localeDecimalSeparator);
    QFETCH(char, fieldSeparator);
    QFETCH(QByteArray, decimalSeparator);
    QFETCH(QByteArray, name);
    const model::CsvSpelling spelling =
        model::preselectedCsvSpelling(stdString(localeDecimalSeparator));
    QCOMPARE(spelling.fieldSeparator, fieldSeparator);
    QCOMPARE(bytes(std::string(spelling.decimalSeparator)), decimalSeparator);
    QCOMPARE(bytes(std::string(spelling.name)), name);
    // The preselection is one of the two the save dialog lists.
    QVERIFY(spelling == model::CsvSpellings[0] || spelling == model::CsvSpellings[1]);
}

void tst_ValueTable::csvFieldQuoting_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<char>("separator");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("number") << QByteArray("48.52") << ',' << QByteArray("48.52");
    QTest::newRow("negative number under ,")
        << QByteArray("-0.0939") << ',' << QByteArray("-0.0939");
    QTest::newRow("whole number under ;") << QByteArray("100") << ';' << QByteArray("100");
    // A spreadsheet that splits on commas as well would cut 48,52 in two.
    QTest::newRow("decimal comma under ;") << QByteArray("48,52") << ';' << QByteArray("\"48,52\"");
    QTest::newRow("decimal comma under ,") << QByteArray("48,52") << ',' << QByteArray("\"48,52\"");
    QTest::newRow("semicolon under ;") << QByteArray("a;b") << ';' << QByteArray("\"a;b\"");
    QTest::newRow("semicolon under ,") << QByteArray("a;b") << ',' << QByteArray("\"a;b\"");
    QTest::newRow("tab") << QByteArray("a\tb") << ';' << QByteArray("\"a\tb\"");
    QTest::newRow("quote") << QByteArray("5\" Tasse") << ',' << QByteArray("\"5\"\" Tasse\"");
    QTest::newRow("line feed") << QByteArray("a\nb") << ';' << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << QByteArray("a\rb") << ',' << QByteArray("\"a\rb\"");
    QTest::newRow("other separator") << QByteArray("a|b") << '|' << QByteArray("\"a|b\"");
    QTest::newRow("empty") << QByteArray("") << ',' << QByteArray("");
    QTest::newRow("header with brackets and slash")
        << QByteArray("Abk\xc3\xbchlungskoeffizient [1/min]") << ';'
        << QByteArray("Abk\xc3\xbchlungskoeffizient [1/min]");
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

    const std::string caption = model::chartCaption(positions, sep);
    const std::vector<std::string> lines = splitLines(caption, "\n");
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

    // From values computed once, the caption and the named values are the same.
    const model::ChartValues values = model::chartValues(positions);
    QCOMPARE(bytes(model::chartCaption(values.parameters, values.readouts, sep)), bytes(caption));
    QVERIFY(model::namedReadouts(values.parameters, values.readouts, sep) ==
            model::namedReadouts(positions, sep));
    QVERIFY(model::namedParameters(values.parameters, sep) ==
            model::namedParameters(positions, sep));
}

void tst_ValueTable::curveNamesHaveOneSource() {
    // The legend names each curve with the words of the readout labels and its colour in the
    // window's labels ("( grau )", "( rot )", "( blau )").
    const Fields legend{"Kaffee schwarz (grau)", "sofort gemischt (rot)",
                        "sp\xc3\xa4ter gemischt (blau)"};
    QCOMPARE(model::Curves.size(), legend.size());
    const auto readouts = model::namedReadouts(SliderPositions{});
    for (std::size_t i = 0; i < legend.size(); ++i) {
        QCOMPARE(bytes(model::legendText(model::Curves[i])), bytes(legend[i]));
        // The same curve in the readout names and the table's header.
        QCOMPARE(bytes(readouts[1 + i].name), bytes(legend[i]));
        QCOMPARE(bytes(ColumnHeader[1 + i]),
                 bytes(std::string(model::Curves[i].name) + " [" + ParameterUnits[0] + "]"));
    }
}

void tst_ValueTable::settingsLineNamesEverySetting_data() {
    addSettingRows();
}

void tst_ValueTable::settingsLineNamesEverySetting() {
    QFETCH(SliderPositions, positions);
    QFETCH(QByteArray, separator);
    const std::string sep = stdString(separator);

    const Fields values = expectedParameterTexts(positions, sep);
    const std::string readTime = expectedRow(positions, positions.readTime, sep)[0];
    const std::string degrees = ParameterUnits[0];
    const std::string expected = "Kaffee " + values[0] + " " + degrees + ", Milch " + values[1] +
                                 " " + degrees + ", Raumtemperatur " + values[2] + " " + degrees +
                                 ", Mischung nach " + values[3] + " min, Milchanteil " + values[4] +
                                 " %, Abk\xc3\xbchlungskoeffizient " + values[5] +
                                 " 1/min, Ablesezeitpunkt " + readTime + " min";
    QCOMPARE(bytes(model::settingsLine(model::parametersFromPositions(positions), sep)),
             bytes(expected));
}

void tst_ValueTable::settingsLineOfTheStartValues_data() {
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("line");
    // The start positions: 100 °C, 4 °C, 22 °C, 50 tenths of a minute, 3333/10000 of milk,
    // 939/10000 per minute (shown with the sign of the exponent), reading at 50 tenths.
    QTest::newRow("comma") << QByteArray(",")
                           << QByteArray("Kaffee 100 \xc2\xb0"
                                         "C, Milch 4 \xc2\xb0"
                                         "C, Raumtemperatur 22 \xc2\xb0"
                                         "C, Mischung nach 5 min, Milchanteil 33,33 %, "
                                         "Abk\xc3\xbchlungskoeffizient -0,0939 1/min, "
                                         "Ablesezeitpunkt 5 min");
    QTest::newRow("period") << QByteArray(".")
                            << QByteArray("Kaffee 100 \xc2\xb0"
                                          "C, Milch 4 \xc2\xb0"
                                          "C, Raumtemperatur 22 \xc2\xb0"
                                          "C, Mischung nach 5 min, Milchanteil 33.33 %, "
                                          "Abk\xc3\xbchlungskoeffizient -0.0939 1/min, "
                                          "Ablesezeitpunkt 5 min");
}

void tst_ValueTable::settingsLineOfTheStartValues() {
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, line);
    QCOMPARE(bytes(model::settingsLine(model::parametersFromPositions(SliderPositions{}),
                                       stdString(separator))),
             line);
}

void tst_ValueTable::englishWordingIsTheCatalogues() {
    // The model's copy of the English words, by which the reader knows the program's English
    // tables, is word for word what the catalogue gives the English window.
    const auto translations = catalogue::read(QStringLiteral(CATALOGUE_FILE));
    QVERIFY(!translations.isEmpty());
    const catalogue::TranslatedWording catalogued(translations);
    const model::Wording& fromCatalogue = catalogued.wording();
    const model::Wording& model = model::EnglishWording;
    const auto check = [](std::string_view ours, std::string_view theirs) {
        QCOMPARE(bytes(std::string(ours)), bytes(std::string(theirs)));
    };
    for (std::size_t i = 0; i < model::ParameterCount; ++i) {
        check(model.parameterNames[i], fromCatalogue.parameterNames[i]);
        check(model.settingsWords[i], fromCatalogue.settingsWords[i]);
        QVERIFY(model.parameterNames[i] != model::GermanWording.parameterNames[i]);
    }
    check(model.readTimeName, fromCatalogue.readTimeName);
    check(model.time, fromCatalogue.time);
    check(model.captionTitle, fromCatalogue.captionTitle);
    for (std::size_t i = 0; i < model::Curves.size(); ++i) {
        check(model.curves[i].name, fromCatalogue.curves[i].name);
        check(model.curves[i].colour, fromCatalogue.curves[i].colour);
        QVERIFY(model.curves[i].name != model::Curves[i].name);
    }
}

void tst_ValueTable::wordsAndUnitsFollowTheQuantities_data() {
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QByteArray>("boxText");
    // The box texts of the start values, each its value times its box factor and sign.
    QTest::newRow("coffee") << 0 << QByteArray("Start-Temperatur Kaffee (schwarz)")
                            << QByteArray("\xc2\xb0"
                                          "C")
                            << QByteArray("100");
    QTest::newRow("milk share") << 4 << QByteArray("Milchanteil") << QByteArray("%")
                                << QByteArray("33.33");
    QTest::newRow("coefficient") << 5 << QByteArray("Abk\xc3\xbchlungskoeffizient")
                                 << QByteArray("1/min") << QByteArray("-0.0939");
}

void tst_ValueTable::wordsAndUnitsFollowTheQuantities() {
    // The value table's header and constant columns take each setting's name, unit and box text
    // from its row of the quantities.
    QFETCH(int, quantity);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, unit);
    QFETCH(QByteArray, boxText);
    const auto i = static_cast<std::size_t>(quantity);
    const model::QuantityScale& q = model::Quantities[i];
    QCOMPARE(QByteArray(q.name), name);
    QCOMPARE(QByteArray(q.unit), unit);
    const auto records = model::valueRecords(model::valueTable(SliderPositions{}));
    const std::size_t column = 1 + model::Curves.size() + i;
    QCOMPARE(static_cast<int>(records.front().size()), model::ValueTableColumns);
    QCOMPARE(bytes(records.front()[column]), name + " [" + unit + "]");
    QCOMPARE(bytes(records.back()[column]), boxText);
    QCOMPARE(bytes(model::parameterTexts(model::parametersFromPositions(SliderPositions{}))[i]),
             boxText);
}

QTEST_APPLESS_MAIN(tst_ValueTable)
#include "tst_valuetable.moc"
