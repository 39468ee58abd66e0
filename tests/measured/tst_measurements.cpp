// Reading measured curves: the same measurement written down in every way a class, a logger, a
// spreadsheet or the program itself writes it gives the same curves; the program's value table
// in its older and newer shape gives exactly its three curves; every bad table gives a German
// message naming its line and column; no input, cut anywhere, breaks the reader.
#include "model/cooling.h"
#include "model/measured/measurements.h"
#include "model/valuetable.h"
#include "tests/common/catalogue.h"
#include "tests/measured/messagecheck.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Feeds tables, from data files and from literal bytes, to the reader of measured curves and
// compares what comes back: curves in minutes and °C, units, line and column numbers, notes,
// errors and whether it had to guess. read() runs the reader with default options; two helpers
// check the promises of a successful result, one with strictly rising times, one allowing repeats.
// Value tables are also written by the model while the test runs and read back, which ties writer
// and reader together. Later tests pass ReadOptions in place of guesses.
Q_DECLARE_METATYPE(model::SliderPositions)
Q_DECLARE_METATYPE(model::measured::ReadOptions)

namespace {

using model::measured::FieldSeparator;
using model::measured::ReadResult;
using model::measured::TemperatureUnit;
using model::measured::TimeUnit;

/// The measurement every file of the first table holds: two cups, seven readings, as a class
/// wrote it down (minutes, °C).
const std::vector<double> ReferenceMinutes{0, 0.5, 1, 2, 4, 7, 10};
// One inner list for each cup, in the order of the columns and as long as ReferenceMinutes, since
// readsTheSameCurves() indexes both with the same i. Files in Kelvin or °F are compared with these
// numbers too, after conversion.
const std::vector<std::vector<double>> ReferenceCelsius{
    {85.2, 83.9, 82.7, 80.4, 76.3, 71.1, 66.8},
    {78.5, 77.6, 76.8, 75.2, 72.4, 68.7, 65.6},
};

// The directory is a macro the build has to define. A missing file ends the whole program through
// qFatal() and not just one row: data is often loaded inside *_data() slots, and an empty array
// would otherwise be read as an empty file, which has a message of its own.
QByteArray dataFile(const QString& name) {
    QFile file(QStringLiteral(MEASUREMENTS_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open test data %s", qPrintable(name));
    return file.readAll();
}

// Takes the length from the array and not from a terminating zero, so NUL bytes inside the data
// reach the reader. The view points into bytes and holds no copy; the array has to live for as
// long as the view is used.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Reads with default options, so separator, decimal mark, header and columns are left to the
// reader. A string literal converts to QByteArray at the call, but only up to its first NUL; tests
// with NUL bytes therefore build the array with an explicit length.
ReadResult read(const QByteArray& bytes) {
    return model::measured::readMeasurements(view(bytes));
}

/// The same text with every line end replaced: "lf" or "cr".
QByteArray withLineEnds(QByteArray text, const QString& lineEnds) {
    if (lineEnds.isEmpty())
        return text;
    // CR LF becomes LF first, also on the way to a lone CR. Replacing the LF directly would turn
    // each CR LF into two CR, that is a blank line after each row, and the line numbers would no
    // longer be those of the file.
    text.replace("\r\n", "\n");
    if (lineEnds == QLatin1String("cr"))
        text.replace('\n', '\r');
    return text;
}

// Keeps the order of the series, so comparing the list checks number, names and order of the
// curves at once.
QStringList namesOf(const ReadResult& result) {
    QStringList names;
    for (const auto& s : result.series)
        names << QString::fromStdString(s.name);
    return names;
}

// Searches the bytes for a part of a note, so text has to be UTF-8 like the notes. One hit is
// enough; tests that care about the number or order of notes compare the whole list.
bool notesMention(const ReadResult& result, const char* text) {
    for (const std::string& note : result.notes) {
        if (note.find(text) != std::string::npos)
            return true;
    }
    return false;
}

/// Every promise of a successful read: points in pairs, finite, times strictly increasing.
void checkWellFormed(const ReadResult& result) {
    // A failing QVERIFY returns from this helper only. The failure is recorded, but the test that
    // called it goes on, so tests that index into the series afterwards establish first that the
    // read succeeded.
    QVERIFY(result.ok());
    QVERIFY(!result.series.empty());
    for (const auto& s : result.series) {
        QCOMPARE(s.minutes.size(), s.celsius.size());
        QVERIFY(!s.minutes.empty());
        for (std::size_t i = 0; i < s.minutes.size(); ++i) {
            QVERIFY(std::isfinite(s.minutes[i]));
            QVERIFY(std::isfinite(s.celsius[i]));
            // Starts at the second point, as i - 1 would wrap round for i = 0. Equal neighbours
            // fail here, which is the difference to checkOrdered().
            if (i > 0)
                QVERIFY(s.minutes[i] > s.minutes[i - 1]);
        }
    }
}

/// The promises of a successful read where a time may repeat: points in pairs, finite, times
/// never going back.
void checkOrdered(const ReadResult& result) {
    QVERIFY(result.ok());
    QVERIFY(!result.series.empty());
    for (const auto& s : result.series) {
        QCOMPARE(s.minutes.size(), s.celsius.size());
        QVERIFY(!s.minutes.empty());
        for (std::size_t i = 0; i < s.minutes.size(); ++i) {
            QVERIFY(std::isfinite(s.minutes[i]));
            QVERIFY(std::isfinite(s.celsius[i]));
            // Equal times pass, as in 0, 2, 2 from a logger that writes several readings within
            // one step of its clock; 2, 1 does not.
            if (i > 0)
                QVERIFY(s.minutes[i] >= s.minutes[i - 1]);
        }
    }
}

/// The window's English words, as the catalogue in the source tree translates the model's.
const model::Wording& englishWording() {
    // Static, so the catalogue is read once, at the first call, and the words stay valid for the
    // rest of the run. The path climbs from the test data to the source tree, so moving the data
    // directory breaks it.
    static const catalogue::TranslatedWording english(
        catalogue::read(QStringLiteral(MEASUREMENTS_DATA_DIR "/../../../i18n/brauntrunk_en.ts")));
    return english.wording();
}

// A std::string_view need not end in a zero, so its length is passed along; the bytes are taken as
// UTF-8.
QString text(std::string_view word) {
    return QString::fromUtf8(word.data(), qsizetype(word.size()));
}

QStringList curveNamesOf(const model::Wording& words) {
    QStringList names;
    for (const model::Curve& curve : words.curves)
        names << text(curve.name);
    return names;
}

} // namespace

// The tests share no state but the words of englishWording(). A new kind of input often needs a
// row in more than one table: the curves it gives, the notes with their number or, if it is
// refused, a row in rejects_data(), which messageIsTheTemplateFilled_data() takes over.
class TestMeasurements : public QObject {
    Q_OBJECT

private slots:
    void readsTheSameCurves_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("lineEnds");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<int>("separator");
        QTest::addColumn<int>("timeUnit");
        QTest::addColumn<bool>("unitAssumed");
        QTest::addColumn<int>("temperatureUnit");

        // Building a row through a call lets the compiler check the number and the types of its
        // fields, which a chain of << does not. The enums are stored and compared as int, so a
        // mismatch prints both numbers.
        const auto row = [](const char* name, const char* file, const char* lineEnds,
                            QStringList names, QList<int> columns, FieldSeparator separator,
                            TimeUnit time, bool assumed, TemperatureUnit temperature) {
            QTest::newRow(name) << file << lineEnds << names << columns
                                << static_cast<int>(separator) << static_cast<int>(time) << assumed
                                << static_cast<int>(temperature);
        };
        const auto celsius = TemperatureUnit::Celsius;
        // The column numbers count from 1 and name the temperature columns: with the time in
        // column 1 the two cups are 2 and 3.
        row("logger: comment lines, Time (s)", "logger_seconds.csv", "", {"Cup A", "Cup B"}, {2, 3},
            FieldSeparator::Comma, TimeUnit::Seconds, false, celsius);
        row("spreadsheet: ';' and decimal comma", "tabelle_dezimalkomma.csv", "",
            {"Becher A", "Becher B"}, {2, 3}, FieldSeparator::Semicolon, TimeUnit::Minutes, false,
            celsius);
        row("pasted from a spreadsheet: tabs, t/min", "eingefuegt.tsv", "", {"A", "B"}, {2, 3},
            FieldSeparator::Tab, TimeUnit::Minutes, false, celsius);
        // The same file as in the row above with its line ends turned into lone CR; nothing in the
        // expected result changes.
        row("pasted, lone CR", "eingefuegt.tsv", "cr", {"A", "B"}, {2, 3}, FieldSeparator::Tab,
            TimeUnit::Minutes, false, celsius);
        // Without a header there is no name and no unit to read. The series get numbered names,
        // and the time unit is marked as assumed, the one row of this table where that flag is
        // true.
        row("no header, runs of spaces, blank lines", "ohne_kopf.txt", "", {"Reihe 1", "Reihe 2"},
            {2, 3}, FieldSeparator::Spaces, TimeUnit::Minutes, true, celsius);
        row("Kelvin: [K] and (Kelvin)", "kelvin.csv", "", {"A", "B"}, {2, 3}, FieldSeparator::Comma,
            TimeUnit::Minutes, false, TemperatureUnit::Kelvin);
        // In the file the quotes around A are doubled, inside a quoted field; one of each pair is
        // left in the name.
        row("BOM, CR LF, doubled quotes, empty columns", "bom_crlf.csv", "",
            {"Becher \"A\"", "Becher B"}, {2, 3}, FieldSeparator::Semicolon, TimeUnit::Seconds,
            false, celsius);
        row("BOM, LF", "bom_crlf.csv", "lf", {"Becher \"A\"", "Becher B"}, {2, 3},
            FieldSeparator::Semicolon, TimeUnit::Seconds, false, celsius);
        row("BOM, lone CR", "bom_crlf.csv", "cr", {"Becher \"A\"", "Becher B"}, {2, 3},
            FieldSeparator::Semicolon, TimeUnit::Seconds, false, celsius);
        row("',' between fields, decimal comma in quotes", "komma_in_anfuehrungszeichen.csv", "",
            {"A", "B"}, {2, 3}, FieldSeparator::Comma, TimeUnit::Minutes, false, celsius);
        // The temperatures are at 4 and 6, with other columns before, between and behind them. A
        // series keeps its column number from the file and is not counted anew. What is said of
        // the other columns is checked in notesNameTheLeftOutColumns().
        row("title, running number, date, comment and humidity columns", "zusatzspalten.csv", "",
            {"Becher A", "Becher B"}, {4, 6}, FieldSeparator::Semicolon, TimeUnit::Seconds, false,
            celsius);
        // The names can match only if the umlauts were read as Windows-1252, and the numbers only
        // if the byte for the degree sign led to °F.
        row("spreadsheet in Windows-1252: \u00b0F as byte B0, umlauts, CR LF",
            "fahrenheit_windows1252.csv", "", {"Tasse M\u00fcller", "Tasse K\u00f6hler"}, {2, 3},
            FieldSeparator::Semicolon, TimeUnit::Minutes, false, TemperatureUnit::Fahrenheit);
    }

    // Compares the description first and the numbers after it, so a wrong separator or unit is
    // reported as such and not as a wrong point. The sizes are pinned before the loops use them as
    // bounds.
    void readsTheSameCurves() {
        QFETCH(QString, file);
        QFETCH(QString, lineEnds);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, columns);
        QFETCH(int, separator);
        QFETCH(int, timeUnit);
        QFETCH(bool, unitAssumed);
        QFETCH(int, temperatureUnit);

        const ReadResult result = read(withLineEnds(dataFile(file), lineEnds));
        QVERIFY2(result.ok(), result.error.c_str());
        checkWellFormed(result);
        QCOMPARE(namesOf(result), names);
        QCOMPARE(static_cast<int>(result.fieldSeparator), separator);
        QCOMPARE(static_cast<int>(result.timeUnit), timeUnit);
        QCOMPARE(result.timeUnitAssumed, unitAssumed);
        // Flag and note have to agree: the note about minutes appears exactly where the unit was
        // assumed.
        QCOMPARE(notesMention(result, "als Minuten gelesen"), unitAssumed);
        QVERIFY(!result.programExport);
        QCOMPARE(result.rows, ReferenceMinutes.size());

        QCOMPARE(result.series.size(), ReferenceCelsius.size());
        for (std::size_t s = 0; s < result.series.size(); ++s) {
            const auto& series = result.series[s];
            QCOMPARE(static_cast<int>(series.column), columns[static_cast<qsizetype>(s)]);
            QCOMPARE(static_cast<int>(series.unit), temperatureUnit);
            QCOMPARE(series.minutes.size(), ReferenceMinutes.size());
            for (std::size_t i = 0; i < ReferenceMinutes.size(); ++i) {
                // Seconds / 60 and Kelvin − 273.15 leave at most a rounding error.
                QVERIFY2(std::fabs(series.minutes[i] - ReferenceMinutes[i]) < 1e-12,
                         qPrintable(QStringLiteral("time %1").arg(i)));
                QVERIFY2(std::fabs(series.celsius[i] - ReferenceCelsius[s][i]) < 1e-9,
                         qPrintable(QStringLiteral("series %1, point %2: %3")
                                        .arg(s)
                                        .arg(i)
                                        .arg(series.celsius[i], 0, 'g', 17)));
            }
        }
    }

    /// The columns that are no curves are named in the notes.
    void notesNameTheLeftOutColumns() {
        const ReadResult result = read(dataFile("zusatzspalten.csv"));
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.headerLine, std::size_t{2});
        QCOMPARE(result.timeColumn, std::size_t{3});
        QVERIFY(result.decimalComma);
        QVERIFY(notesMention(result, "Zeile 1 vor der Kopfzeile bleibt"));
        QVERIFY(notesMention(result, "Spalten 2 und 5 enthalten keine Zahlen"));
        QVERIFY(notesMention(result, "Spalte 7 nennt keine Temperatur und bleibt"));
        QVERIFY(notesMention(result, "Spalte 1 steht vor der Zeitspalte und bleibt"));
    }

    /// Columns that name a setting of the program are no curves, outside its value table too.
    void settingColumnsAreLeftOut() {
        // The degree sign is written as its two UTF-8 bytes, and the literal is split before the
        // C: a hexadecimal escape takes in all hex digits that follow, so b0 and C would become
        // one number too large for a char. Other literals here are split before F and c for the
        // same reason.
        const ReadResult result = read("Zeit [min];Becher [\xc2\xb0"
                                       "C];Raumtemperatur [\xc2\xb0"
                                       "C];"
                                       "Milchanteil;Kommentar\n0;80;21;30;a\n1;79;21;30;b\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QVERIFY(!result.programExport);
        // Raumtemperatur has a unit of temperature and likely values, so its name has to keep it
        // out. Milchanteil goes by its name as well, Kommentar because its fields are no numbers.
        QCOMPARE(namesOf(result), QStringList{"Becher"});
        QVERIFY(notesMention(result, "Spalten 3 und 4 nennen Einstellungen des Programms"));
        QVERIFY(notesMention(result, "Spalte 5 enth\u00e4lt keine Zahlen"));
    }

    /// A value table with only some of the curve names (changed by hand, or by another version
    /// of the program): its curves are the columns up to the fourth, the settings are left out.
    void partlyRenamedValueTableKeepsFourColumns() {
        // Column 2 still begins with a curve name of the program, the next two do not. The table
        // does not count as an export, yet Start and Milch must not become a fourth and fifth
        // curve, although both are in °C.
        const ReadResult result = read("Zeit [min];Kaffee schwarz (grau) [\xc2\xb0"
                                       "C];Becher mit Milch [\xc2\xb0"
                                       "C];"
                                       "Mischung sp\xc3\xa4ter [\xc2\xb0"
                                       "C];Start [\xc2\xb0"
                                       "C];Milch [\xc2\xb0"
                                       "C]\n"
                                       "0;\"100,00\";\"68,00\";\"100,00\";100;4\n"
                                       "\"0,1\";\"99,27\";\"67,57\";\"99,27\";100;4\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QVERIFY(!result.programExport);
        QCOMPARE(namesOf(result), (QStringList{"Kaffee schwarz (grau)", "Becher mit Milch",
                                               "Mischung sp\u00e4ter"}));
        // Index 2 is column 4 of the file, the last one kept. Its quoted fields 100,00 and 99,27
        // have to arrive as 100 and 99.27.
        QCOMPARE(result.series[2].celsius, (std::vector<double>{100.0, 99.27}));
        QVERIFY(notesMention(result, "Spalten 5 und 6 folgen den Kurven"));
    }

    // Each header gets the same rows, the second with the time 60. That is 1 minute in seconds, 60
    // / 60000 = 0.001 in milliseconds and 3600 in hours, so the number alone tells the units
    // apart.
    void timeUnitFromTheHeader_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("assumed");
        QTest::addColumn<double>("minutesOf60"); // the time "60" in minutes

        const auto s = static_cast<int>(TimeUnit::Seconds);
        const auto min = static_cast<int>(TimeUnit::Minutes);
        QTest::newRow("Time (s)") << QByteArray("Time (s)") << s << false << 1.0;
        QTest::newRow("Zeit [s]") << QByteArray("Zeit [s]") << s << false << 1.0;
        QTest::newRow("sec") << QByteArray("sec") << s << false << 1.0;
        QTest::newRow("Sekunden") << QByteArray("Sekunden") << s << false << 1.0;
        QTest::newRow("Zeit in s") << QByteArray("Zeit in s") << s << false << 1.0;
        QTest::newRow("t / s") << QByteArray("t / s") << s << false << 1.0;
        QTest::newRow("min") << QByteArray("min") << min << false << 60.0;
        QTest::newRow("Minuten") << QByteArray("Minuten") << min << false << 60.0;
        QTest::newRow("Zeit [min]") << QByteArray("Zeit [min]") << min << false << 60.0;
        QTest::newRow("t/min") << QByteArray("t/min") << min << false << 60.0;
        QTest::newRow("Time (ms)") << QByteArray("Time (ms)")
                                   << static_cast<int>(TimeUnit::Milliseconds) << false << 0.001;
        QTest::newRow("Zeit [h]") << QByteArray("Zeit [h]") << static_cast<int>(TimeUnit::Hours)
                                  << false << 3600.0;
        // Three headers without a unit: minutes are taken and marked as assumed. In the last one
        // the brackets hold something that is no unit and must not be taken for one.
        QTest::newRow("Zeit: no unit") << QByteArray("Zeit") << min << true << 60.0;
        QTest::newRow("t: no unit") << QByteArray("t") << min << true << 60.0;
        QTest::newRow("Zeit (Messung 2): no unit")
            << QByteArray("Zeit (Messung 2)") << min << true << 60.0;
    }

    // The header under test is joined to a column T without a unit. The check looks at index 1,
    // the row with 60, as the time 0 is the same in all units.
    void timeUnitFromTheHeader() {
        QFETCH(QByteArray, header);
        QFETCH(int, unit);
        QFETCH(bool, assumed);
        QFETCH(double, minutesOf60);

        const ReadResult result = read(header + ";T\n0;85\n60;80\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(static_cast<int>(result.timeUnit), unit);
        QCOMPARE(result.timeUnitAssumed, assumed);
        QCOMPARE(result.series.size(), std::size_t{1});
        QCOMPARE(result.series[0].name, std::string("T"));
        QCOMPARE(result.series[0].minutes[1], minutesOf60);
    }

    // 300 gives another result in each unit: 26.85 from Kelvin, 300 in °C, about 148.89 from °F.
    // The expected name is what is left of the header once the unit is cut off.
    void temperatureUnitFromTheHeader_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("celsiusOf300"); // the temperature "300" in °C

        const auto k = static_cast<int>(TemperatureUnit::Kelvin);
        const auto c = static_cast<int>(TemperatureUnit::Celsius);
        QTest::newRow("T [K]") << QByteArray("T [K]") << "T" << k << 26.85;
        QTest::newRow("T (K)") << QByteArray("T (K)") << "T" << k << 26.85;
        QTest::newRow("T/K") << QByteArray("T/K") << "T" << k << 26.85;
        // A header made of the unit alone keeps it as its name, here and in the next row; cutting
        // it off would leave the curve without one.
        QTest::newRow("K") << QByteArray("K") << "K" << k << 26.85;
        QTest::newRow("Kelvin") << QByteArray("Kelvin") << "Kelvin" << k << 26.85;
        QTest::newRow("Temperatur in Kelvin")
            << QByteArray("Temperatur in Kelvin") << "Temperatur" << k << 26.85;
        QTest::newRow("T [°C]") << QByteArray("T [\xc2\xb0"
                                              "C]")
                                << "T" << c << 300.0;
        QTest::newRow("T in Grad Celsius") << QByteArray("T in Grad Celsius") << "T" << c << 300.0;
        // No unit means °C. Brackets that hold no unit belong to the name, so the next row keeps
        // Temperatur (Becher 1) whole.
        QTest::newRow("Becher 1: no unit") << QByteArray("Becher 1") << "Becher 1" << c << 300.0;
        QTest::newRow("Temperatur (Becher 1): no unit")
            << QByteArray("Temperatur (Becher 1)") << "Temperatur (Becher 1)" << c << 300.0;
        QTest::newRow("T [°F]") << QByteArray("T [\xc2\xb0"
                                              "F]")
                                << "T" << static_cast<int>(TemperatureUnit::Fahrenheit)
                                << (300.0 - 32.0) * 5.0 / 9.0;
    }

    // 300 stands in the first row, so index 0 is compared. The conversions are computed in double,
    // hence a tolerance and not equality.
    void temperatureUnitFromTheHeader() {
        QFETCH(QByteArray, header);
        QFETCH(QString, name);
        QFETCH(int, unit);
        QFETCH(double, celsiusOf300);

        const ReadResult result = read("Zeit [min];" + header + "\n0;300\n1;290\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(result.series[0].name), name);
        QCOMPARE(static_cast<int>(result.series[0].unit), unit);
        QVERIFY(std::fabs(result.series[0].celsius[0] - celsiusOf300) < 1e-9);
    }

    // Two kinds of source: handwritten files, which keep their shape when the writer changes, and
    // text the model writes while the test runs, which follows the writer. With each comes the
    // setting it was made for, from which the expected curves are computed.
    void readsTheProgramsValueTable_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<model::SliderPositions>("positions");
        QTest::addColumn<int>("rows");

        // Handwritten, for the start values: the older shape (parameter block, blank line,
        // header) and the newer one (header first, six constant setting columns).
        QTest::newRow("older shape, ',' and decimal point")
            << dataFile("export_alt.csv") << model::SliderPositions{} << 8;
        QTest::newRow("newer shape, ';' and quoted decimal commas")
            << dataFile("export_neu.csv") << model::SliderPositions{} << 8;

        // Whatever shape the program writes today, for a setting far from the start values.
        model::SliderPositions s;
        // The positions count in steps of the sliders and are turned into quantities by
        // parametersFromPositions(). A curve computed for the start values would not match a table
        // written for these.
        s.coffeeTemp = 50;
        s.milkTemp = 100;
        s.roomTemp = 40;
        s.coolingCoeff = 9000;
        s.mixTime = 377;
        const QByteArray bom("\xef\xbb\xbf");
        // The CSV texts get a byte-order mark, the copied one does not. A comma between fields
        // goes with a decimal point, a semicolon with a decimal comma.
        QTest::newRow("written today, ','")
            << bom + QByteArray::fromStdString(model::csvText(model::valueTable(s, "."), ',')) << s
            << model::ValueTableRows;
        QTest::newRow("written today, ';'")
            << bom + QByteArray::fromStdString(model::csvText(model::valueTable(s, ","), ';')) << s
            << model::ValueTableRows;
        QTest::newRow("copied today, tabs")
            << QByteArray::fromStdString(model::tabSeparatedText(model::valueTable(s, ","))) << s
            << model::ValueTableRows;
    }

    // Uses no stored curves: for each time read from the table the model computes the readouts
    // anew. A column mixed up with its neighbour or a time from another row thus shows as a wrong
    // temperature.
    void readsTheProgramsValueTable() {
        QFETCH(QByteArray, text);
        QFETCH(model::SliderPositions, positions);
        QFETCH(int, rows);

        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        checkWellFormed(result);
        QVERIFY(result.programExport);
        QCOMPARE(namesOf(result),
                 (QStringList{"Kaffee schwarz", "sofort gemischt", "sp\u00e4ter gemischt"}));
        QCOMPARE(result.timeUnit, TimeUnit::Minutes);
        QVERIFY(!result.timeUnitAssumed);
        for (std::size_t s = 0; s < result.series.size(); ++s) {
            const auto& series = result.series[s];
            QCOMPARE(static_cast<int>(series.minutes.size()), rows);
            for (std::size_t i = 0; i < series.minutes.size(); ++i) {
                // The table's times are whole tenths of a minute; its temperatures are the
                // readouts at those times, rounded to two decimals.
                const double tenths = series.minutes[i] * 10;
                QVERIFY(std::fabs(tenths - std::round(tenths)) < 1e-9);
                model::SliderPositions at = positions;
                // readTime counts in tenths of a minute. Rounding is needed because the product
                // can lie slightly below the whole number, and a plain cast would then give the
                // tenth before it.
                at.readTime = static_cast<int>(std::lround(tenths));
                const model::Readouts r =
                    model::computeReadouts(model::parametersFromPositions(at)).readouts;
                // The curves come in the order of the names checked above: black coffee, mixed at
                // once, mixed later.
                const double expected = s == 0   ? r.BlackTemp
                                        : s == 1 ? r.MixFirstTemp
                                                 : r.CoolFirstTemp;
                // Rounding to two decimals moves a value by at most 0.005; the extra 1e-9 leaves
                // room for the error of the arithmetic in a value right between two roundings.
                QVERIFY2(std::fabs(series.celsius[i] - expected) <= 0.005 + 1e-9,
                         qPrintable(QStringLiteral("%1 at %2 min: %3, expected %4")
                                        .arg(QString::fromStdString(series.name))
                                        .arg(series.minutes[i])
                                        .arg(series.celsius[i])
                                        .arg(expected)));
            }
        }
    }

    /// The value table the program writes in English (its words from the catalogue, as the
    /// English window hands them to the model) reads as the German one does: exactly its three
    /// curves, named in English, with the same points; its settings columns are no curves.
    void readsTheProgramsEnglishValueTable_data() {
        QTest::addColumn<QByteArray>("csvSpelling");
        QTest::addColumn<bool>("tabs");
        QTest::addColumn<model::SliderPositions>("positions");

        model::SliderPositions far;
        far.coffeeTemp = 50;
        far.milkTemp = 100;
        far.roomTemp = 40;
        far.coolingCoeff = 9000;
        far.mixTime = 377;
        far.milkFraction = 8000;
        // One pair of rows for each spelling in the model's list, so a spelling added there is
        // tested without a change here. The table carries the name of the spelling, by which the
        // test finds it again in the same list.
        for (const model::CsvSpelling& spelling : model::CsvSpellings) {
            const QByteArray name(spelling.name.data(), qsizetype(spelling.name.size()));
            QTest::addRow("%s, start values", name.constData())
                << name << false << model::SliderPositions{};
            QTest::addRow("%s, far from them", name.constData()) << name << false << far;
        }
        // With tabs set, the CSV spelling is not used: the text comes from tabSeparatedText(),
        // whose decimal comma is passed directly.
        QTest::newRow("copied, tabs") << QByteArray() << true << far;
    }

    void readsTheProgramsEnglishValueTable() {
        QFETCH(QByteArray, csvSpelling);
        QFETCH(bool, tabs);
        QFETCH(model::SliderPositions, positions);
        const model::Wording& english = englishWording();
        // Guards the test against itself: with a first curve that was not translated, both tables
        // could be German, and the comparison of the two would show nothing.
        QVERIFY(english.curves[0].name != model::GermanWording.curves[0].name);

        const model::CoolingParameters p = model::parametersFromPositions(positions);
        // A value to start from; for a CSV row the loop replaces it by the spelling of that name,
        // and the row with tabs does not use it.
        model::CsvSpelling spelling = model::CommaDecimalPoint;
        for (const model::CsvSpelling& s : model::CsvSpellings) {
            if (QByteArray(s.name.data(), qsizetype(s.name.size())) == csvSpelling)
                spelling = s;
        }
        // Writes one setting in the words given, so the English and the German text come from the
        // same parameters and the same spelling and differ in their words.
        const auto written = [&](const model::Wording& words) {
            if (tabs)
                return QByteArray::fromStdString(
                    model::tabSeparatedText(model::valueTable(p, ",", words)));
            return QByteArray("\xef\xbb\xbf") +
                   QByteArray::fromStdString(model::csvText(p, spelling, words));
        };
        const QByteArray englishTable = written(english);
        // The settings columns are there, under their English names.
        QVERIFY(englishTable.contains(text(english.parameterNames[2]).toUtf8() + " ["));

        const ReadResult result = read(englishTable);
        QVERIFY2(result.ok(), result.error.c_str());
        checkWellFormed(result);
        QVERIFY(result.programExport);
        QCOMPARE(namesOf(result), curveNamesOf(english));
        QCOMPARE(result.timeColumn, std::size_t{1});
        QCOMPARE(result.timeUnit, TimeUnit::Minutes);
        QVERIFY(!result.timeUnitAssumed);
        QVERIFY(notesMention(result, "Wertetabelle des Programms"));

        // Point for point the curves of the same table in German.
        const ReadResult german = read(written(model::GermanWording));
        // Without this check the two results could agree because both tables were read as ordinary
        // ones.
        QVERIFY(german.programExport);
        QCOMPARE(result.series.size(), german.series.size());
        for (std::size_t s = 0; s < result.series.size(); ++s) {
            QCOMPARE(result.series[s].column, german.series[s].column);
            QCOMPARE(result.series[s].minutes, german.series[s].minutes);
            QCOMPARE(result.series[s].celsius, german.series[s].celsius);
            QCOMPARE(static_cast<int>(result.series[s].minutes.size()), model::ValueTableRows);
        }
        // The notes are in German whatever the language of the table, so the two lists have to be
        // equal word for word.
        QCOMPARE(result.notes, german.notes);
    }

    /// A column named after a setting of the program, in any language the program writes, is
    /// left out as a setting, also outside its value table; and one named after the mixing
    /// time is no time column, though its unit is minutes.
    void settingColumnsAreLeftOutInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("German");
        QTest::newRow("English") << QStringLiteral("English");
    }

    void settingColumnsAreLeftOutInEveryLanguage() {
        QFETCH(QString, language);
        // The names come from the words the program writes its tables with, so the test follows a
        // renamed setting. The indices into parameterNames are 2 for the room, 3 for the mixing
        // time and 4 for the share.
        const model::Wording& words =
            language == QLatin1String("English") ? englishWording() : model::GermanWording;
        const QByteArray room = text(words.parameterNames[2]).toUtf8();
        const QByteArray share = text(words.parameterNames[4]).toUtf8();
        const QByteArray mixing = text(words.parameterNames[3]).toUtf8();
        const QByteArray time = text(words.time).toUtf8();
        // The mixing time stands first and in minutes, so it would win if the first column with a
        // unit of time were taken. It holds 5 in each row, while the true time runs 0, 1, 2, which
        // the check of the minutes below tells apart.
        const ReadResult result = read(mixing + " [min];" + time +
                                       " [min];Cup [\xc2\xb0"
                                       "C];" +
                                       room +
                                       " [\xc2\xb0"
                                       "C];" +
                                       share + "\n5;0;80;21;30\n5;1;79;21;30\n5;2;78;21;30\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QVERIFY(!result.programExport);
        QCOMPARE(result.timeColumn, std::size_t{2});
        QCOMPARE(namesOf(result), QStringList{"Cup"});
        QCOMPARE(result.series[0].minutes, (std::vector<double>{0, 1, 2}));
        QVERIFY(notesMention(result, "Spalten 1, 4 und 5 nennen Einstellungen des Programms"));
    }

    // Each row is a table to be refused, with its full message and the place reported. Line and
    // column count from 1; a 0 stands where no line or no column is to blame. The messages are
    // written out as literals, so a changed wording in the reader fails here.
    void rejects_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");

        // Shared by two rows, neither of which names a unit of time; the message then asks for
        // minutes, the unit that is assumed.
        const QString expectTime = "(erwartet: Zeit in Minuten).";
        QTest::newRow("empty") << QByteArray()
                               << "Die Datei ist leer (erwartet: Zeit und "
                                  "Temperatur je Zeile)."
                               << 0 << 0;
        QTest::newRow("BOM and blank lines")
            << QByteArray("\xef\xbb\xbf\r\n  \r\n\t\n")
            << "Die Datei ist leer (erwartet: Zeit und Temperatur je Zeile)." << 0 << 0;
        QTest::newRow("header only")
            << QByteArray("Zeit [min];T [\xc2\xb0"
                          "C]\n")
            << "Die Datei enth\u00e4lt keine Zeile mit Zahlen (erwartet: Zeit und Temperatur je "
               "Zeile)."
            << 0 << 0;
        // The place is the first row of numbers, without a column: what is missing is a whole
        // second column and not a field in one.
        QTest::newRow("one column")
            << QByteArray("Zeit [min]\n0\n1\n2\n")
            << "Zeile 2: Die Tabelle hat nur eine Spalte mit Zahlen (erwartet: Zeit und "
               "mindestens eine Temperatur je Zeile)."
            << 2 << 0;
        QTest::newRow("text as temperature")
            << QByteArray("Zeit [min];T [\xc2\xb0"
                          "C]\n0;85\n1;84\n2;abc\n")
            << "Zeile 4, Spalte 2: \u201eabc\u201c ist keine Zahl (erwartet: Temperatur in "
               "\u00b0C)."
            << 4 << 2;
        // The second time has the letter O where a zero should be. The unit in the message comes
        // from the header, seconds here and Kelvin in the next row.
        QTest::newRow("text as time in seconds")
            << QByteArray("Time (s),T\n0,85\n1O,84\n")
            << "Zeile 3, Spalte 1: \u201e1O\u201c ist keine Zahl (erwartet: Zeit in Sekunden)." << 3
            << 1;
        QTest::newRow("text as temperature in Kelvin, tabs")
            << QByteArray("t/min\tT/K\n0\t358\n1\t35x\n")
            << "Zeile 3, Spalte 2: \u201e35x\u201c ist keine Zahl (erwartet: Temperatur in "
               "Kelvin)."
            << 3 << 2;
        QTest::newRow("infinite temperature")
            << QByteArray("0;85\n1;inf\n")
            << "Zeile 2, Spalte 2: \u201einf\u201c ist keine endliche Zahl (erwartet: Temperatur "
               "in \u00b0C)."
            << 2 << 2;
        QTest::newRow("NaN as time") << QByteArray("0;85\nnan;84\n")
                                     << "Zeile 2, Spalte 1: \u201enan\u201c ist keine endliche "
                                        "Zahl " +
                                            expectTime
                                     << 2 << 1;
        // 1e999 is a well-formed number that no double can hold. It has a message of its own,
        // apart from text that is no number and from inf and nan, which are not finite.
        QTest::newRow("beyond double")
            << QByteArray("0;85\n1;1e999\n")
            << "Zeile 2, Spalte 2: \u201e1e999\u201c liegt au\u00dferhalb des Zahlenbereichs "
               "(erwartet: Temperatur in \u00b0C)."
            << 2 << 2;
        // -5 would do in °C but not in Kelvin, so the limit has to be checked in the unit of the
        // column.
        QTest::newRow("below absolute zero")
            << QByteArray("Zeit [min];T [K]\n0;300\n1;-5\n")
            << "Zeile 3, Spalte 2: \u201e-5\u201c liegt unter dem absoluten Nullpunkt "
               "(erwartet: Temperatur in Kelvin)."
            << 3 << 2;
        QTest::newRow("time going back after a blank line")
            << QByteArray("0;85\n5;80\n\n3;82\n")
            << "Zeile 4, Spalte 1: Die Zeit \u201e3\u201c ist nicht sp\u00e4ter als \u201e5\u201c "
               "in Zeile 2 (erwartet: steigende Zeiten)."
            << 4 << 1;
        QTest::newRow("time missing")
            << QByteArray("Zeit;T\n0;85\n;84\n")
            << "Zeile 3, Spalte 1: Die Zeit fehlt " + expectTime << 3 << 1;
        QTest::newRow("quote not closed")
            << QByteArray("Zeit;T\n0;85\n1;\"84\n2;83\n")
            << "Zeile 3, Spalte 2: Das Anf\u00fchrungszeichen wird nicht geschlossen (erwartet: "
               "ein zweites \" am Ende des Feldes)."
            << 3 << 2;
        QTest::newRow("text after a closing quote")
            << QByteArray("Zeit;T\n0;85\n1;84\n2;\"83\"x\n")
            << "Zeile 4, Spalte 2: Nach dem schlie\u00dfenden Anf\u00fchrungszeichen steht "
               "\u201ex\u201c (erwartet: Trennzeichen oder Zeilenende)."
            << 4 << 2;
        // 0,85,2 was meant as 0 and 85,2 but splits into three fields under a header of two. The
        // number of fields gives it away, and the message offers three ways to write the table
        // without doubt.
        QTest::newRow("decimal commas between commas")
            << QByteArray("Zeit [min],T [\xc2\xb0"
                          "C]\n0,85,2\n1,84,1\n")
            << "Zeile 2: 3 Felder, die Kopfzeile hat aber nur 2 \u2013 Dezimalkommas in einer "
               "durch Kommas getrennten Datei? (erwartet: Dezimalpunkt, Semikolon als "
               "Trennzeichen oder Zahlen in Anf\u00fchrungszeichen)."
            << 2 << 0;
        // Milchanteil is a setting of the program, so nothing is left beside the time. The place
        // is the header, as the names decide here and not the numbers.
        QTest::newRow("no temperature column")
            << QByteArray("Zeit [min];Milchanteil [%]\n0;33\n1;33\n")
            << "Zeile 1: Neben der Zeit gibt es keine Temperaturspalte (erwartet: Zeit und "
               "mindestens eine Temperatur je Zeile)."
            << 1 << 0;
        // The third row has one field and a thousand more, 1001 in all; the column reported is the
        // first one beyond the limit.
        QTest::newRow("too many columns")
            << QByteArray("0;85\n1;84\n2") + QByteArray(";1").repeated(1000) + "\n"
            << "Zeile 3: mehr als 1000 Spalten (erwartet: h\u00f6chstens 1000)." << 3 << 1001;
        // The byte ff occurs in no valid UTF-8. The message has to stay valid text, so the
        // replacement character stands for the byte.
        QTest::newRow("broken UTF-8 in the message")
            << QByteArray("Zeit;T\n0;85\n1;8\xff\n")
            << "Zeile 3, Spalte 2: \u201e8\ufffd\u201c ist keine Zahl (erwartet: Temperatur in "
               "\u00b0C)."
            << 3 << 2;
        // Here the header makes the file Windows-1252, so the single byte b0 in the row is shown
        // as a degree sign and not as the replacement character of the row above.
        QTest::newRow("Windows-1252 header, a degree sign among the numbers")
            << QByteArray("Zeit;T (\xb0"
                          "C)\n0;85\n1;8\xb0\n")
            << "Zeile 3, Spalte 2: \u201e8\u00b0\u201c ist keine Zahl (erwartet: Temperatur in "
               "\u00b0C)."
            << 3 << 2;
        // Beyond the doubles only once converted: (1e308 − 32) · 5 / 9 overflows.
        QTest::newRow("\u00b0F beyond double once in \u00b0C")
            << QByteArray("t,T (\xc2\xb0"
                          "F)\n0,1e308\n1,1e308")
            << "Zeile 2, Spalte 2: \u201e1e308\u201c liegt au\u00dferhalb des Zahlenbereichs "
               "(erwartet: Temperatur in \u00b0F)."
            << 2 << 2;
        // A line of the header that does not split under the table's separator is reported
        // where it is, not taken for a sign of another separator.
        QTest::newRow("text after a closing quote in the header, blanks in the rows")
            << QByteArray("\"Zeit\" (s);\"Temp\"x\n0; 85\n1; 84\n")
            << "Zeile 1, Spalte 1: Nach dem schlie\u00dfenden Anf\u00fchrungszeichen steht "
               "\u201e(s)\u201c (erwartet: Trennzeichen oder Zeilenende)."
            << 1 << 1;
        // The same mistake as in the row before, but in the second field: the quote closes behind
        // Temp and an x follows, so column 2 is named.
        QTest::newRow("text after a closing quote in the header, ';'")
            << QByteArray("\"Zeit\";\"Temp\"x\n0;85\n1;84\n")
            << "Zeile 1, Spalte 2: Nach dem schlie\u00dfenden Anf\u00fchrungszeichen steht "
               "\u201ex\u201c (erwartet: Trennzeichen oder Zeilenende)."
            << 1 << 2;
        QTest::newRow("text after a closing quote in the header, tabs")
            << QByteArray("\"Zeit\"\t\"Temp\"x\n0\t85\n1\t84\n")
            << "Zeile 1, Spalte 2: Nach dem schlie\u00dfenden Anf\u00fchrungszeichen steht "
               "\u201ex\u201c (erwartet: Trennzeichen oder Zeilenende)."
            << 1 << 2;
        QTest::newRow("quote not closed in the header")
            << QByteArray("Zeit;\"T\n0;85\n1;84\n")
            << "Zeile 1, Spalte 2: Das Anf\u00fchrungszeichen wird nicht geschlossen (erwartet: "
               "ein zweites \" am Ende des Feldes)."
            << 1 << 2;
        // The limit holds for the header too, though the rows below it have two fields each: Zeit
        // and a thousand names make 1001 columns.
        QTest::newRow("too many columns in the header")
            << QByteArray("Zeit") + QByteArray(";T").repeated(1000) + "\n0;85\n1;84\n"
            << "Zeile 1: mehr als 1000 Spalten (erwartet: h\u00f6chstens 1000)." << 1 << 1001;
    }

    // Message, place and series belong together: a refused table leaves no series at all, not even
    // the rows read before the bad one.
    void rejects() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QFETCH(int, line);
        QFETCH(int, column);

        const ReadResult result = read(text);
        QVERIFY(!result.ok());
        QCOMPARE(QString::fromStdString(result.error), message);
        QCOMPARE(static_cast<int>(result.errorLine), line);
        QCOMPARE(static_cast<int>(result.errorColumn), column);
        QVERIFY(result.series.empty());
    }

    /// The message of every bad table is its template and arguments: filled in one pass, they
    /// give the German error, so that the translations (made from the templates) say what the
    /// German says. A field that holds a placeholder of its own stays as it is.
    void messageIsTheTemplateFilled_data() {
        // Brings the four columns and the rows of rejects() along, so no column is added here. The
        // new rows have to fill all four, although messageIsTheTemplateFilled() fetches only the
        // text and the message.
        rejects_data();
        // Shows why one pass is needed: filled one argument after the other, as with chained calls
        // of arg(), the field already put in would itself be searched for the next placeholder.
        QTest::newRow("placeholders in the field")
            << QByteArray("Zeit;T\n0;85\n1;%1%2\n")
            << "Zeile 3, Spalte 2: \u201e%1%2\u201c ist keine Zahl (erwartet: Temperatur in "
               "\u00b0C)."
            << 3 << 2;
        QTest::newRow("placeholder in the time")
            << QByteArray("Zeit [s];T\n0;85\n%3;84\n")
            << "Zeile 3, Spalte 1: \u201e%3\u201c ist keine Zahl (erwartet: Zeit in Sekunden)." << 3
            << 1;
        // Hours are converted to minutes for the curves, but the message quotes the times as the
        // file has them, 1 and 2, and not 60 and 120.
        QTest::newRow("rows of hours, a time before the one above")
            << QByteArray("Zeit [h];T\n0;85\n2;84\n1;83\n")
            << "Zeile 4, Spalte 1: Die Zeit \u201e1\u201c ist nicht sp\u00e4ter als \u201e2\u201c "
               "in Zeile 3 (erwartet: steigende Zeiten)."
            << 4 << 1;
    }

    void messageIsTheTemplateFilled() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);

        const ReadResult result = read(text);
        // text is a pointer, so it is checked before the message goes to flaw() and filled().
        QVERIFY(result.message.text);
        QVERIFY2(messagecheck::flaw(result.message).isEmpty(),
                 qPrintable(messagecheck::flaw(result.message)));
        // The filled template is held against the literal of the row and against the error, so the
        // three have to be one and the same sentence.
        QCOMPARE(messagecheck::filled(result.message), message);
        QCOMPARE(messagecheck::filled(result.message), QString::fromStdString(result.error));
    }

    /// The same for the notes: one message for each, the template filled giving the German note.
    void notesAreTheirTemplatesFilled_data() {
        QTest::addColumn<QByteArray>("text");
        // The number of notes is part of what is expected, so a note too many fails as well as one
        // that got lost.
        QTest::addColumn<int>("notes");

        // Four, the reasons that notesNameTheLeftOutColumns() looks for one by one.
        QTest::newRow("left-out columns") << dataFile("zusatzspalten.csv") << 4;
        QTest::newRow("the program's value table") << dataFile("export_alt.csv") << 2;
        QTest::newRow("Kelvin") << dataFile("kelvin.csv") << 2;
        // One note for the conversion from °F and one for the assumed minutes, as t names no unit.
        QTest::newRow("Fahrenheit, no unit of time") << QByteArray("t;T [\xc2\xb0"
                                                                   "F]\n0;180\n1;170\n")
                                                     << 2;
        QTest::newRow("lines before the numbers, three text columns")
            << QByteArray("Becher 1\n\nvom Montag\n0;a;b;c;85\n1;a;b;c;84\n") << 3;
        // A single line where the row above has several; German needs another sentence for one
        // than for many, so both have to be tried.
        QTest::newRow("one line before the numbers") << QByteArray("Becher 1\n0;85\n1;84\n") << 2;
        QTest::newRow("lines before the header")
            << QByteArray("Messung\nvom Montag\nZeit [s];T\n0;85\n1;84\n") << 1;
        // Header and rows are built with the same thirteen columns between time and temperature,
        // numbers 2 to 14. They share one note, however long its list of numbers gets.
        QTest::newRow("thirteen text columns")
            << QByteArray("Zeit [min]" + QByteArray(";x").repeated(13) + ";T\n0" +
                          QByteArray(";a").repeated(13) + ";85\n1" + QByteArray(";a").repeated(13) +
                          ";84\n")
            << 1;
        // Three reasons, three notes: Nr stands before the time, columns 3 and 4 are settings, 6
        // and 7 are other quantities. What remains is T in column 5.
        QTest::newRow("settings, other units, numbers before the time")
            << QByteArray("Nr;Zeit [min];Raumtemperatur;Milchanteil;T;Feuchte [%];Licht [lx]\n"
                          "1;0;21;30;85;40;300\n2;1;21;30;84;40;300\n")
            << 3;
        // Split at blanks, the header gives five words and the rows three fields, so names and
        // columns cannot be matched one to one. The table is read all the same.
        QTest::newRow("a header not fitting the columns")
            << QByteArray("Zeit Becher A Becher B\n0 85 78\n1 84 77\n") << 2;
        QTest::newRow("Kelvin without a name") << QByteArray("Zeit;[K]\n0;358\n1;357\n") << 2;
        // Kaffee schwarz is a name of the program, so Becher and Tasse count as its other two
        // curves and columns 5 to 7 are left out in one note, as in
        // partlyRenamedValueTableKeepsFourColumns().
        QTest::newRow("columns after the program's curves")
            << QByteArray("Zeit [min];Kaffee schwarz;Becher;Tasse;Start;Milch;Rest\n"
                          "0;85;78;80;1;2;3\n1;84;77;79;1;2;3\n")
            << 1;

        QTest::newRow("Windows-1252, \u00b0F") << QByteArray("Zeit [min];Temp (\xb0"
                                                             "F)\n0;176\n1;170\n")
                                               << 2;
    }

    void notesAreTheirTemplatesFilled() {
        QFETCH(QByteArray, text);
        QFETCH(int, notes);

        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        // Comparing the sizes with QCOMPARE would print two numbers; QFAIL with the joined text
        // shows which notes there are.
        if (result.notes.size() != std::size_t(notes)) {
            QStringList all;
            for (const std::string& note : result.notes)
                all << QString::fromStdString(note);
            QFAIL(qPrintable(all.join(QLatin1Char('\n'))));
        }
        // Entry i of noteMessages belongs to entry i of notes, so the sizes have to agree before
        // the loop uses one index for both.
        QCOMPARE(result.noteMessages.size(), result.notes.size());
        for (std::size_t i = 0; i < result.notes.size(); ++i) {
            QVERIFY2(messagecheck::flaw(result.noteMessages[i]).isEmpty(),
                     qPrintable(messagecheck::flaw(result.noteMessages[i])));
            QCOMPARE(messagecheck::filled(result.noteMessages[i]),
                     QString::fromStdString(result.notes[i]));
        }
    }

    /// A file that is no UTF-8 comes from a spreadsheet saving in the Windows code page: its
    /// header is read as Windows-1252, so "Temp (°F)" with the degree sign as the byte B0 is in
    /// °F, and a note says so. UTF-8 stays UTF-8, also with a broken byte after its byte-order
    /// mark, and has no such note.
    void characterSet_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("windows1252");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("firstCelsius");

        const auto f = static_cast<int>(TemperatureUnit::Fahrenheit);
        const auto c = static_cast<int>(TemperatureUnit::Celsius);
        // A single byte b0 behind an ASCII character is no valid UTF-8, which gives the character
        // set away. 176 °F are (176 − 32) · 5 / 9 = 80 °C, so the first value shows that the unit
        // was understood as well.
        QTest::newRow("Windows-1252: \u00b0F as byte B0")
            << QByteArray("Zeit [min];Temp (\xb0"
                          "F)\n0;176\n1;170\n")
            << true << QStringList{"Temp"} << f << 80.0;
        QTest::newRow("Windows-1252: umlaut, dash and euro sign in the names")
            << QByteArray("Zeit [min];K\xfchler Becher;Becher \x96 1 \x80\n0;85;70\n1;84;69\n")
            << true << QStringList{"K\u00fchler Becher", "Becher \u2013 1 \u20ac"} << c << 85.0;
        QTest::newRow("Windows-1252: a title line before the header")
            << QByteArray("Messung vom 3. M\xe4rz\nZeit [s];T [\xb0"
                          "F]\n0;212\n60;200\n")
            << true << QStringList{"T"} << f << 100.0;
        QTest::newRow("UTF-8: \u00b0F") << QByteArray("Zeit [min];Temp (\xc2\xb0"
                                                      "F)\n0;176\n1;170\n")
                                        << false << QStringList{"Temp"} << f << 80.0;
        // The byte-order mark settles the matter: the text is UTF-8, and the stray byte becomes
        // the replacement character in the name. Without the mark the same byte in a header would
        // speak for Windows-1252.
        QTest::newRow("UTF-8 with byte-order mark, a broken byte in the header")
            << QByteArray("\xef\xbb\xbfZeit [min];Becher \xb0\n0;85\n1;84\n") << false
            << QStringList{"Becher \ufffd"} << c << 85.0;
        // The header is plain ASCII and the broken byte sits in a text column of a data row, so
        // nothing asks for another character set.
        QTest::newRow("UTF-8 header, a broken byte in a text column")
            << QByteArray("Zeit [min];T;Notiz\n0;85;k\xfchl\n1;84;\n") << false << QStringList{"T"}
            << c << 85.0;
    }

    void characterSet() {
        QFETCH(QByteArray, text);
        QFETCH(bool, windows1252);
        QFETCH(QStringList, names);
        QFETCH(int, unit);
        QFETCH(double, firstCelsius);

        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        checkWellFormed(result);
        QCOMPARE(result.windows1252, windows1252);
        QCOMPARE(namesOf(result), names);
        QCOMPARE(static_cast<int>(result.series[0].unit), unit);
        QVERIFY(std::fabs(result.series[0].celsius[0] - firstCelsius) < 1e-9);
        const char* note =
            "Die Datei ist nicht in UTF-8 gespeichert; sie wurde als Windows-1252 gelesen.";
        QCOMPARE(notesMention(result, note), windows1252);
        // The note on the character set comes first in the list, before those on columns and
        // units.
        if (windows1252)
            QCOMPARE(QString::fromStdString(result.notes.front()), QString::fromUtf8(note));
    }

    /// Every byte from 80 to FF becomes its Windows-1252 character; the five the code page leaves
    /// free become U+FFFD.
    void windows1252Characters() {
        // Two fields of 64 bytes in place of one of 128: longHeaderField() expects names of at
        // most 81 characters, so one long name would be shortened and its end lost to the
        // comparison. None of these bytes is a separator, a quote or a line end.
        QByteArray low;
        QByteArray high;
        for (int byte = 0x80; byte < 0xc0; ++byte)
            low += char(byte);
        for (int byte = 0xc0; byte <= 0xff; ++byte)
            high += char(byte);
        const ReadResult result = read("Zeit [min];" + low + ";" + high + "\n0;85;70\n1;84;69\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QVERIFY(result.windows1252);

        QString expectedLow = QStringLiteral(
            "\u20ac\ufffd\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\ufffd"
            "\u017d\ufffd\ufffd\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a"
            "\u0153\ufffd\u017e\u0178");
        // From a0 on, Windows-1252 and Unicode number their characters alike, so the code can be
        // used as the character; only the bytes below need the list above.
        for (int code = 0xa0; code < 0xc0; ++code)
            expectedLow += QChar(code);
        QString expectedHigh;
        for (int code = 0xc0; code <= 0xff; ++code)
            expectedHigh += QChar(code);
        QCOMPARE(namesOf(result), (QStringList{expectedLow, expectedHigh}));
    }

    /// A header field of 2 MB (blanks, degree signs, a unit far behind its bracket) is read
    /// like a short one.
    void longHeaderField_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("nameStart");
        QTest::addColumn<int>("timeUnit");
        QTest::addColumn<int>("temperatureUnit");
        QTest::addColumn<double>("firstCelsius");

        // A blank and a two-byte degree sign, 700,000 times. Such text is full of places where a
        // name may end or a unit begin, so work started again at each of them would show as a test
        // that hardly ends.
        const QByteArray blanksAndDegrees = QByteArray(" \xc2\xb0").repeated(700'000); // 2.1 MB
        const auto min = static_cast<int>(TimeUnit::Minutes);
        const auto c = static_cast<int>(TemperatureUnit::Celsius);
        QTest::newRow("name without a unit") << "Zeit [min];T" + blanksAndDegrees + "\n0;85\n1;84\n"
                                             << QString("T \u00b0 \u00b0") << min << c << 85.0;
        // 358.15 K are 85 °C. The bracket opens before the 2 MB and the K stands behind them, so
        // the unit is found only if the search goes on past the length to which names are
        // shortened.
        QTest::newRow("unit behind 2 MB in its bracket")
            << "Zeit [min];T [" + blanksAndDegrees + "K]\n0;358.15\n1;357.15\n"
            << QString("T") << min << static_cast<int>(TemperatureUnit::Kelvin) << 85.0;
        // With the unit found, 60 is 1 minute. If it were missed, minutes would be assumed and the
        // second time would be 60.
        QTest::newRow("time unit behind 2 MB of blanks")
            << "Zeit in" + QByteArray(2'000'000, ' ') + "s;T\n0;85\n60;84\n"
            << QString("T") << static_cast<int>(TimeUnit::Seconds) << c << 85.0;
    }

    void longHeaderField() {
        QFETCH(QByteArray, text);
        QFETCH(QString, nameStart);
        QFETCH(int, timeUnit);
        QFETCH(int, temperatureUnit);
        QFETCH(double, firstCelsius);

        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        checkWellFormed(result);
        QCOMPARE(result.series.size(), std::size_t{1});
        const QString name = QString::fromStdString(result.series[0].name);
        // The name is cut to 40 characters for the failure text, so a name that was not shortened
        // does not print two megabytes.
        QVERIFY2(name.startsWith(nameStart), qPrintable(name.left(40)));
        QVERIFY(name.size() <= 81); // shortened with "…"
        QCOMPARE(static_cast<int>(result.timeUnit), timeUnit);
        QCOMPARE(static_cast<int>(result.series[0].unit), temperatureUnit);
        QCOMPARE(result.series[0].minutes, (std::vector<double>{0, 1}));
        QVERIFY(std::fabs(result.series[0].celsius[0] - firstCelsius) < 1e-9);
    }

    /// A megabyte of 999 columns that are almost all empty: every series holds room for about
    /// as many points as it has, not for every line of the file (which would be gigabytes).
    void sparseColumnsHoldLittleRoom() {
        // 999 columns stay just below the limit of 1000: the time and T1 to T998. The first row is
        // the only one that fills them all.
        QByteArray text = "Zeit [s]";
        for (int c = 1; c < 999; ++c)
            text += ";T" + QByteArray::number(c);
        text += "\n0" + QByteArray(";50").repeated(998) + "\n";
        int rows = 1;
        for (int i = 1; text.size() < (1 << 20); ++i) {
            if (i % 3 == 0) {
                text += "\n"; // blank lines count as lines too
            } else if (i % 1000 == 0) {
                text += QByteArray::number(i) + QByteArray(";").repeated(998) + "40\n";
                ++rows;
            } else {
                text += QByteArray::number(i) + "\n";
                ++rows;
            }
        }
        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        checkWellFormed(result);
        QCOMPARE(result.series.size(), std::size_t{998});
        QCOMPARE(result.rows, std::size_t(rows));
        // T1 has its single value from the first row, T998 more than a hundred, so the limit on
        // the room below is tried on a very short series and on a longer one.
        QCOMPARE(result.series[0].celsius, std::vector<double>{50});
        QVERIFY(result.series.back().celsius.size() > 100);
        for (const auto& series : result.series) {
            const std::size_t points = series.minutes.size();
            // For one point the limit is 2 · 1 + 64 = 66. The factor 2 allows for a vector that
            // doubles its room as it grows, and the 64 for a small reserve at the start; room for
            // each line would be far above that.
            QVERIFY2(series.minutes.capacity() <= 2 * points + 64 &&
                         series.celsius.capacity() <= 2 * points + 64,
                     qPrintable(QStringLiteral("column %1: %2 points, room for %3")
                                    .arg(series.column)
                                    .arg(points)
                                    .arg(series.minutes.capacity())));
        }
    }

    void rejectsTooLargeFile() {
        // One byte more than allowed. The first ten blanks are replaced by two rows of ten bytes
        // together, so the length stays exact and the text begins like a proper table: the size is
        // what has to be refused.
        QByteArray text(static_cast<qsizetype>(model::measured::MaxInputBytes) + 1, ' ');
        text.replace(0, 10, "0;85\n1;84\n");
        const ReadResult result = read(text);
        // The size is rounded up. 64 MiB and one byte is called 65 MiB, as 64 against a limit of
        // 64 would contradict itself.
        QCOMPARE(QString::fromStdString(result.error),
                 "Die Datei ist zu gro\u00df: 65 MiB (erwartet: h\u00f6chstens 64 MiB).");
    }

    void rowLimit_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("exactly the limit") << 1'000'000 << QString();
        QTest::newRow("one row more")
            << 1'000'001
            << "Zeile 1000002: mehr als 1.000.000 Datenzeilen (erwartet: h\u00f6chstens "
               "1.000.000).";
    }

    void rowLimit() {
        QFETCH(int, rows);
        QFETCH(QString, message);
        // Times must increase: "<row number>;20" for every row, after a header.
        QByteArray text = "Zeit [s];T\n";
        // The longest row is a number of seven digits, a semicolon, 20 and the line end, 11 bytes,
        // so 12 for each row hold the whole text and it is not copied again as it grows.
        text.reserve(rows * 12);
        for (int i = 0; i < rows; ++i) {
            text += QByteArray::number(i);
            text += ";20\n";
        }
        const ReadResult result = read(text);
        QCOMPARE(QString::fromStdString(result.error), message);
        if (message.isEmpty()) {
            QCOMPARE(result.series.size(), std::size_t{1});
            QCOMPARE(result.series[0].minutes.size(), static_cast<std::size_t>(rows));
            // The times are row numbers in seconds counted from 0, so the last of 1,000,000 rows
            // is at 999,999 / 60 minutes.
            QCOMPARE(result.series[0].minutes.back(), (rows - 1) / 60.0);
        }
    }

    /// Every number reads as std::from_chars reads it, bit for bit, whatever its length, sign,
    /// decimal separator or exponent.
    void numbersAsFromChars() {
        // The fixed seed gives the same texts in each run, so a failure can be repeated. next() is
        // a linear congruential generator: unsigned overflow wraps by definition, and the shift
        // keeps the upper 31 bits, as the low ones repeat soon.
        std::uint64_t state = 12345;
        const auto next = [&state] {
            state = state * 6364136223846793005u + 1442695040888963407u;
            return state >> 33;
        };
        std::vector<std::string> texts;
        for (int i = 0; i < 20000; ++i) {
            const int digits = 1 + int(next() % 20);
            // Negative temperatures only above absolute zero: at most two digits before the
            // decimal separator, and no exponent.
            const bool negative = next() % 4 == 0;
            // A positive number gets 0 to digits − 1 decimals, so a digit stands before the point.
            // A negative one with five digits gets three, as in -12.345; with one or two digits it
            // gets none.
            const int decimals =
                negative ? std::max(0, digits - 2) : int(next() % std::uint64_t(digits));
            std::string text = negative ? "-" : "";
            for (int d = 0; d < digits; ++d) {
                // With five digits and three decimals the point goes in before d = 2. Without
                // decimals the condition would need d = digits, which the loop does not reach, so
                // no point is written.
                if (d == digits - decimals)
                    text.push_back('.');
                text.push_back(char('0' + next() % 10));
            }
            if (!negative && next() % 10 == 0) {
                text.push_back('e');
                // Exponents run from -20 to 19. With at most 20 digits in front the number stays
                // far inside the range of double, so none of these rows can be refused.
                text.append(std::to_string(int(next() % 40) - 20));
            }
            texts.push_back(text);
        }
        // Cases that random digits hardly hit: negative zero, 2^53 + 1, which lies halfway between
        // two doubles, the largest double, the smallest positive one, and a number just below the
        // normal range.
        texts.insert(texts.end(), {"0", "-0", "0.1", "9007199254740993", "9007199254740992.5",
                                   "1.7976931348623157e308", "4.9e-324", "123456789012345678",
                                   "0.30000000000000004", "2.2250738585072011e-308"});
        // Both pairings are read: a comma between fields with decimal points, a semicolon with
        // decimal commas. number is a copy, so texts keeps the point that std::from_chars needs
        // below.
        for (const bool decimalComma : {false, true}) {
            QByteArray file = decimalComma ? "Zeit;T\n" : "Zeit,T\n";
            for (std::size_t i = 0; i < texts.size(); ++i) {
                std::string number = texts[i];
                if (decimalComma)
                    std::replace(number.begin(), number.end(), '.', ',');
                // The index serves as the time. That keeps the times rising and makes point i
                // belong to texts[i].
                file += QByteArray::number(qulonglong(i)) + (decimalComma ? ";" : ",") +
                        QByteArray::fromStdString(number) + "\n";
            }
            const ReadResult result = read(file);
            QVERIFY2(result.ok(), result.error.c_str());
            QCOMPARE(result.series.size(), std::size_t{1});
            QCOMPARE(result.series[0].celsius.size(), texts.size());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                double expected = 0;
                const std::string& text = texts[i];
                std::from_chars(text.data(), text.data() + text.size(), expected);
                // Compares the bytes, as == would take 0 and -0 for equal. The failure text gives
                // 17 significant digits, enough to tell any two doubles apart.
                QVERIFY2(std::memcmp(&expected, &result.series[0].celsius[i], sizeof expected) == 0,
                         qPrintable(QStringLiteral("%1 read as %2")
                                        .arg(QString::fromStdString(text))
                                        .arg(result.series[0].celsius[i], 0, 'g', 17)));
            }
        }
    }

    /// Exports as loggers, their software and a class write them: each file gives its series
    /// with names, units, first and last points (minutes, °C) and exactly the notes listed (by
    /// their templates), and says whether the reader had to guess.
    void readsRealExports_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("units");
        QTest::addColumn<QList<int>>("points");
        // Four numbers for each series, one series behind the other; readsRealExports() takes
        // those of series s from index 4 · s on.
        QTest::addColumn<QList<double>>("ends"); // first minute, first °C, last minute, last °C
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("uncertain");

        const int c = static_cast<int>(TemperatureUnit::Celsius);
        const int f = static_cast<int>(TemperatureUnit::Fahrenheit);
        const QString preamble =
            "Zeilen %1 bis %2 vor der Kopfzeile bleiben unber\u00fccksichtigt.";
        // The runs have six and four points, so the second leaves empty fields at the end of the
        // table. These gaps bring no note and no doubt.
        QTest::newRow("Vernier: a time column for each run, runs of different lengths")
            << "vernier_laeufe.csv" << QStringList{"Run 1: Temperature", "Run 2: Temperature"}
            << QList<int>{c, c} << QList<int>{6, 4}
            << QList<double>{0, 84.6, 2.5, 78.0, 0, 71.3, 3, 64.9} << QStringList{} << false;
        QTest::newRow("PASCO: a row naming the runs above the header")
            << "pasco_laufzeile.csv" << QStringList{"Temperature (Run #1)", "Temperature (Run #2)"}
            << QList<int>{c, c} << QList<int>{5, 3}
            << QList<double>{0, 90.2, 80.0 / 60, 85.5, 0, 65.4, 2, 59.3} << QStringList{} << false;
        QTest::newRow("PASCO: the unit inside the header, the run after it")
            << "pasco_einheit_innen.csv" << QStringList{"Temperature Run #1", "Temperature Run #2"}
            << QList<int>{c, c} << QList<int>{4, 4}
            << QList<double>{0, 88.0, 0.75, 85.5, 0, 74.0, 1.5, 68.9} << QStringList{} << false;
        QTest::newRow("CASSY Lab: a key=value block with numbers, tabs, decimal comma")
            << "cassy_lab.txt" << QStringList{"\u03d1_A11", "\u03d1_B11"} << QList<int>{c, c}
            << QList<int>{5, 5} << QList<double>{0, 82.4, 4, 73.4, 0, 70.1, 4, 63.5}
            << QStringList{preamble} << false;
        // All eight readings are expected although some share a time, and one note speaks of the
        // repetition. The last time is 5 seconds, 5 / 60 of a minute.
        QTest::newRow("Arduino DS18B20: prose, millis, a burst repeating times")
            << "arduino_ds18b20.txt" << QStringList{"temp"} << QList<int>{c} << QList<int>{8}
            << QList<double>{0, 86.25, 5.0 / 60, 85.81}
            << QStringList{preamble, "%1 Zeilen wiederholen die Zeit der Zeile davor (die erste "
                                     "ist Zeile %2); beide Messwerte bleiben erhalten."}
            << false;
        QTest::newRow("SD-card logger: a start block, quoted date-time stamps")
            << "sd_logger_datum.csv" << QStringList{"Temperatur"} << QList<int>{c} << QList<int>{4}
            << QList<double>{0, 78.5, 1.5, 76.8}
            << QStringList{preamble,
                           "Spalte %1 nennt keine Temperatur und bleibt unber\u00fccksichtigt."}
            << false;
        QTest::newRow("a coffee log by hand: prose above, m:ss, no units")
            << "kaffee_protokoll.txt" << QStringList{"Becher schwarz", "Becher mit Milch"}
            << QList<int>{c, c} << QList<int>{5, 5}
            << QList<double>{0, 85.2, 5, 76.0, 0, 72.0, 5, 65.9} << QStringList{preamble} << true;
        QTest::newRow("HOBO-style: a running number, US date-times, \u00b0F after a comma")
            << "hobo_fahrenheit.csv" << QStringList{"Temp"} << QList<int>{f} << QList<int>{4}
            << QList<double>{0, 80.0, 1.5, 77.3}
            << QStringList{"Zeile %1 vor der Kopfzeile bleibt unber\u00fccksichtigt.",
                           "Spalte %1 enth\u00e4lt keine Zahlen und bleibt unber\u00fccksichtigt.",
                           "Spalte %1 steht vor der Zeitspalte und bleibt unber\u00fccksichtigt.",
                           "Spalte %1 (\u201e%2\u201c) ist in %3 angegeben und wird in \u00b0C "
                           "umgerechnet."}
            << true;
        QTest::newRow("comment lines under the header and between the rows")
            << "kommentare.csv" << QStringList{"Cup"} << QList<int>{c} << QList<int>{4}
            << QList<double>{0, 84.0, 1.5, 80.8}
            << QStringList{"%1 Kommentarzeilen (die erste in Zeile %2) bleiben "
                           "unber\u00fccksichtigt."}
            << false;
        // The row of units gives each column its own: cup A is in °C and cup B in °F, and both
        // start at 80 °C once converted. The repeating 76.111… is given to ten decimals, which is
        // within the 1e-9 allowed.
        QTest::newRow("a units row under the names")
            << "einheitenzeile.csv" << QStringList{"Cup A", "Cup B"} << QList<int>{c, f}
            << QList<int>{3, 3} << QList<double>{0, 80.0, 2, 76.1, 0, 80.0, 2, 76.1111111111}
            << QStringList{"Spalte %1 nennt keine Temperatur und bleibt unber\u00fccksichtigt.",
                           "Spalte %1 (\u201e%2\u201c) ist in %3 angegeben und wird in \u00b0C "
                           "umgerechnet."}
            << false;
        QTest::newRow("columns of other quantities beside the temperature")
            << "andere_einheiten.csv" << QStringList{"Temperature"} << QList<int>{c}
            << QList<int>{3} << QList<double>{0, 80.0, 2, 77.1}
            << QStringList{"Spalten %1 nennen keine Temperatur und bleiben unber\u00fccksichtigt."}
            << false;
        QTest::newRow("Unicode Text: UTF-16 with byte-order mark, tabs")
            << "unicode_text.txt" << QStringList{"Temperatur"} << QList<int>{c} << QList<int>{3}
            << QList<double>{0, 80.5, 1, 78.8}
            << QStringList{"Die Datei ist in UTF-16 gespeichert; sie wurde in UTF-8 umgewandelt."}
            << false;
        // The NUL inside a number must not split or spoil it: three points are expected, and one
        // note gives the count of bytes left out.
        QTest::newRow("NUL bytes in a number and after the end")
            << "nullbytes.csv" << QStringList{"Temp"} << QList<int>{c} << QList<int>{3}
            << QList<double>{0, 81.0, 20.0 / 60, 80.6}
            << QStringList{"Die Datei enth\u00e4lt %1 Nullbytes; sie bleiben "
                           "unber\u00fccksichtigt."}
            << false;
    }

    // Uses checkOrdered(), as one of the files repeats times. The flag uncertain and the list of
    // reasons have to agree: one is set exactly when the other is not empty.
    void readsRealExports() {
        QFETCH(QString, file);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, units);
        QFETCH(QList<int>, points);
        QFETCH(QList<double>, ends);
        QFETCH(QStringList, notes);
        QFETCH(bool, uncertain);

        const ReadResult result = read(dataFile(file));
        QVERIFY2(result.ok(), result.error.c_str());
        checkOrdered(result);
        QCOMPARE(namesOf(result), names);
        // Compares the templates and not the finished notes, so the rows need no line numbers or
        // counts. The number and the order of the notes still have to match.
        QStringList templates;
        for (const auto& note : result.noteMessages)
            templates << QString::fromUtf8(note.text ? note.text : "");
        QCOMPARE(templates, notes);
        QCOMPARE(result.uncertain, uncertain);
        QCOMPARE(result.uncertainties.empty(), !uncertain);
        for (qsizetype s = 0; s < names.size(); ++s) {
            const auto& series = result.series[std::size_t(s)];
            QCOMPARE(static_cast<int>(series.unit), units[s]);
            QCOMPARE(int(series.minutes.size()), points[s]);
            // First and last point together with the number of points show a row lost at either
            // end. The times in between are compared in eachRunOnItsOwnTimes() for the files with
            // several runs.
            QVERIFY(std::fabs(series.minutes.front() - ends[4 * s]) < 1e-9);
            QVERIFY(std::fabs(series.celsius.front() - ends[4 * s + 1]) < 1e-9);
            QVERIFY(std::fabs(series.minutes.back() - ends[4 * s + 2]) < 1e-9);
            QVERIFY2(std::fabs(series.celsius.back() - ends[4 * s + 3]) < 1e-9,
                     qPrintable(QString::number(series.celsius.back(), 'g', 17)));
        }
    }

    /// Read again with the columns, separator, decimal mark, first data row and date order the
    /// reader reports, every file gives the same series: an import dialog opened on a guess
    /// starts from what was read.
    void readingAgainWithTheResultGivesTheSameSeries_data() { readsRealExports_data(); }

    // Fetches only the file from the shared table; its other columns are the expectations of
    // readsRealExports().
    void readingAgainWithTheResultGivesTheSameSeries() {
        QFETCH(QString, file);
        const QByteArray bytes = dataFile(file);
        const ReadResult guessed = read(bytes);
        QVERIFY2(guessed.ok(), guessed.error.c_str());
        // Takes each decision from the first result and nothing from knowledge of the file, as a
        // dialog does that starts from the guess. The series are compared without a tolerance
        // below: the same bytes under the same decisions have to give the same doubles.
        model::measured::ReadOptions options;
        options.fieldSeparator = guessed.fieldSeparator;
        options.decimalComma = guessed.decimalComma;
        options.firstDataLine = guessed.firstDataLine;
        options.columns = guessed.columns;
        options.dateOrder = guessed.dateOrder;
        const ReadResult again = model::measured::readMeasurements(view(bytes), options);
        QVERIFY2(again.ok(), again.error.c_str());
        QCOMPARE(namesOf(again), namesOf(guessed));
        QCOMPARE(again.columns, guessed.columns);
        // An implication: options may turn a guess into a certain reading, but a reading that was
        // certain must not become a guess.
        QVERIFY(!again.uncertain || guessed.uncertain);
        for (std::size_t s = 0; s < guessed.series.size(); ++s) {
            QCOMPARE(again.series[s].minutes, guessed.series[s].minutes);
            QCOMPARE(again.series[s].celsius, guessed.series[s].celsius);
        }
    }

    /// Several runs, each with its own time column: every temperature is drawn on the times of
    /// its own run, not on the first run's.
    void eachRunOnItsOwnTimes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("series");
        QTest::addColumn<QList<double>>("minutes");

        // Run 1 goes in steps of half a minute, run 2 of the same file in whole minutes. Drawn on
        // the times of run 1, the four points of run 2 would end at 1.5 and not at 3.
        QTest::newRow("Vernier run 1")
            << "vernier_laeufe.csv" << 0 << QList<double>{0, 0.5, 1, 1.5, 2, 2.5};
        QTest::newRow("Vernier run 2") << "vernier_laeufe.csv" << 1 << QList<double>{0, 1, 2, 3};
        QTest::newRow("PASCO run row, run 1")
            << "pasco_laufzeile.csv" << 0
            << QList<double>{0, 20.0 / 60, 40.0 / 60, 60.0 / 60, 80.0 / 60};
        QTest::newRow("PASCO run row, run 2")
            << "pasco_laufzeile.csv" << 1 << QList<double>{0, 1, 2};
        QTest::newRow("PASCO unit inside, run 1")
            << "pasco_einheit_innen.csv" << 0 << QList<double>{0, 0.25, 0.5, 0.75};
        QTest::newRow("PASCO unit inside, run 2")
            << "pasco_einheit_innen.csv" << 1 << QList<double>{0, 0.5, 1, 1.5};
    }

    // The number of points is checked before the loop, whose bound comes from the expected list
    // while got is indexed without a check. at() throws where the series itself is missing.
    void eachRunOnItsOwnTimes() {
        QFETCH(QString, file);
        QFETCH(int, series);
        QFETCH(QList<double>, minutes);
        const ReadResult result = read(dataFile(file));
        QVERIFY2(result.ok(), result.error.c_str());
        const auto& got = result.series.at(std::size_t(series)).minutes;
        QCOMPARE(int(got.size()), int(minutes.size()));
        for (qsizetype i = 0; i < minutes.size(); ++i)
            QVERIFY2(std::fabs(got[std::size_t(i)] - minutes[i]) < 1e-12,
                     qPrintable(QStringLiteral("point %1: %2").arg(i).arg(got[std::size_t(i)])));
    }

    /// A column whose unit is no temperature is left out and named in one note, in every
    /// common spelling of that unit.
    void otherUnitsAreLeftOut_data() {
        QTest::addColumn<QByteArray>("unit");
        // The unit is the name of its row as well. A, V, m and g are single letters just as C, F
        // and K are, but no temperatures; m/s² comes in two spellings, one with the raised two as
        // UTF-8 bytes.
        for (const char* unit : {"m", "m/s", "m/s^2", "m/s\xc2\xb2", "rad", "rad/s", "V", "mV", "A",
                                 "mA", "\xce\xa9", "hPa", "Pa", "%", "lx", "Hz", "g"})
            QTest::newRow(unit) << QByteArray(unit);
    }

    void otherUnitsAreLeftOut() {
        QFETCH(QByteArray, unit);
        // The readings 1 and 2 would pass as temperatures, so the unit is what has to keep the
        // third column out.
        const ReadResult result = read("Zeit [s];Becher [\xc2\xb0"
                                       "C];Messwert (" +
                                       unit + ")\n0;80;1\n60;79;2\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(namesOf(result), QStringList{"Becher"});
        // Compares the complete list, so this note has to be the only one and nothing is said
        // about the time or about Becher.
        QCOMPARE(result.notes,
                 std::vector<std::string>{"Spalte 3 nennt keine Temperatur und bleibt unber\xc3\xbc"
                                          "cksichtigt."});
    }

    /// A table without any temperature is refused, and the message lists the columns found.
    void tableWithoutTemperatureIsRefused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("motion sensor") << dataFile("keine_temperatur.csv")
                                       << "Zeile 1: Keine Spalte enth\u00e4lt eine Temperatur; "
                                          "gefunden wurden \u201eTime (s)\u201c, \u201eAltitude "
                                          "(m)\u201c, \u201eSpeed (m/s)\u201c, \u201eAcceleration "
                                          "(m/s^2)\u201c (erwartet: eine Spalte mit Temperaturen "
                                          "in \u00b0C, \u00b0F oder Kelvin).";
        QByteArray wide = "t (s)";
        // With the time this makes eleven columns. The message names the first eight, t (s) and U1
        // to U7, and then an ellipsis, so it stays short for a wide table.
        for (int i = 1; i <= 10; ++i)
            wide += ";U" + QByteArray::number(i) + " (V)";
        wide +=
            "\n0" + QByteArray(";1").repeated(10) + "\n1" + QByteArray(";2").repeated(10) + "\n";
        QTest::newRow("ten voltages: eight names, then \u2026")
            << wide
            << "Zeile 1: Keine Spalte enth\u00e4lt eine Temperatur; gefunden wurden \u201et "
               "(s)\u201c, \u201eU1 (V)\u201c, \u201eU2 (V)\u201c, \u201eU3 (V)\u201c, \u201eU4 "
               "(V)\u201c, \u201eU5 (V)\u201c, \u201eU6 (V)\u201c, \u201eU7 (V)\u201c, \u2026 "
               "(erwartet: eine Spalte mit Temperaturen in \u00b0C, \u00b0F oder Kelvin).";
    }

    // The place is the header, since the units there are the reason for refusing. As in
    // messageIsTheTemplateFilled(), the error and the filled template are held against the same
    // literal.
    void tableWithoutTemperatureIsRefused() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const ReadResult result = read(text);
        QVERIFY(!result.ok());
        QVERIFY(result.series.empty());
        QCOMPARE(QString::fromStdString(result.error), message);
        QCOMPARE(result.errorLine, std::size_t{1});
        QCOMPARE(messagecheck::filled(result.message), message);
        QVERIFY(messagecheck::flaw(result.message).isEmpty());
    }

    /// °F, K and °C in their common spellings.
    void temperatureSpellings_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("celsiusOf212");

        const int f = static_cast<int>(TemperatureUnit::Fahrenheit);
        const int k = static_cast<int>(TemperatureUnit::Kelvin);
        const int c = static_cast<int>(TemperatureUnit::Celsius);
        // The second spelling has the ordinal sign, which looks much like the degree sign but is
        // another character. In tempF the unit follows the name with nothing between them. 212 °F
        // are 100 °C.
        for (const char* h : {"T (\xc2\xb0"
                              "F)",
                              "T (\xc2\xba"
                              "F)",
                              "T (deg F)", "T (degF)", "T (degrees F)", "T ($^o$F)",
                              "T (Fahrenheit)", "T [F]", "T in Fahrenheit", "tempF"})
            QTest::newRow(h) << QByteArray(h) << f << 100.0;
        // 212 K are -61.15 °C: cold, but above absolute zero, so the row is accepted.
        for (const char* h : {"T (K)", "T (Kelvin)", "T [K]"})
            QTest::newRow(h) << QByteArray(h) << k << 212 - 273.15;
        for (const char* h : {"T (\xc2\xb0"
                              "C)",
                              "T (\xc2\xba"
                              "C)",
                              "T (deg C)", "T (degrees C)", "T (Celsius)", "T (Grad Celsius)",
                              "T ($^o$C)", "tempC"})
            QTest::newRow(h) << QByteArray(h) << c << 212.0;
    }

    void temperatureSpellings() {
        QFETCH(QByteArray, header);
        QFETCH(int, unit);
        QFETCH(double, celsiusOf212);
        const ReadResult result = read("Zeit [min];" + header + "\n0;212\n1;200\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series.size(), std::size_t{1});
        QCOMPARE(static_cast<int>(result.series[0].unit), unit);
        QVERIFY(std::fabs(result.series[0].celsius[0] - celsiusOf212) < 1e-9);
        // The unit is cut off in whatever spelling it stood: T is left or, where the unit was
        // joined to the name, temp.
        QVERIFY(result.series[0].name == "T" || result.series[0].name == "temp");
    }

    /// Time stamps in the time column become the time since the first row's stamp.
    void timeStamps_data() {
        QTest::addColumn<QByteArray>("times"); // one per row, separated by '|'
        QTest::addColumn<QList<double>>("minutes");
        QTest::addColumn<bool>("uncertain");

        // The 15 can only be a day, so the order of the date is beyond doubt and nothing is
        // uncertain. The same holds for 12/15/2022 further down, with the month in front.
        QTest::newRow("date-time, quoted")
            << QByteArray("\"15-12-2022 13:38:19\"|\"15-12-2022 13:38:49\"|\"15-12-2022 "
                          "13:40:19\"")
            << QList<double>{0, 0.5, 2} << false;
        QTest::newRow("German date-time")
            << QByteArray("15.12.2022 13:38:19|15.12.2022 13:39:19|15.12.2022 14:38:19")
            << QList<double>{0, 1, 60} << false;
        QTest::newRow("ISO 8601 with fraction and Z")
            << QByteArray("2022-12-15T13:38:19.250Z|2022-12-15T13:38:49.250Z")
            << QList<double>{0, 0.5} << false;
        QTest::newRow("US date, 12-hour clock")
            << QByteArray("12/15/2022 1:38:19 PM|12/15/2022 1:39:19 PM") << QList<double>{0, 1}
            << false;
        QTest::newRow("clock times")
            << QByteArray("13:05:30|13:06:00|13:15:30") << QList<double>{0, 0.5, 10} << false;
        // The clock goes from 23:59 to 00:01 and there is no date. Two minutes are expected, so
        // the step back counts as the next day and not as a time going back.
        QTest::newRow("clock times across midnight")
            << QByteArray("23:59:00|00:01:00|00:03:00") << QList<double>{0, 2, 4} << false;
        // Two parts could be minutes and seconds or hours and minutes, hence uncertain. 12:05.5 is
        // 725.5 s; less the 30 s of the first stamp that leaves 695.5 s, given here in minutes.
        QTest::newRow("m:ss") << QByteArray("0:30|1:00|12:05.5")
                              << QList<double>{0, 0.5, (725.5 - 30) / 60} << true;
        // The first field is a plain 0 and no stamp. It has to count as 0:00, so that the column
        // is still read as one of stamps.
        QTest::newRow("m:ss after a plain 0")
            << QByteArray("0|0:30|1:00") << QList<double>{0, 0.5, 1} << true;
    }

    // The rows are put together from the list of times; value gives each one its own temperature,
    // 80.5, 79.5 and so on. These serve only to make the table complete and are not compared.
    void timeStamps() {
        QFETCH(QByteArray, times);
        QFETCH(QList<double>, minutes);
        QFETCH(bool, uncertain);
        QByteArray text = "Zeit;T [\xc2\xb0"
                          "C]\n";
        int value = 80;
        for (const QByteArray& time : times.split('|'))
            text += time + ";" + QByteArray::number(value--) + ".5\n";
        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series.size(), std::size_t{1});
        // The flag says that the column was read as stamps. The minutes alone would not say so.
        QVERIFY(result.columns.at(0).timeStamps);
        QCOMPARE(result.uncertain, uncertain);
        const auto& got = result.series[0].minutes;
        QCOMPARE(int(got.size()), int(minutes.size()));
        for (qsizetype i = 0; i < minutes.size(); ++i)
            QVERIFY2(std::fabs(got[std::size_t(i)] - minutes[i]) < 1e-9,
                     qPrintable(QStringLiteral("point %1: %2").arg(i).arg(got[std::size_t(i)])));
    }

    /// What the import dialog decides gives the series of a file written without the
    /// ambiguity, and the reading is no longer a guess where the options decided it.
    void optionsGiveThePlainFilesSeries_data() {
        using model::measured::ColumnChoice;
        using model::measured::ColumnRole;
        // Each row pairs a text and its options with a plain text that says the same without
        // doubt. The test reads both and compares the results, so no numbers have to be worked out
        // here, only the plain text has to be right.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<model::measured::ReadOptions>("options");
        QTest::addColumn<QByteArray>("plain");

        {
            // Without a header 30 would be taken as 30 minutes and 185 as °C. Both units come from
            // the options here, one ColumnChoice for each column in the order of the file.
            model::measured::ReadOptions o;
            o.columns = {ColumnChoice{ColumnRole::Time, TimeUnit::Seconds},
                         ColumnChoice{ColumnRole::Temperature, TimeUnit::Minutes,
                                      TemperatureUnit::Fahrenheit}};
            QTest::newRow("no header: seconds and \u00b0F")
                << QByteArray("0 185\n30 183\n60 181\n") << o
                << QByteArray("Zeit [s];T [\xc2\xb0"
                              "F]\n0;185\n30;183\n60;181\n");
        }
        {
            model::measured::ReadOptions o;
            // 85,125 could also mean eighty-five thousand one hundred and twenty-five; the option
            // settles it as 85.125.
            o.decimalComma = true;
            QTest::newRow("a comma before three digits is a decimal comma")
                << QByteArray("Zeit [s];T [\xc2\xb0"
                              "C]\n0;85,125\n30;84,250\n")
                << o
                << QByteArray("Zeit [s];T [\xc2\xb0"
                              "C]\n0;85.125\n30;84.25\n");
        }
        {
            model::measured::ReadOptions o;
            o.firstDataLine = 4;
            QTest::newRow("a preamble of numbers, the first data row chosen")
                << QByteArray("Kalibrierung;1,5;0,2\nOffset;0,1;0,0\nZeit [s];T [\xc2\xb0"
                              "C]\n0;85\n30;84\n60;83\n")
                << o
                << QByteArray("Zeit [s];T [\xc2\xb0"
                              "C]\n0;85\n30;84\n60;83\n");
        }
        {
            model::measured::ReadOptions o;
            // With the month in front the stamps are 2 January 23:59 and 2 February 00:01, which
            // is 30 days and 2 minutes apart: 30 · 1440 + 2 = 43202. With the day in front they
            // would be 1 and 2 February, only 2 minutes apart.
            o.dateOrder = model::measured::DateOrder::MonthFirst;
            QTest::newRow("month before day")
                << QByteArray("Zeit;T [\xc2\xb0"
                              "C]\n01.02.2025 23:59:00;80\n02.02.2025 00:01:00;79\n")
                << o
                << QByteArray("Zeit [min];T [\xc2\xb0"
                              "C]\n0;80\n43202;79\n");
        }
        {
            model::measured::ReadOptions o;
            // The role makes a column the time, not its place: here it is the third, and the
            // temperature before it is kept, where a guess leaves out numbers that stand to the
            // left of the time.
            o.columns = {ColumnChoice{ColumnRole::Temperature}, ColumnChoice{ColumnRole::Ignored},
                         ColumnChoice{ColumnRole::Time, TimeUnit::Minutes}};
            QTest::newRow("the time column last, a column left out")
                << QByteArray("A;Notiz;t\n85;x;0\n84;y;1\n") << o
                << QByteArray("t [min];A\n0;85\n1;84\n");
        }
        {
            model::measured::ReadOptions o;
            // The unit chosen, hours, does not scale stamps: from 13:05:00 to 13:05:30 are 30
            // seconds, as the plain text has them.
            o.columns = {ColumnChoice{ColumnRole::Ignored},
                         ColumnChoice{ColumnRole::Time, TimeUnit::Hours},
                         ColumnChoice{ColumnRole::Temperature}};
            QTest::newRow("a time column of clock times, chosen as a time")
                << QByteArray("Nr;Uhrzeit;Temperatur\n1;13:05:00;80,5\n2;13:05:30;79,9\n") << o
                << QByteArray("Zeit (s);Temperatur\n0;80,5\n30;79,9\n");
        }
        // No options are set here. The reader has to find by itself that semicolons divide the
        // fields and that the comma in the header belongs to a name.
        QTest::newRow("a name with a comma and a letter, guessed")
            << QByteArray("t [min];Becher, A\n0;85.5\n1;84.5\n") << model::measured::ReadOptions{}
            << QByteArray("t [min],Becher A\n0,85.5\n1,84.5\n");
        {
            model::measured::ReadOptions o;
            o.fieldSeparator = FieldSeparator::Semicolon;
            o.decimalComma = false;
            QTest::newRow("';' between fields, a comma inside a name")
                << QByteArray("t [min];Becher, A\n0;85.5\n1;84.5\n") << o
                << QByteArray("t [min],Becher A\n0,85.5\n1,84.5\n");
        }
    }

    void optionsGiveThePlainFilesSeries() {
        QFETCH(QByteArray, text);
        QFETCH(model::measured::ReadOptions, options);
        QFETCH(QByteArray, plain);
        const ReadResult chosen = model::measured::readMeasurements(view(text), options);
        const ReadResult expected = read(plain);
        QVERIFY2(chosen.ok(), chosen.error.c_str());
        QVERIFY2(expected.ok(), expected.error.c_str());
        // Compares number, points and units of the series but not their names, which may be
        // spelled differently in the plain text: Becher, A against Becher A.
        QCOMPARE(chosen.series.size(), expected.series.size());
        for (std::size_t s = 0; s < chosen.series.size(); ++s) {
            QCOMPARE(chosen.series[s].minutes, expected.series[s].minutes);
            QCOMPARE(chosen.series[s].celsius, expected.series[s].celsius);
            QCOMPARE(chosen.series[s].unit, expected.series[s].unit);
        }
        // What the options decided is reported as read.
        if (options.fieldSeparator)
            QCOMPARE(chosen.fieldSeparator, *options.fieldSeparator);
        if (options.firstDataLine)
            QCOMPARE(chosen.firstDataLine, *options.firstDataLine);
        // Runs over the columns the options name, so it does nothing for rows that choose none.
        // The unit is not compared here, as the series were compared after conversion.
        for (std::size_t c = 0; c < options.columns.size(); ++c)
            QCOMPARE(chosen.columns.at(c).role, options.columns[c].role);
        if (options.dateOrder)
            QCOMPARE(chosen.dateOrder, *options.dateOrder);
    }

    /// Where a person might decide otherwise the result says so, one German sentence each;
    /// where the file tells, it does not.
    void uncertainties_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("templates");

        QTest::newRow("header, units, decimals") << QByteArray("Zeit [s];T [\xc2\xb0"
                                                               "C]\n0;85.5\n30;84.5\n")
                                                 << QStringList{};
        // The single digit after each comma leaves no doubt about the decimal mark, so the missing
        // header and the missing unit of time are the only two reasons.
        QTest::newRow("no header")
            << QByteArray("0;85,5\n1;84,5\n")
            << QStringList{"Die Datei hat keine Kopfzeile; die erste Spalte mit Zahlen wird als "
                           "Zeit gelesen, die weiteren als Temperaturen.",
                           "Die Zeitspalte nennt keine Einheit; die Zeiten werden als Minuten "
                           "gelesen."};
        // 1,500 may be one and a half or fifteen hundred. Three digits behind a single comma are
        // what leaves it open; 85,5 in the row above is not reported.
        QTest::newRow("a comma before three digits")
            << QByteArray("Zeit [s];T [\xc2\xb0"
                          "C]\n0;1,500\n30;1,250\n")
            << QStringList{"\u201e%1\u201c in Zeile %2 kann eine Zahl mit Dezimalkomma oder mit "
                           "Tausendertrennzeichen sein; das Komma wird als Dezimalkomma gelesen."};
        // Whole numbers read the same with either decimal mark.
        QTest::newRow("integers only") << QByteArray("Zeit [s];T [\xc2\xb0"
                                                     "C]\n0;85\n30;84\n")
                                       << QStringList{};
        // Nr holds numbers and Notiz text, and neither name says that the column is of no use.
        // Leaving them out is a judgement a person might change, so it is reported, in one
        // sentence for both.
        QTest::newRow("a text column and a number before the time")
            << QByteArray("Nr;Zeit [s];Notiz;T [\xc2\xb0"
                          "C]\n1;0;a;85.5\n2;30;b;84.5\n")
            << QStringList{"Spalten %1 bleiben nur wegen ihres Inhalts unber\u00fccksichtigt."};
        // A column named without a unit ("Becher A") is how most tables name a cup: its values
        // are read in °C, as a class writes them, without asking every time.
        QTest::newRow("no unit of temperature")
            << QByteArray("Zeit [s];Becher\n0;85.5\n30;84.5\n") << QStringList{};
        QTest::newRow("m:ss") << QByteArray("Zeit;T [\xc2\xb0"
                                            "C]\n0:00;85.5\n0:30;84.5\n")
                              << QStringList{"Zeiten wie \u201e%1\u201c in Spalte %2 werden als "
                                             "Minuten und Sekunden gelesen."};
        // 3 and 4 can each be the day or the month. Both stamps are of the same date, so the
        // minutes come out the same either way, and the doubt is reported all the same.
        QTest::newRow("day and month undecided")
            << QByteArray("Zeit;T [\xc2\xb0"
                          "C]\n03.04.2025 10:00:00;85.5\n03.04.2025 10:00:30;84.5\n")
            << QStringList{"In Daten wie \u201e%1\u201c kann der Tag oder der Monat vorn stehen; "
                           "gelesen wird %2."};
    }

    // Compares the templates without their arguments, in order. flaw() looks at each whole message
    // first, so arguments that do not fit their template are found here too.
    void uncertainties() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, templates);
        const ReadResult result = read(text);
        QVERIFY2(result.ok(), result.error.c_str());
        QStringList got;
        for (const auto& why : result.uncertainties) {
            QVERIFY(messagecheck::flaw(why).isEmpty());
            got << QString::fromUtf8(why.text);
        }
        QCOMPARE(got, templates);
        QCOMPARE(result.uncertain, !templates.isEmpty());
    }

    /// The preview shows the first lines as the reader splits them: quotes undone, blank lines
    /// kept in their place, at most the lines asked for, with the separator given or guessed.
    void previewRows_data() {
        using Rows = QList<QStringList>;
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("separator"); // -1: guessed
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<Rows>("rows");

        // A blank line gives an empty row, which keeps row n of the preview at line n of the file;
        // firstDataLine in the options counts lines in the same way.
        QTest::newRow("guessed ';', quotes, a blank line")
            << QByteArray("Zeit;\"Becher \"\"A\"\"\"\n\n0;\"85,2\"\n1;84\n") << -1 << 10
            << Rows{{"Zeit", "Becher \"A\""}, {}, {"0", "85,2"}, {"1", "84"}};
        QTest::newRow("at most two lines")
            << QByteArray("a\tb\n1\t2\n3\t4\n") << -1 << 2 << Rows{{"a", "b"}, {"1", "2"}};
        // With the comma given, the semicolon is ordinary text, although it would divide these
        // lines as well.
        QTest::newRow("the separator given")
            << QByteArray("a;b,c\n1;2,3\n") << static_cast<int>(FieldSeparator::Comma) << 5
            << Rows{{"a;b", "c"}, {"1;2", "3"}};
        // The length is passed because the text is full of NUL bytes, and a plain literal would
        // end at the first. Ten bytes: two for the byte-order mark, then two each for Z, tab, T
        // and line end.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfeZ\0\t\0T\0\n\0", 10) << -1 << 5
                                << Rows{{"Z", "T"}};
        QTest::newRow("Windows-1252") << QByteArray("T (\xb0"
                                                    "C);x\n")
                                      << -1 << 5 << Rows{{"T (\u00b0C)", "x"}};
        // Reading refuses such a line, but the preview has no message to give. It shows the line
        // undivided with its quote and goes on with the next one, which is split as usual.
        QTest::newRow("a quote left open is shown as its line")
            << QByteArray("Zeit;\"T\n0;85\n") << static_cast<int>(FieldSeparator::Semicolon) << 5
            << Rows{{"Zeit;\"T"}, {"0", "85"}};
    }

    void previewRows() {
        using Rows = QList<QStringList>;
        QFETCH(QByteArray, text);
        QFETCH(int, separator);
        QFETCH(int, maxLines);
        QFETCH(Rows, rows);
        model::measured::ReadOptions options;
        // For -1 the option stays unset, so the guess is left to the reader and not made here.
        if (separator >= 0)
            options.fieldSeparator = static_cast<FieldSeparator>(separator);
        Rows got;
        for (const auto& row :
             model::measured::previewRows(view(text), options, std::size_t(maxLines))) {
            QStringList fields;
            for (const std::string& field : row)
                fields << QString::fromStdString(field);
            got << fields;
        }
        QCOMPARE(got, rows);
    }

    /// Runs of different lengths leave a gap in the shorter run only; a temperature without a
    /// time in its own run is an error that names that run's time column, and so is a time
    /// going back in it.
    void runsOfDifferentLengths_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // Two pairs of columns, each marked with its run: the temperature in column 2 belongs to
        // the time in 1, the one in 4 to the time in 3.
        const QByteArray header = "Run 1: Time (s),Run 1: Temperature (\xc2\xb0"
                                  "C),Run 2: Time (s),Run 2: Temperature (\xc2\xb0"
                                  "C)\n";
        QTest::newRow("the second run shorter") << header + "0,80,0,70\n30,79,,\n60,78,,\n"
                                                << QString();
        QTest::newRow("the first run shorter") << header + "0,80,0,70\n,,30,69\n,,60,68\n"
                                               << QString();
        // The row has a time, 30, but it is that of run 1; 69 belongs to run 2, whose time is
        // empty. Column 3 is named, where something is missing, and not column 4.
        QTest::newRow("a temperature without its time")
            << header + "0,80,0,70\n30,79,,69\n"
            << "Zeile 3, Spalte 3: Die Zeit fehlt (erwartet: Zeit in Sekunden).";
        QTest::newRow("a time going back in the second run")
            << header + "0,80,60,70\n30,79,0,69\n"
            << "Zeile 3, Spalte 3: Die Zeit \u201e0\u201c ist nicht sp\u00e4ter als "
               "\u201e60\u201c in Zeile 2 (erwartet: steigende Zeiten).";
    }

    void runsOfDifferentLengths() {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const ReadResult result = read(text);
        QCOMPARE(QString::fromStdString(result.error), message);
        if (!message.isEmpty())
            return;
        checkOrdered(result);
        QCOMPARE(result.series.size(), std::size_t{2});
        // In both good rows one run has three points and the other a single one, 3 + 1 or 1 + 3.
        // Gaps filled with points would make it six.
        QCOMPARE(result.series[0].minutes.size() + result.series[1].minutes.size(), std::size_t{4});
    }

    /// Inputs the reader used to refuse and now reads: times as m:ss, UTF-16 text and a NUL
    /// byte a logger left.
    void formerlyRefusedInputs() {
        // result is used again for each of the four inputs below, so each group of checks speaks
        // of the read just above it.
        ReadResult result = read("Zeit;A;B\n0:00;85;78\n0:30;84;77\n1:00;83;76\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(namesOf(result), (QStringList{"A", "B"}));
        QCOMPARE(result.series[1].minutes, (std::vector<double>{0, 0.5, 1}));
        QVERIFY(result.uncertain);

        result = read("Zeit;T\n0:00;85\n0:30;84\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series[0].minutes, (std::vector<double>{0, 0.5}));

        // The byte-order mark and the word Zeit, ten bytes. Refused for want of numbers, which
        // shows that the text was decoded and found to be a line without data; the encoding is
        // reported for a failed read as well.
        result = read(QByteArray("\xff\xfeZ\0e\0i\0t\0", 10));
        QCOMPARE(QString::fromStdString(result.error),
                 "Die Datei enth\u00e4lt keine Zeile mit Zahlen (erwartet: Zeit und Temperatur je "
                 "Zeile).");
        QCOMPARE(result.encoding, model::measured::TextEncoding::Utf16LittleEndian);

        // Ten bytes with the NUL at the end, passed with their length so that it is not lost.
        // Taken out, it leaves 8 as the last temperature.
        result = read(QByteArray("0;85\r\n1;8\0", 10));
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series[0].celsius, (std::vector<double>{85, 8}));
        QCOMPARE(result.nulBytesRemoved, std::size_t{1});
        QVERIFY(notesMention(result, "Die Datei enth\u00e4lt ein Nullbyte; es bleibt "
                                     "unber\u00fccksichtigt."));
    }

    /// A time written twice in a row (a logger's burst) keeps both points, and one note says
    /// how many rows repeat a time; a time going back stays an error (rejects()).
    void repeatedTimeIsKept() {
        const ReadResult result = read("Zeit [min];T\n0;85\n2;84\n2;83\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series.size(), std::size_t{1});
        QCOMPARE(result.series[0].minutes, (std::vector<double>{0, 2, 2}));
        QCOMPARE(result.series[0].celsius, (std::vector<double>{85, 84, 83}));
        QCOMPARE(result.notes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(result.notes[0]),
                 "Zeile 4 wiederholt die Zeit der Zeile davor; beide Messwerte bleiben erhalten.");
    }

    /// A gap in one curve leaves the other curves' points at that time.
    void emptyFieldIsAGapInOneCurve() {
        const ReadResult result = read("Zeit;A;B\n0;80;70\n1;;69\n2;78;\n3;77;67\n");
        QVERIFY2(result.ok(), result.error.c_str());
        QCOMPARE(result.series.size(), std::size_t{2});
        QCOMPARE(result.series[0].minutes, (std::vector<double>{0, 2, 3}));
        QCOMPARE(result.series[0].celsius, (std::vector<double>{80, 78, 77}));
        QCOMPARE(result.series[1].minutes, (std::vector<double>{0, 1, 3}));
        QCOMPARE(result.series[1].celsius, (std::vector<double>{70, 69, 67}));
    }

    /// Every cut of a valid file, and the file with each byte changed to a troublesome one, is
    /// read or rejected, never anything in between.
    void everyCutAndChangeIsHandled() {
        // One text made of two tables, so the rows of the first are followed by the header of
        // another. A cut in the second half leaves a table with foreign lines at its end.
        const QByteArray file = dataFile("bom_crlf.csv") + dataFile("export_neu.csv");
        // Runs from 0 to the full size inclusive, so the empty input and the uncut text are read
        // too.
        for (qsizetype length = 0; length <= file.size(); ++length) {
            const ReadResult result = read(file.left(length));
            if (result.ok())
                checkWellFormed(result);
            else
                QVERIFY(result.series.empty());
        }
        // Quotes, separators, line ends, a blank, a byte that is never valid UTF-8 and a minus
        // sign. Each goes to each position of a fresh copy, so exactly one place is changed at a
        // time. The reader runs over the whole text once for each of these, and the time grows
        // with the square of the file size; longer files here slow the test down fast.
        for (const char replacement : {'"', ';', ',', '\r', '\n', '\t', ' ', '\xff', '-'}) {
            for (qsizetype at = 0; at < file.size(); ++at) {
                QByteArray changed = file;
                changed[at] = replacement;
                const ReadResult result = read(changed);
                if (result.ok())
                    checkWellFormed(result);
                else
                    QVERIFY(!result.error.empty() && result.series.empty());
            }
        }
    }
};

// Runs the slots with a core application object and without a window system, so the tests also run
// where there is no display.
QTEST_GUILESS_MAIN(TestMeasurements)
#include "tst_measurements.moc"
