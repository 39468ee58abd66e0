// The lesson file's reader and writer: what is written reads back the same to the last bit of
// every double; a damaged or hand-edited file gives one German sentence naming the field and no
// lesson; a newer version's file opens with a note naming what was left out.
#include "sources/lessonfile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lf = sources::lessonfile;
using model::measured::Message;

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

/// A lesson that uses every field, with doubles that a short decimal would not give back.
lf::Lesson sampleLesson() {
    // The sample sets language to "en" and presentation to true because a default lesson has "de"
    // and false; a field dropped on the way through the file then shows up as a difference.
    lf::Lesson lesson;
    lesson.sliders = {.coffeeTemp = 87,
                      .milkTemp = 4,
                      .roomTemp = 22,
                      .mixTime = 100,
                      .milkFraction = 2500,
                      .coolingCoeff = 1234,
                      .readTime = 400};
    lesson.language = QStringLiteral("en");
    lesson.presentation = true;

    lf::Measurements m;
    m.source = QStringLiteral("klasse 7b <2025>.csv");
    model::measured::Series black;
    // The label is a message inside a message: "%1: %2" takes "Blatt 1" and the inner "Reihe %1"
    // with 1. The name must be its German rendering, "Blatt 1: Reihe 1", because the reader
    // refuses a series whose name and label disagree.
    black.label = model::measured::message(
        BRAUNTRUNK_TR_NOOP("model::measured::Messages", "%1: %2"),
        {model::measured::literal("Blatt 1"),
         model::measured::message(BRAUNTRUNK_TR_NOOP("model::measured::Messages", "Reihe %1"),
                                  {model::measured::literal(std::size_t(1))})});
    black.name = model::measured::german(black.label);
    black.column = 2;
    black.unit = model::measured::TemperatureUnit::Kelvin;
    // 0.1 + 0.2 is the double 0.30000000000000004, which needs 17 digits to come back. The equal
    // third and fourth times must be accepted; only a time that goes back is an error, and a
    // damaged-file row edits minutes[3] to make one.
    black.minutes = {0.0, 0.1 + 0.2, 1.0 / 3.0, 1.0 / 3.0, 0.5, 1e300}; // the same time twice
    // 79.999999999999986 is the double just below 80, so rounding to fewer digits would change it.
    // 5e-324 and 1e-310 are subnormal and would be lost if tiny numbers became zero.
    black.celsius = {91.33333333333333, -273.15, 5e-324, 80.1, 79.999999999999986, 1e-310};
    model::measured::Series milk;
    milk.name = "Milch °C";
    milk.label = model::measured::decimal("Milch °C");
    milk.column = 3;
    milk.unit = model::measured::TemperatureUnit::Fahrenheit;
    milk.minutes = {0, 10};
    // The text 4.25 is searched for in the written file and replaced by NaN and 1e999 in two
    // damaged-file rows. Changing this value means changing those rows too.
    milk.celsius = {4, 4.25};
    model::measured::Series plain; // made elsewhere: no label
    plain.name = "Fühler";
    plain.column = 7;
    m.series = {black, milk, plain};
    m.assignment = {2, -1, 0};
    m.timeUnitAssumed = true;
    m.windows1252 = true;
    m.skippedLines = {1, 4};
    lesson.measurements = m;

    lf::Fit fit;
    // The span starts at a double with a long decimal form and has no upper end, so one field
    // tests exact digits and the other the infinite case.
    fit.span = {0.1 + 0.2, Infinity};
    fit.series = QString::fromStdString(black.name);
    fit.report = QStringLiteral("Angepasst an „Blatt 1: Reihe 1“:\nk = 0,0939 ± 0,0002 1/min\n");
    // These literals have more digits than a double holds. They are rounded when compiled, and the
    // tests compare the resulting doubles, so the surplus digits play no part.
    fit.result.coolingCoeff = 0.093912345678901234;
    fit.result.startTemp = 91.123456789012345;
    fit.result.roomTemp = 21.9;
    fit.result.coolingCoeffError = 2.2e-4;
    // An error may be NaN, or 0 as in the next line; a negative one is refused, as the row "fit
    // error negative" checks.
    fit.result.startTempError = NaN;
    fit.result.roomTempError = 0;
    fit.result.missingErrors = model::measured::MissingErrors::CloseTimes;
    fit.result.startTempAtBound = true;
    fit.result.rmsResidual = 0.0123;
    fit.result.points = 5;
    fit.result.leftOut = 1;
    fit.result.firstMinute = 1.0 / 3.0;
    fit.result.lastMinute = 1e300;
    // The status is negative to show that its sign survives the file. The round trip also expects
    // ok() to hold for the result that carries it.
    fit.result.status = -2;
    fit.result.iterations = 17;
    lesson.fit = fit;
    return lesson;
}

// Comparing bits tells 0.0 from -0.0, which == would not. NaN is handled apart, because == is
// false for it and two NaNs may differ in their bits; any NaN matches any other.
bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

bool sameDoubles(const std::vector<double>& a, const std::vector<double>& b) {
    // The lengths must match before the loop, which uses a's size to index b.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!sameDouble(a[i], b[i]))
            return false;
    }
    return true;
}

// Compares the template text, both flags and the arguments, going down into nested arguments until
// a message has none.
bool sameMessage(const Message& a, const Message& b) {
    // After this check both texts are null or neither is, so the next test needs to look at a.text
    // alone before it reads b.text.
    if ((a.text == nullptr) != (b.text == nullptr) || a.literal != b.literal ||
        a.decimal != b.decimal || a.args.size() != b.args.size())
        return false;
    // The characters are compared, not the pointers: a label that was read may point to another
    // copy of the same template.
    if (a.text && std::string_view(a.text) != std::string_view(b.text))
        return false;
    for (std::size_t i = 0; i < a.args.size(); ++i) {
        if (!sameMessage(a.args[i], b.args[i]))
            return false;
    }
    return true;
}

/// The sample lesson's file as a JSON object, for the damaged files made from it.
QJsonObject sampleObject() {
    // Each call writes and parses the sample afresh, so a change made for one damaged file cannot
    // reach another.
    return QJsonDocument::fromJson(lf::write(sampleLesson())).object();
}

/// value at path (keys and array indices) in object; an undefined value removes the field.
QJsonValue setAt(QJsonValue node, QStringList path, const QJsonValue& value) {
    // Node and path are copies, so each level edits its own and returns it, and the caller puts
    // the result back in place. The path must hold at least one key.
    const QString key = path.takeFirst();
    bool isIndex = false;
    // A key that reads as a whole number counts as an array index: "measurements.series.1.name"
    // goes through two objects, then element 1 of an array, then an object. A field named with
    // digits alone could not be reached.
    const int index = key.toInt(&isIndex);
    if (isIndex) {
        // The element must already exist, as this branch replaces elements and neither appends nor
        // removes them.
        QJsonArray array = node.toArray();
        if (path.isEmpty())
            array[index] = value;
        else
            array[index] = setAt(array[index], path, value);
        return array;
    }
    QJsonObject object = node.toObject();
    // A key not yet in the object is added, which is how the rows with unknown fields are made. A
    // misspelt path therefore does not fail here; it yields a file with an extra field.
    if (path.isEmpty() && value.isUndefined())
        object.remove(key);
    else
        object[key] = path.isEmpty() ? value : setAt(object[key], path, value);
    return object;
}

// The path is split at dots, so "sliders.milk" becomes the two keys "sliders" and "milk".
QByteArray edited(const QString& path, const QJsonValue& value) {
    return QJsonDocument(setAt(sampleObject(), path.split(QLatin1Char('.')), value).toObject())
        .toJson();
}

// For damage that a QJsonValue cannot carry into the text, such as a bare NaN or 1e999. Every
// occurrence of the search text is replaced.
QByteArray textReplaced(const QByteArray& from, const QByteArray& to) {
    QByteArray text = lf::write(sampleLesson());
    // Without this stop, a change to the sample could leave the text unaltered, and the row would
    // be testing an undamaged file.
    if (!text.contains(from))
        qFatal("no %s in the sample lesson", from.constData());
    return text.replace(from, to);
}

} // namespace

// Qt Test runs each private slot as a test and finds the rows for damagedFileNamesTheField through
// the slot of the same name ending in _data. Each test builds its own data from the helpers above,
// so their order does not matter.
class TestLessonFile : public QObject {
    Q_OBJECT

private slots:
    void writtenTextStartsWithFormatAndVersion();
    void roundTripKeepsEveryFieldToTheBit();
    void roundTripWithoutMeasurementsOrFit();
    void damagedFileNamesTheField_data();
    void damagedFileNamesTheField();
    void hugeFileIsRefusedUnparsed();
    void newerVersionOpensWithItsNote();
    void newerVersionStillChecksWhatItReads();
};

void TestLessonFile::writtenTextStartsWithFormatAndVersion() {
    const QByteArray text = lf::write(sampleLesson());
    // The order of the fields is part of the format. QJsonObject sorts its keys and would put
    // "fit" before "format", so the writer cannot simply print such an object. The reader must
    // still take any order, since the edited files are printed that way.
    QVERIFY2(text.startsWith("{\n    \"format\": \"brauntrunk-lesson\",\n    \"version\": 1,\n"),
             text.left(80).constData());
    QVERIFY(lf::looksLikeLesson(text));
    QVERIFY(!lf::looksLikeLesson("Zeit;Temperatur\n0;90\n"));
    // Both words are present here but in a list, so finding them in the text is not enough to make
    // it a lesson.
    QVERIFY(!lf::looksLikeLesson("[\"format\", \"brauntrunk-lesson\"]"));
    QCOMPARE(QJsonDocument::fromJson(text).object().value(QLatin1String("format")).toString(),
             QStringLiteral("brauntrunk-lesson"));
}

void TestLessonFile::roundTripKeepsEveryFieldToTheBit() {
    const lf::Lesson saved = sampleLesson();
    const lf::ReadResult read = lf::read(lf::write(saved));
    // QVERIFY2 leaves the test when it fails, so the lesson is not dereferenced below unless the
    // read succeeded.
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(read.notes.isEmpty());
    QCOMPARE(read.newerVersion, 0);
    const lf::Lesson& got = *read.lesson;
    QVERIFY(got.sliders == saved.sliders);
    QCOMPARE(got.language, saved.language);
    QCOMPARE(got.presentation, saved.presentation);

    QVERIFY(got.measurements.has_value());
    const lf::Measurements& m = *got.measurements;
    const lf::Measurements& s = *saved.measurements;
    QCOMPARE(m.source, s.source);
    QVERIFY(m.assignment == s.assignment);
    QCOMPARE(m.timeUnitAssumed, s.timeUnitAssumed);
    QCOMPARE(m.windows1252, s.windows1252);
    QVERIFY(m.skippedLines == s.skippedLines);
    // Must come before the loop, which indexes the series that were read by the count of those
    // saved.
    QCOMPARE(m.series.size(), s.series.size());
    for (std::size_t i = 0; i < s.series.size(); ++i) {
        QCOMPARE(m.series[i].name, s.series[i].name);
        QVERIFY2(sameMessage(m.series[i].label, s.series[i].label), s.series[i].name.c_str());
        QCOMPARE(m.series[i].column, s.series[i].column);
        QVERIFY(m.series[i].unit == s.series[i].unit);
        QVERIFY2(sameDoubles(m.series[i].minutes, s.series[i].minutes), s.series[i].name.c_str());
        QVERIFY2(sameDoubles(m.series[i].celsius, s.series[i].celsius), s.series[i].name.c_str());
    }

    QVERIFY(got.fit.has_value());
    const lf::Fit& f = *got.fit;
    const lf::Fit& g = *saved.fit;
    QVERIFY(sameDouble(f.span.from, g.span.from));
    QVERIFY(sameDouble(f.span.to, g.span.to));
    QCOMPARE(f.series, g.series);
    QCOMPARE(f.report, g.report);
    // Pointers to members let one check run over all these doubles. A new double in CoolingFit has
    // to be added to this list by hand. QCOMPARE would not do, as it compares doubles with a
    // tolerance.
    for (auto field :
         {&model::measured::CoolingFit::coolingCoeff, &model::measured::CoolingFit::startTemp,
          &model::measured::CoolingFit::roomTemp, &model::measured::CoolingFit::coolingCoeffError,
          &model::measured::CoolingFit::startTempError, &model::measured::CoolingFit::roomTempError,
          &model::measured::CoolingFit::rmsResidual, &model::measured::CoolingFit::firstMinute,
          &model::measured::CoolingFit::lastMinute})
        QVERIFY(sameDouble(f.result.*field, g.result.*field));
    QVERIFY(f.result.missingErrors == g.result.missingErrors);
    QCOMPARE(f.result.coolingCoeffAtBound, g.result.coolingCoeffAtBound);
    QCOMPARE(f.result.startTempAtBound, g.result.startTempAtBound);
    QCOMPARE(f.result.roomTempAtBound, g.result.roomTempAtBound);
    QCOMPARE(f.result.points, g.result.points);
    QCOMPARE(f.result.leftOut, g.result.leftOut);
    QCOMPARE(f.result.status, g.result.status);
    QCOMPARE(f.result.iterations, g.result.iterations);
    QVERIFY(f.result.ok());

    // Written again, the same text.
    QCOMPARE(lf::write(got), lf::write(saved));
}

void TestLessonFile::roundTripWithoutMeasurementsOrFit() {
    lf::Lesson plain;
    // 0 is the lowest milk value allowed, so the bound itself must be accepted and not be taken
    // for a missing value.
    plain.sliders.milkTemp = 0;
    plain.sliders.coolingCoeff = 9000;
    const lf::ReadResult read = lf::read(lf::write(plain));
    QVERIFY2(read.ok(), qPrintable(read.error));
    QVERIFY(read.lesson->sliders == plain.sliders);
    QVERIFY(!read.lesson->measurements);
    QVERIFY(!read.lesson->fit);
    QCOMPARE(read.lesson->language, QStringLiteral("de"));
    QCOMPARE(read.lesson->presentation, false);
}

void TestLessonFile::damagedFileNamesTheField_data() {
    QTest::addColumn<QByteArray>("bytes");
    // A message that ends in a space is only the beginning of the expected error; any other must
    // match in full.
    QTest::addColumn<QString>("message");

    // The key in the third line has no quotes, and the error counts lines from 1.
    QTest::newRow("not JSON") << QByteArray(
                                     "{\n  \"format\": \"brauntrunk-lesson\",\n  version 1\n}")
                              << QStringLiteral("Die Datei ist kein lesbares JSON: Zeile 3, ");
    QTest::newRow("a table") << QByteArray("Zeit;Temperatur\n0;90\n")
                             << QStringLiteral("Die Datei ist kein lesbares JSON: Zeile 1, ");
    QTest::newRow("a list") << QByteArray("[1, 2]")
                            << QStringLiteral("Die Datei ist keine Unterrichtsdatei von "
                                              "Brauntrunk: Sie enthält kein JSON-Objekt ({…}).");
    QTest::newRow("wrong format")
        << edited(QStringLiteral("format"), QStringLiteral("brauntrunk-settings"))
        << QStringLiteral("Die Datei ist keine Unterrichtsdatei von Brauntrunk: „format“ ist "
                          "nicht „brauntrunk-lesson“.");
    // Text is not converted to a number, even where it would give a valid version.
    QTest::newRow("version as text") << edited(QStringLiteral("version"), QStringLiteral("1"))
                                     << QStringLiteral("„version“ ist keine ganze Zahl.");
    QTest::newRow("version 0") << edited(QStringLiteral("version"), 0)
                               << QStringLiteral("„version“ ist 0 und liegt außerhalb von 1 bis "
                                                 "2147483647.");
    QTest::newRow("slider as text") << edited(QStringLiteral("sliders.milk"), QStringLiteral("4"))
                                    << QStringLiteral("„sliders.milk“ ist keine ganze Zahl.");
    // A value between two steps is refused, not rounded to 4 or 5.
    QTest::newRow("slider between steps") << edited(QStringLiteral("sliders.milk"), 4.5)
                                          << QStringLiteral("„sliders.milk“ ist keine ganze Zahl.");
    // 101 is one step above the top of the range; the next row takes 49, one step below the bottom
    // of another.
    QTest::newRow("slider above range") << edited(QStringLiteral("sliders.milk"), 101)
                                        << QStringLiteral("„sliders.milk“ ist 101 und liegt "
                                                          "außerhalb von 0 bis 100.");
    QTest::newRow("slider below range") << edited(QStringLiteral("sliders.coffee"), 49)
                                        << QStringLiteral("„sliders.coffee“ ist 49 und liegt "
                                                          "außerhalb von 50 bis 100.");
    // Even a value this close to a whole number is refused, so the check has no tolerance.
    QTest::newRow("coefficient between steps")
        << edited(QStringLiteral("sliders.coefficient"), 939.0001)
        << QStringLiteral("„sliders.coefficient“ ist keine ganze Zahl.");
    QTest::newRow("slider missing")
        << edited(QStringLiteral("sliders.readTime"), QJsonValue(QJsonValue::Undefined))
        << QStringLiteral("„sliders.readTime“ fehlt.");
    QTest::newRow("sliders a list") << edited(QStringLiteral("sliders"), QJsonArray{1, 2})
                                    << QStringLiteral("„sliders“ ist kein Objekt ({…}).");
    // In a file of version 1 an unknown field is an error; in one of a newer version it goes into
    // the note instead.
    QTest::newRow("unknown field") << edited(QStringLiteral("zoom"), 150)
                                   << QStringLiteral("„zoom“ ist kein Feld einer "
                                                     "Unterrichtsdatei der Version 1.");
    QTest::newRow("unknown slider") << edited(QStringLiteral("sliders.sugar"), 2)
                                    << QStringLiteral("„sliders.sugar“ ist kein Feld einer "
                                                      "Unterrichtsdatei der Version 1.");
    QTest::newRow("unknown series field")
        << edited(QStringLiteral("measurements.series.1.colour"), QStringLiteral("blue"))
        << QStringLiteral("„measurements.series[1].colour“ ist kein Feld einer "
                          "Unterrichtsdatei der Version 1.");
    QTest::newRow("language") << edited(QStringLiteral("language"), QStringLiteral("fr"))
                              << QStringLiteral("„language“ ist „fr“; erwartet: „de“ (Deutsch) "
                                                "oder „en“ (Englisch).");
    QTest::newRow("presentation as text")
        << edited(QStringLiteral("presentation"), QStringLiteral("ja"))
        << QStringLiteral("„presentation“ ist weder true noch false.");
    // The time before is 1/3, so 0.3125 goes back. It is exact in binary and prints short, while
    // 1/3 is printed with the digits needed to read it back.
    QTest::newRow("time going back")
        << edited(QStringLiteral("measurements.series.0.minutes.3"), 0.3125)
        << QStringLiteral("„measurements.series[0].minutes[3]“ ist 0.3125 und damit früher als "
                          "die Zeit davor (0.3333333333333333): die Zeiten einer Messreihe "
                          "steigen.");
    QTest::newRow("time as text") << edited(QStringLiteral("measurements.series.1.minutes.1"),
                                            QStringLiteral("10"))
                                  << QStringLiteral(
                                         "„measurements.series[1].minutes[1]“ ist keine Zahl.");
    // The message stops before the line number, which depends on where the writer puts the value.
    QTest::newRow("NaN") << textReplaced("4.25", "NaN")
                         << QStringLiteral("Die Datei ist kein lesbares JSON: Zeile ");
    // Qt's parser takes no number beyond a double's range.
    QTest::newRow("infinite") << textReplaced("4.25", "1e999")
                              << QStringLiteral("Die Datei ist kein lesbares JSON: Zeile ");
    // A missing reading cannot be given as null; each entry has to be a number.
    QTest::newRow("gap as null") << edited(QStringLiteral("measurements.series.1.celsius.0"),
                                           QJsonValue(QJsonValue::Null))
                                 << QStringLiteral("„measurements.series[1].celsius[0]“ ist keine "
                                                   "Zahl.");
    // The limit itself is allowed: the sample's first series holds -273.15 and must read back.
    QTest::newRow("below absolute zero")
        << edited(QStringLiteral("measurements.series.1.celsius.0"), -274)
        << QStringLiteral("„measurements.series[1].celsius[0]“ ist -274 °C und liegt unter dem "
                          "absoluten Nullpunkt.");
    QTest::newRow("lengths differ")
        << edited(QStringLiteral("measurements.series.1.celsius"), QJsonArray{4})
        << QStringLiteral("„measurements.series[1].celsius“ hat 1 Werte, "
                          "„measurements.series[1].minutes“ aber 2.");
    // With three series the valid entries are the indices 0 to 2 and -1, so 3 is the first one too
    // high.
    QTest::newRow("assignment out of range")
        << edited(QStringLiteral("measurements.assignment.1"), 3)
        << QStringLiteral("„measurements.assignment[1]“ ist 3 und liegt außerhalb von -1 bis 2.");
    QTest::newRow("unit") << edited(QStringLiteral("measurements.series.0.unit"),
                                    QStringLiteral("C"))
                          << QStringLiteral("„measurements.series[0].unit“ ist „C“; erwartet: "
                                            "„°C“, „K“ oder „°F“.");
    // The label still gives "Milch °C" after the name alone was edited. The error offers removing
    // the label because a series may come without one, like the sample's third.
    QTest::newRow("name and label differ")
        << edited(QStringLiteral("measurements.series.1.name"), QStringLiteral("Sahne"))
        << QStringLiteral("„measurements.series[1].name“ ist „Sahne“, "
                          "„measurements.series[1].label“ ergibt aber „Milch °C“: ändern Sie "
                          "beide, oder löschen Sie „measurements.series[1].label“.");
    // A template has to be one the program knows, such as "%1: %2"; a harmless-looking "%1" is not
    // enough.
    QTest::newRow("unknown template")
        << edited(QStringLiteral("measurements.series.0.label.template"), QStringLiteral("%1"))
        << QStringLiteral("„measurements.series[0].label.template“ ist „%1“, kein Name, den "
                          "Brauntrunk für Messreihen kennt.");
    // The sample's span starts at 0.1 + 0.2, so an end at 0.25 lies before it.
    QTest::newRow("fit span reversed")
        << edited(QStringLiteral("fit.span.to"), 0.25)
        << QStringLiteral("„fit.span“ beginnt bei 0.30000000000000004, nach seinem Ende bei 0.25.");
    QTest::newRow("fit error negative") << edited(QStringLiteral("fit.result.roomTempError"), -1)
                                        << QStringLiteral("„fit.result.roomTempError“ ist -1 und "
                                                          "liegt unter 0.");
    QTest::newRow("fit report missing")
        << edited(QStringLiteral("fit.report"), QJsonValue(QJsonValue::Undefined))
        << QStringLiteral("„fit.report“ fehlt.");
    QTest::newRow("fit points between steps")
        << edited(QStringLiteral("fit.result.points"), 4.5)
        << QStringLiteral("„fit.result.points“ ist keine ganze Zahl.");

    // A label nested deeper than any the program makes.
    QJsonValue deep = QStringLiteral("x");
    // Six templates are wrapped around "x", each as the second argument of the next. The label and
    // three steps of args[1] make the four levels allowed; the fourth args[1] is a fifth template
    // and is refused, with two more steps still below it.
    for (int i = 0; i < 6; ++i)
        deep = QJsonObject{{QStringLiteral("template"), QStringLiteral("%1: %2")},
                           {QStringLiteral("args"), QJsonArray{QStringLiteral("a"), deep}}};
    QTest::newRow("label too deep")
        << edited(QStringLiteral("measurements.series.0.label"), deep)
        << QStringLiteral("„measurements.series[0].label.args[1].args[1].args[1].args[1]“ ist "
                          "tiefer geschachtelt als 4 Stufen.");
}

void TestLessonFile::damagedFileNamesTheField() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const lf::ReadResult read = lf::read(bytes);
    QVERIFY2(!read.ok(), bytes.left(200).constData());
    QVERIFY2(read.error.startsWith(message), qPrintable(read.error));
    // Messages ending in a space leave out the position and the parser's own words, so only their
    // beginning is compared.
    if (!message.endsWith(QLatin1Char(' ')))
        QCOMPARE(read.error, message);
}

void TestLessonFile::hugeFileIsRefusedUnparsed() {
    // Valid JSON but too large: the limit is checked before the parser sees it.
    QByteArray huge = lf::write(sampleLesson());
    // JSON allows white space after the value, so the padding changes nothing but the size, which
    // is now one byte over the limit.
    huge.append(QByteArray(lf::MaxBytes + 1 - huge.size(), ' '));
    const QString message =
        QStringLiteral("Die Datei ist zu groß: Unterrichtsdateien lassen sich bis 64 MiB lesen.");
    const lf::ReadResult read = lf::read(huge);
    QVERIFY(!read.ok());
    QCOMPARE(read.error, message);
    // One byte less is exactly the limit and must open. This also shows that the padding was not
    // what caused the refusal.
    huge.chop(1);
    QVERIFY2(lf::read(huge).ok(), "a file of exactly the limit is read");

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("gross.brauntrunk")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(lf::MaxBytes + 1)); // sparse: nothing to parse, only the size counts
    file.close();
    // The file holds only zero bytes, which are not JSON. Getting the size message, and not the
    // parser's, shows that readFile checks the size first too.
    const lf::ReadResult fromFile = lf::readFile(file.fileName());
    QVERIFY(!fromFile.ok());
    QCOMPARE(fromFile.error, message);
}

void TestLessonFile::newerVersionOpensWithItsNote() {
    QJsonObject root = sampleObject();
    // Version 3 is two ahead of the format read here, and the three extra fields lie both at the
    // top and inside nested objects, so the note has to give full paths.
    root[QStringLiteral("version")] = 3;
    root[QStringLiteral("stopwatch")] = true;
    root = setAt(root, {QStringLiteral("sliders"), QStringLiteral("sugar")}, 2).toObject();
    root = setAt(root, {QStringLiteral("fit"), QStringLiteral("method")}, QStringLiteral("lm"))
               .toObject();
    const lf::ReadResult read = lf::read(QJsonDocument(root).toJson());
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.newerVersion, 3);
    // All fields left out share one note, in the order top level, sliders, fit.
    QCOMPARE(read.notes.size(), 1);
    QCOMPARE(read.notes[0],
             QStringLiteral("Diese Datei stammt von einer neueren Version von Brauntrunk (Format "
                            "3; diese Version liest Format 1). Geöffnet ist, was diese Version "
                            "versteht. Nicht gelesen: „stopwatch“, „sliders.sugar“, "
                            "„fit.method“."));
    // Skipping unknown fields must not cost the known ones beside them in the same objects.
    QVERIFY(read.lesson->sliders == sampleLesson().sliders);
    QVERIFY(read.lesson->fit.has_value());
    QCOMPARE(read.lesson->fit->report, sampleLesson().fit->report);
}

void TestLessonFile::newerVersionStillChecksWhatItReads() {
    QJsonObject root = sampleObject();
    root[QStringLiteral("version")] = 2;
    // A newer version excuses only unknown fields. A known one keeps its range, and a value
    // outside it gives the same error as in version 1 and no lesson.
    root = setAt(root, {QStringLiteral("sliders"), QStringLiteral("milk")}, 200).toObject();
    const lf::ReadResult read = lf::read(QJsonDocument(root).toJson());
    QVERIFY(!read.ok());
    QCOMPARE(read.error,
             QStringLiteral("„sliders.milk“ ist 200 und liegt außerhalb von 0 bis 100."));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
