// Reading a device's lines: what each kind of line yields, whatever pieces the bytes come in.
#include "sources/live/lineparser.h"
#include "tests/measured/messagecheck.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using sources::live::LineParser;
using sources::live::ParseOutput;
using sources::live::Reading;

namespace {

/// An expected reading: the device's time in minutes (NaN for none) and the temperatures (NaN
/// for a gap).
struct Expected {
    // In minutes, although bare input counts seconds: a device time of 90 is expected here as 1.5.
    // NaN makes same() ask for an empty optional.
    double minutes;
    std::vector<double> celsius;
};
using ExpectedList = std::vector<Expected>;
constexpr double None = std::numeric_limits<double>::quiet_NaN();

/// Everything a parser yields for text fed in pieces of the given size (0: all at once), with a
/// flush at the end.
ParseOutput parseAll(const std::string& text, std::size_t piece, LineParser& parser) {
    ParseOutput all;
    // Appends in the order of the calls, so the order of the lines survives any piece size.
    // headerChanged is joined with OR, since a later piece without a header would otherwise wipe
    // out the change an earlier one reported.
    const auto take = [&](ParseOutput out) {
        for (auto& r : out.readings)
            all.readings.push_back(std::move(r));
        for (auto& p : out.problems)
            all.problems.push_back(std::move(p));
        all.headerChanged = all.headerChanged || out.headerChanged;
    };
    // Zero needs its own branch: with a step of 0 the loop below would never reach the end of the
    // text.
    if (piece == 0) {
        take(parser.feed(text));
    } else {
        // substr shortens the last piece, so 7 bytes in pieces of 3 arrive as 3, 3 and 1. Numbers,
        // CR LF pairs and the two bytes of a UTF-8 "°" can thus be cut in the middle.
        for (std::size_t i = 0; i < text.size(); i += piece)
            take(parser.feed(std::string_view(text).substr(i, piece)));
    }
    // The parser holds back a line whose end has not come, so without the flush "21.5\n22" would
    // lose its second reading.
    take(parser.flush());
    return all;
}

// NaN is unequal even to itself, so it is tested first and means that no value is expected; an
// empty optional fails against a number. The tolerance is 1e-12 up to a magnitude of 1 and
// relative above it, about 1e-10 at 100, which leaves room for rounding in the unit conversions.
bool same(std::optional<double> actual, double expected) {
    if (std::isnan(expected))
        return !actual.has_value();
    return actual && std::abs(*actual - expected) <= 1e-12 * std::max(1.0, std::abs(expected));
}

// Text for the failure messages, with "-" for a missing value, as in "t=1.5 [21.25 -]". Seventeen
// significant digits tell any two different doubles apart, so a difference in the last bits stays
// visible.
QString describe(const std::vector<Reading>& readings) {
    QStringList out;
    for (const Reading& r : readings) {
        QStringList temps;
        for (const auto& c : r.celsius)
            temps << (c ? QString::number(*c, 'g', 17) : QStringLiteral("-"));
        out << QStringLiteral("t=%1 [%2]")
                   .arg(r.deviceMinutes ? QString::number(*r.deviceMinutes, 'g', 17)
                                        : QStringLiteral("-"),
                        temps.join(u' '));
    }
    return out.join(QStringLiteral(" / "));
}

} // namespace

// addColumn and QFETCH need the type registered with Qt's meta-type system. The macro specializes
// a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(ExpectedList)

class TestLineParser : public QObject {
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
    void partialLineWaitsForItsEnd();
    void greetingIsNoHeader();
    void headerAgainIsPassedOver();
    void textAfterReadingsIsGarbage();
};

void TestLineParser::readings_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<ExpectedList>("expected");
    // Line numbers count from 1, and a header counts as a line too.
    QTest::addColumn<QList<int>>("problemLines");
    QTest::addColumn<QStringList>("names");

    const QList<int> none;
    QTest::newRow("temperatures alone")
        << QByteArray("21.5\n22\n-3.25\n")
        << ExpectedList{{None, {21.5}}, {None, {22}}, {None, {-3.25}}} << none << QStringList{};
    // With two columns and no header the first is the time in seconds: 90 / 60 = 1.5 minutes.
    // Leading, trailing and repeated blanks make no empty columns.
    QTest::newRow("time and temperature, blanks")
        << QByteArray("0 21.5\n  90   21.25 \n") << ExpectedList{{0, {21.5}}, {1.5, {21.25}}}
        << none << QStringList{};
    QTest::newRow("several temperatures, commas")
        << QByteArray("30,21.5,20.25\n60, 21, 20\n")
        << ExpectedList{{0.5, {21.5, 20.25}}, {1, {21, 20}}} << none << QStringList{};
    // "21,5" could also be the two columns 21 and 5; a lone comma between digits is expected to be
    // a decimal comma.
    QTest::newRow("decimal comma alone")
        << QByteArray("21,5\n22,75\n") << ExpectedList{{None, {21.5}}, {None, {22.75}}} << none
        << QStringList{};
    QTest::newRow("decimal commas with semicolons")
        << QByteArray("1,5;21,5;20,5\n") << ExpectedList{{1.5 / 60, {21.5, 20.5}}} << none
        << QStringList{};
    QTest::newRow("decimal comma with a blank")
        << QByteArray("120 21,5\n") << ExpectedList{{2, {21.5}}} << none << QStringList{};
    // Unlike repeated blanks, two tabs in a row enclose an empty column, which is kept as a gap so
    // that 19 stays in its place.
    QTest::newRow("tabs") << QByteArray("6\t21.5\t\t19\n") << ExpectedList{{0.1, {21.5, None, 19}}}
                          << none << QStringList{};
    // The empty line before 23 yields neither a reading nor a problem.
    QTest::newRow("CR LF") << QByteArray("21.5\r\n22.5\r\n\r\n23\r\n")
                           << ExpectedList{{None, {21.5}}, {None, {22.5}}, {None, {23}}} << none
                           << QStringList{};
    QTest::newRow("lone CR") << QByteArray("21.5\r22.5\r")
                             << ExpectedList{{None, {21.5}}, {None, {22.5}}} << none
                             << QStringList{};
    // The length 12 is given because the text would otherwise end at its first NUL. The literal is
    // split after each "\0" that a digit follows, since "\01" would be read as one octal escape.
    QTest::newRow("NULs") << QByteArray("\0\0"
                                        "2\0"
                                        "1.5\n\0"
                                        "22\n",
                                        12)
                          << ExpectedList{{None, {21.5}}, {None, {22}}} << none << QStringList{};
    QTest::newRow("exponent and sign")
        << QByteArray("+2.15E1\n") << ExpectedList{{None, {21.5}}} << none << QStringList{};
    QTest::newRow("last line without end")
        << QByteArray("21.5\n22") << ExpectedList{{None, {21.5}}, {None, {22}}} << none
        << QStringList{};

    // The unit in the header sets the scale, 1500 ms / 60000 = 0.025 minutes, and is cut off the
    // reported name, leaving "temp".
    QTest::newRow("header in ms and °C")
        << QByteArray("time_ms,temp_C\n1500,21.5\n3000,21.25\n")
        << ExpectedList{{1500.0 / 60000, {21.5}}, {3000.0 / 60000, {21.25}}} << none
        << QStringList{"temp"};
    QTest::newRow("German header, decimal commas")
        << QByteArray("Zeit (s);Temperatur (°C)\r\n0;21,5\r\n30;21,25\r\n")
        << ExpectedList{{0, {21.5}}, {0.5, {21.25}}} << none << QStringList{"Temperatur"};
    QTest::newRow("header of minutes and Fahrenheit")
        << QByteArray("t (min)\tKaffee (°F)\n2\t212\n") << ExpectedList{{2, {100}}} << none
        << QStringList{"Kaffee"};
    // Both gaps count: the empty field at the end of a line and the one between two semicolons.
    // 293,15 K is 20 °C.
    QTest::newRow("header in Kelvin, a gap")
        << QByteArray("Zeit (s);T1 (K);T2 (K)\n60;300;\n120;;293,15\n")
        << ExpectedList{{1, {300 - 273.15, None}}, {2, {None, 20}}} << none
        << QStringList{"T1", "T2"};
    QTest::newRow("header without a time")
        << QByteArray("Temperatur (°C)\n21,5\n") << ExpectedList{{None, {21.5}}} << none
        << QStringList{"Temperatur"};
    // Without the header, "21;5" would be a time and a temperature. The header names no time, so
    // both numbers are temperatures.
    QTest::newRow("header of temperatures only: the first is no time")
        << QByteArray("innen;außen\n21;5\n") << ExpectedList{{None, {21, 5}}} << none
        << QStringList{"innen", "außen"};
    QTest::newRow("time without a unit counts seconds")
        << QByteArray("t,T\n90,21.5\n") << ExpectedList{{1.5, {21.5}}} << none << QStringList{"T"};

    QTest::newRow("garbage lines")
        << QByteArray("21.5\nERROR sensor\n\xff\xfe\x01\n22\n21.5.3\n")
        << ExpectedList{{None, {21.5}}, {None, {22}}} << QList<int>{2, 3, 5} << QStringList{};
    // A line whose only value is rejected yields no reading at all, just a problem; "nan" and
    // "inf" are refused like numbers that are too low or too high.
    QTest::newRow("out of range") << QByteArray("-300\n1200\nnan\ninf\n21\n")
                                  << ExpectedList{{None, {21}}} << QList<int>{1, 2, 3, 4}
                                  << QStringList{};
    // -273.5 lies below absolute zero, -273.15 °C. Only that column becomes a gap; the time and
    // the 20 stay, and the line is reported once.
    QTest::newRow("out of range in one column keeps the others")
        << QByteArray("60;-273,5;20\n") << ExpectedList{{1, {None, 20}}} << QList<int>{1}
        << QStringList{};
    QTest::newRow("Fahrenheit over 1000 °C")
        << QByteArray("Zeit (s);T (°F)\n0;2000\n1;68\n") << ExpectedList{{1.0 / 60, {20}}}
        << QList<int>{2} << QStringList{"T"};
}

void TestLineParser::readings() {
    QFETCH(QByteArray, input);
    QFETCH(ExpectedList, expected);
    QFETCH(QList<int>, problemLines);
    QFETCH(QStringList, names);

    // All at once, byte by byte and in pieces of three bytes: the same readings.
    for (const std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        // A new parser for each piece size, since header, line count and the counters checked
        // below would carry over from the previous run.
        LineParser parser;
        const ParseOutput out = parseAll(input.toStdString(), piece, parser);
        const QString context =
            QStringLiteral("piece %1: %2").arg(piece).arg(describe(out.readings));
        // The sizes are checked before any indexing: a failed QVERIFY2 leaves the function, so the
        // loops below never reach past the end of a shorter list.
        QVERIFY2(out.readings.size() == expected.size(), qPrintable(context));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QVERIFY2(same(out.readings[i].deviceMinutes, expected[i].minutes), qPrintable(context));
            QVERIFY2(out.readings[i].celsius.size() == expected[i].celsius.size(),
                     qPrintable(context));
            for (std::size_t k = 0; k < expected[i].celsius.size(); ++k)
                QVERIFY2(same(out.readings[i].celsius[k], expected[i].celsius[k]),
                         qPrintable(context));
        }
        QList<int> lines;
        for (const auto& p : out.problems) {
            lines << static_cast<int>(p.line);
            QCOMPARE(messagecheck::flaw(p.message), QString());
            QVERIFY(
                messagecheck::filled(p.message).startsWith(QStringLiteral("Zeile %1").arg(p.line)));
        }
        QCOMPARE(lines, problemLines);
        // Unreadable lines and rejected values are counted apart, and their sum has to match the
        // reported problems, so no fault goes uncounted or counts twice.
        QCOMPARE(parser.garbageLines() + parser.rejectedValues(),
                 static_cast<std::size_t>(problemLines.size()));
        QStringList actualNames;
        for (const std::string& name : parser.temperatureNames())
            actualNames << QString::fromStdString(name);
        QCOMPARE(actualNames, names);
    }
}

void TestLineParser::partialLineWaitsForItsEnd() {
    LineParser parser;
    // "21." could already pass for a number, so a parser that did not wait for the end of the line
    // would yield 21 here.
    QVERIFY(parser.feed("21.").readings.empty());
    QVERIFY(parser.feed("5").readings.empty());
    // A CR ends the line at once; the parser may not wait to see whether an LF follows, as a
    // device that sends lone CRs would lag one line behind.
    const ParseOutput out = parser.feed("\r");
    QCOMPARE(out.readings.size(), std::size_t{1});
    QCOMPARE(*out.readings[0].celsius[0], 21.5);
    // The LF after the CR ends no second, empty line.
    QVERIFY(parser.feed("\n").readings.empty());
    QCOMPARE(parser.linesRead(), std::size_t{1});
    // A line cut off when the device went away is no reading.
    QVERIFY(parser.feed("22").readings.empty());
    // Without this the kept "22" and the next "23" would run together into 2223.
    parser.dropPartialLine();
    const ParseOutput next = parser.feed("23\n");
    QCOMPARE(next.readings.size(), std::size_t{1});
    QCOMPARE(*next.readings[0].celsius[0], 23.0);
}

void TestLineParser::greetingIsNoHeader() {
    // A device's greeting looks like a header of two columns; a reading of one number shows it
    // was none: the greeting is reported, the reading kept as a temperature.
    LineParser parser;
    const ParseOutput out = parser.feed("DS18B20 bereit\n21.5\n");
    QCOMPARE(out.readings.size(), std::size_t{1});
    QVERIFY(!out.readings[0].deviceMinutes);
    QCOMPARE(*out.readings[0].celsius[0], 21.5);
    QCOMPARE(out.problems.size(), std::size_t{1});
    QCOMPARE(out.problems[0].line, std::size_t{1});
    QCOMPARE(messagecheck::filled(out.problems[0].message),
             QStringLiteral("Zeile 1 unlesbar: „DS18B20 bereit“"));
    QVERIFY(parser.temperatureNames().empty());
}

void TestLineParser::headerAgainIsPassedOver() {
    LineParser parser;
    // Unlike text after headerless readings, a repeat of the header in force is no problem. The
    // columns stay as they were, so 30 s still gives 0.5 minutes.
    ParseOutput out =
        parser.feed("Zeit (s);Temperatur (°C)\n0;21,5\nZeit (s);Temperatur (°C)\n30;21\n");
    QCOMPARE(out.readings.size(), std::size_t{2});
    QVERIFY(out.problems.empty());
    QCOMPARE(*out.readings[1].deviceMinutes, 0.5);
}

void TestLineParser::textAfterReadingsIsGarbage() {
    LineParser parser;
    // The same header line as in the test above, but here a reading came first: it is now garbage,
    // sets no names, and 22 is still read as a lone temperature.
    const ParseOutput out = parser.feed("21\nZeit (s);Temperatur (°C)\n22\n");
    QCOMPARE(out.readings.size(), std::size_t{2});
    QCOMPARE(out.problems.size(), std::size_t{1});
    QCOMPARE(out.problems[0].line, std::size_t{2});
    QVERIFY(parser.temperatureNames().empty());
    QCOMPARE(parser.garbageLines(), std::size_t{1});
}

QTEST_GUILESS_MAIN(TestLineParser)
#include "tst_lineparser.moc"
