// File names of "Speichern unter …": a typed name gets the chosen type's extension unless it
// already ends in one of the program's own, which then decides the format; the proposed name says
// what the file holds and is safe on every file system.
#include "model/exportnames.h"

#include <QTest>

#include <string>

Q_DECLARE_METATYPE(model::SliderPositions)

class tst_ExportNames : public QObject {
    Q_OBJECT

private slots:
    void saveName_data();
    void saveName();
    void everyTypeOnEveryName_data();
    void everyTypeOnEveryName();
    void defaultFileName_data();
    void defaultFileName();
    void defaultFileNameInOtherWords_data();
    void defaultFileNameInOtherWords();
    void defaultFileNameIsSafe_data();
    void defaultFileNameIsSafe();
};

namespace {

QByteArray bytes(const std::string& s) {
    return QByteArray::fromStdString(s);
}

} // namespace

void tst_ExportNames::saveName_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("format");

    // Plain names get the chosen type's extension.
    QTest::newRow("plain, csv") << QByteArray("Kaffee") << QByteArray("csv")
                                << QByteArray("Kaffee.csv") << QByteArray("csv");
    QTest::newRow("plain, png") << QByteArray("Kaffee") << QByteArray("png")
                                << QByteArray("Kaffee.png") << QByteArray("png");
    // Dots in a date are no extension.
    QTest::newRow("date") << QByteArray("Kaffee 16.12.2026") << QByteArray("csv")
                          << QByteArray("Kaffee 16.12.2026.csv") << QByteArray("csv");
    QTest::newRow("short date") << QByteArray("Kaffee 16.12") << QByteArray("csv")
                                << QByteArray("Kaffee 16.12.csv") << QByteArray("csv");
    QTest::newRow("decimal in name") << QByteArray("Milch 33.33") << QByteArray("pdf")
                                     << QByteArray("Milch 33.33.pdf") << QByteArray("pdf");
    // Another program's extension stays part of the name.
    QTest::newRow("foreign extension") << QByteArray("werte.txt") << QByteArray("csv")
                                       << QByteArray("werte.txt.csv") << QByteArray("csv");
    QTest::newRow("extension as a word") << QByteArray("Kaffee-csv") << QByteArray("csv")
                                         << QByteArray("Kaffee-csv.csv") << QByteArray("csv");
    QTest::newRow("extension longer") << QByteArray("bild.pngx") << QByteArray("png")
                                      << QByteArray("bild.pngx.png") << QByteArray("png");

    // The chosen extension typed already: nothing added.
    QTest::newRow("own, same type") << QByteArray("werte.csv") << QByteArray("csv")
                                    << QByteArray("werte.csv") << QByteArray("csv");
    QTest::newRow("own, upper case") << QByteArray("BILD.PNG") << QByteArray("png")
                                     << QByteArray("BILD.PNG") << QByteArray("png");
    // Another of the program's extensions typed: kept, and it decides the format.
    QTest::newRow("own, other type") << QByteArray("bild.PNG") << QByteArray("csv")
                                     << QByteArray("bild.PNG") << QByteArray("png");
    QTest::newRow("own, mixed case") << QByteArray("Kurve.Svg") << QByteArray("pdf")
                                     << QByteArray("Kurve.Svg") << QByteArray("svg");
    QTest::newRow("own after a date") << QByteArray("Kaffee 16.12.2026.pdf") << QByteArray("png")
                                      << QByteArray("Kaffee 16.12.2026.pdf") << QByteArray("pdf");
    QTest::newRow("two own extensions") << QByteArray("bild.png.csv") << QByteArray("png")
                                        << QByteArray("bild.png.csv") << QByteArray("csv");

    // Dots and spaces at the end are dropped before anything else.
    QTest::newRow("trailing dot") << QByteArray("Kaffee.") << QByteArray("csv")
                                  << QByteArray("Kaffee.csv") << QByteArray("csv");
    QTest::newRow("trailing space") << QByteArray("Kaffee ") << QByteArray("png")
                                    << QByteArray("Kaffee.png") << QByteArray("png");
    QTest::newRow("trailing dots and spaces") << QByteArray("Kaffee . .") << QByteArray("svg")
                                              << QByteArray("Kaffee.svg") << QByteArray("svg");
    QTest::newRow("own with trailing dot") << QByteArray("bild.png.") << QByteArray("csv")
                                           << QByteArray("bild.png") << QByteArray("png");
    QTest::newRow("own with trailing space") << QByteArray("werte.CSV ") << QByteArray("pdf")
                                             << QByteArray("werte.CSV") << QByteArray("csv");
    QTest::newRow("leading space kept") << QByteArray(" Kaffee") << QByteArray("csv")
                                        << QByteArray(" Kaffee.csv") << QByteArray("csv");

    // Folders: only the last component is looked at.
    QTest::newRow("folder with dot")
        << QByteArray("/home/lehrer/kurs.png/Kaffee") << QByteArray("csv")
        << QByteArray("/home/lehrer/kurs.png/Kaffee.csv") << QByteArray("csv");
    QTest::newRow("path with own extension")
        << QByteArray("/tmp/Kaffee 16.12.svg") << QByteArray("png")
        << QByteArray("/tmp/Kaffee 16.12.svg") << QByteArray("svg");
    QTest::newRow("hidden name") << QByteArray(".kaffee") << QByteArray("csv")
                                 << QByteArray(".kaffee.csv") << QByteArray("csv");

    // Non-ASCII letters pass through unchanged.
    QTest::newRow("umlaut") << QByteArray("Abk\xc3\xbchlung") << QByteArray("pdf")
                            << QByteArray("Abk\xc3\xbchlung.pdf") << QByteArray("pdf");

    // Nothing left to name a file: empty, the chosen format.
    QTest::newRow("empty") << QByteArray("") << QByteArray("csv") << QByteArray()
                           << QByteArray("csv");
    QTest::newRow("only spaces and dots")
        << QByteArray(" . ") << QByteArray("png") << QByteArray() << QByteArray("png");
    QTest::newRow("extension alone")
        << QByteArray(".csv") << QByteArray("png") << QByteArray() << QByteArray("png");
    QTest::newRow("folder") << QByteArray("/tmp/") << QByteArray("csv") << QByteArray()
                            << QByteArray("csv");
    QTest::newRow("folder and dot")
        << QByteArray("/tmp/.") << QByteArray("pdf") << QByteArray() << QByteArray("pdf");
    QTest::newRow("folder and extension alone")
        << QByteArray("/tmp/.PDF") << QByteArray("svg") << QByteArray() << QByteArray("svg");

    // The chosen type's extension in capitals still names the format in lower case.
    QTest::newRow("chosen in capitals") << QByteArray("Kaffee") << QByteArray("CSV")
                                        << QByteArray("Kaffee.csv") << QByteArray("csv");
}

void tst_ExportNames::saveName() {
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, chosen);
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, format);
    const model::SaveName name = model::saveName(typed.toStdString(), chosen.toStdString());
    QCOMPARE(bytes(name.fileName), saved);
    QCOMPARE(bytes(name.extension), format);
}

void tst_ExportNames::everyTypeOnEveryName_data() {
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("chosen");
    for (const char* typed : {"Kaffee", "Kaffee 16.12.2026", "bild.PNG", "werte.csv", "x.pdf.",
                              "a.b.c", "Kurve.svg ", "/tmp/k.png/Kaffee"}) {
        for (const std::string_view chosen : model::ExportExtensions) {
            QTest::addRow("%s as %s", typed, std::string(chosen).c_str())
                << QByteArray(typed) << QByteArray::fromStdString(std::string(chosen));
        }
    }
}

void tst_ExportNames::everyTypeOnEveryName() {
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, chosen);
    const model::SaveName name = model::saveName(typed.toStdString(), chosen.toStdString());

    // The saved name ends in "." and the format it is saved in, in any case.
    const QByteArray saved = bytes(name.fileName);
    QVERIFY(saved.toLower().endsWith('.' + bytes(name.extension)));
    // It is one of the program's own formats.
    QVERIFY(std::find(model::ExportExtensions.begin(), model::ExportExtensions.end(),
                      name.extension) != model::ExportExtensions.end());
    // Saving under the saved name again changes nothing, whatever type is chosen then.
    for (const std::string_view other : model::ExportExtensions)
        QVERIFY(model::saveName(name.fileName, other) == name);
    // The typed name without its trailing dots and spaces is kept in front.
    QByteArray trimmed = typed;
    while (trimmed.endsWith('.') || trimmed.endsWith(' '))
        trimmed.chop(1);
    QVERIFY(saved.startsWith(trimmed));
}

void tst_ExportNames::defaultFileName_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("milkFraction");
    QTest::addColumn<QByteArray>("name");

    // The milk share slider counts in 1/10000: 3333 is 33.33 %, shown as 33.
    QTest::newRow("start values") << 2026 << 12 << 16 << 3333
                                  << QByteArray("Brauntrunk 2026-12-16 Milch 33 Prozent");
    // Month and day get two digits, so the names sort by date.
    QTest::newRow("single digits")
        << 2027 << 1 << 5 << 3333 << QByteArray("Brauntrunk 2027-01-05 Milch 33 Prozent");
    // Rounded half up: 33.50 % → 34, 33.49 % → 33.
    QTest::newRow("half a percent")
        << 2026 << 12 << 16 << 3350 << QByteArray("Brauntrunk 2026-12-16 Milch 34 Prozent");
    QTest::newRow("just below half")
        << 2026 << 12 << 16 << 3349 << QByteArray("Brauntrunk 2026-12-16 Milch 33 Prozent");
    QTest::newRow("no milk") << 2026 << 12 << 16 << 0
                             << QByteArray("Brauntrunk 2026-12-16 Milch 0 Prozent");
    QTest::newRow("a trace of milk")
        << 2026 << 12 << 16 << 49 << QByteArray("Brauntrunk 2026-12-16 Milch 0 Prozent");
    QTest::newRow("most milk") << 2026 << 12 << 16 << 8000
                               << QByteArray("Brauntrunk 2026-12-16 Milch 80 Prozent");
    QTest::newRow("leap day") << 2028 << 2 << 29 << 1000
                              << QByteArray("Brauntrunk 2028-02-29 Milch 10 Prozent");
}

void tst_ExportNames::defaultFileName() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, milkFraction);
    QFETCH(QByteArray, name);

    model::SliderPositions positions;
    positions.milkFraction = milkFraction;
    QCOMPARE(bytes(model::defaultFileName(year, month, day, positions)), name);

    // The other sliders do not enter the name.
    model::SliderPositions others = positions;
    others.coffeeTemp = 50;
    others.mixTime = 0;
    others.readTime = 400;
    QCOMPARE(bytes(model::defaultFileName(year, month, day, others)), name);
}

void tst_ExportNames::defaultFileNameInOtherWords_data() {
    QTest::addColumn<QByteArray>("milk");
    QTest::addColumn<QByteArray>("percent");
    QTest::addColumn<QByteArray>("onePercent");
    QTest::addColumn<int>("milkFraction");
    QTest::addColumn<QByteArray>("name");

    // The window's words, here those of the English catalogue.
    QTest::newRow("English") << QByteArray("Milk") << QByteArray("percent") << QByteArray("percent")
                             << 3333 << QByteArray("Brauntrunk 2026-12-16 Milk 33 percent");
    QTest::newRow("English, no milk")
        << QByteArray("Milk") << QByteArray("percent") << QByteArray("percent") << 0
        << QByteArray("Brauntrunk 2026-12-16 Milk 0 percent");
    // The German words are the defaults.
    QTest::newRow("German") << QByteArray("Milch") << QByteArray("Prozent") << QByteArray("Prozent")
                            << 3333 << QByteArray("Brauntrunk 2026-12-16 Milch 33 Prozent");
    // A language that words one percent apart from others: 0.5 % to 1.49 % round to 1.
    QTest::newRow("one percent") << QByteArray("Milk") << QByteArray("percents")
                                 << QByteArray("percent") << 149
                                 << QByteArray("Brauntrunk 2026-12-16 Milk 1 percent");
    QTest::newRow("two percent") << QByteArray("Milk") << QByteArray("percents")
                                 << QByteArray("percent") << 150
                                 << QByteArray("Brauntrunk 2026-12-16 Milk 2 percents");
    // Characters a file system may refuse are left out of the words; letters beyond ASCII stay.
    QTest::newRow("unsafe characters")
        << QByteArray("Milk/cream: \"share\"?") << QByteArray("per*cent.") << QByteArray("%")
        << 5000 << QByteArray("Brauntrunk 2026-12-16 Milkcream share 50 percent");
    QTest::newRow("letters beyond ASCII")
        << QByteArray("Mj\xc3\xb6lk") << QByteArray("procent") << QByteArray("procent") << 5000
        << QByteArray("Brauntrunk 2026-12-16 Mj\xc3\xb6lk 50 procent");
}

void tst_ExportNames::defaultFileNameInOtherWords() {
    QFETCH(QByteArray, milk);
    QFETCH(QByteArray, percent);
    QFETCH(QByteArray, onePercent);
    QFETCH(int, milkFraction);
    QFETCH(QByteArray, name);

    model::SliderPositions positions;
    positions.milkFraction = milkFraction;
    const std::string milkWord = milk.toStdString();
    const std::string percentWord = percent.toStdString();
    const std::string onePercentWord = onePercent.toStdString();
    const model::FileNameWords words{milkWord, percentWord, onePercentWord};
    QCOMPARE(bytes(model::defaultFileName(2026, 12, 16, positions, words)), name);
    if (milk == "Milch" && percent == "Prozent")
        QCOMPARE(bytes(model::defaultFileName(2026, 12, 16, positions)), name);
}

void tst_ExportNames::defaultFileNameIsSafe_data() {
    QTest::addColumn<int>("milkFraction");
    for (int milkFraction = 0; milkFraction <= 8000; milkFraction += 250)
        QTest::addRow("milk %d", milkFraction) << milkFraction;
}

void tst_ExportNames::defaultFileNameIsSafe() {
    QFETCH(int, milkFraction);
    model::SliderPositions positions;
    positions.milkFraction = milkFraction;
    const std::string name = model::defaultFileName(2026, 12, 16, positions);
    for (const char c : name) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == ' ' || c == '-';
        QVERIFY2(safe, name.c_str());
    }
    // Saved as any type, it keeps its words and gets the extension.
    for (const std::string_view chosen : model::ExportExtensions) {
        const model::SaveName saved = model::saveName(name, chosen);
        QCOMPARE(bytes(saved.fileName), bytes(name + '.' + std::string(chosen)));
    }
}

QTEST_APPLESS_MAIN(tst_ExportNames)
#include "tst_exportnames.moc"
