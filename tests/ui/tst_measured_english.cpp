// Measured curves in English: the reader's messages, its notes and the fit's failures reach the
// user in the language of the moment, with every word translated and the line, the column and
// the file's own text kept, and in German again after switching back.
#include "formfixture.h"
#include "model/measured/coolingfit.h"
#include "model/measured/fitreport.h"
#include "model/measured/measurements.h"
#include "testfiles.h"
#include "tests/germannumbers.h"
#include "ui/language/language.h"
#include "ui/language/modelwording.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/numberformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>
#include <string_view>

namespace {

/// Words that give away a German message.
const QStringList GermanWords{"Zeile",    "Spalte",    "erwartet",     "Datei", "Temperatur",
                              "Sekunden", "Minuten",   "enth\u00e4lt", "nicht", "bleibt",
                              " und ",    "Anpassung", "Messpunkte"};

/// The German words text holds, if any.
QStringList germanIn(const QString& text) {
    // An empty result means no German was found. Otherwise the failure message can name the words
    // that gave the text away.
    QStringList found;
    for (const QString& word : GermanWords) {
        // The search is case-sensitive and finds parts of words. "Temperatur" is also the start of
        // the English "Temperature", so the English texts checked here pass only while they write
        // "temperature" in lower case. The spaces in " und " keep "found" or "rounded" from
        // matching.
        if (text.contains(word))
            found << word;
    }
    return found;
}

// Processes the pending events before returning, so that updates posted by the change of language
// have run when the caller reads texts from the form.
void switchTo(ui::language::Language choice) {
    ui::language::install(*QCoreApplication::instance(), choice);
    QCoreApplication::processEvents();
}

// Points into the bytes without copying them, so the array must outlive the view. Callers pass a
// named array, not a temporary.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

// Drives the form through its measured-data commands and collects what they report in lists, where
// the tests compare it. Qt Test runs init() and cleanup() around every test and every data row, so
// each row starts with a new form and empty lists. A test that reports in both languages finds the
// English text at index 0 and the German one at index 1.
class MeasuredEnglishTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;
    // The texts reported as errors, in order. The first string passed to the handler is dropped.
    QStringList m_errors;
    QStringList m_results;
    // The questions put before a doubtful fit. The handler answers yes to each, so the fit goes on
    // to its report.
    QStringList m_questions;
    // Belongs to the test object, so it is shared by all tests and rows. Names such as fit.csv are
    // therefore written again for each row.
    QTemporaryDir m_dir;

    // Dereferences the form, so it may be called only between its creation in init() and its
    // release in cleanup().
    ui::measured::MeasuredCommands& commands() { return *m_form->measuredCommands(); }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        return writeTestFile(m_dir, name, bytes);
    }

private slots:
    void init() {
        // The language is set before the form is made, so the form is built in German.
        switchTo(ui::language::Language::German);
        m_form = makeActivatedForm();
        m_errors.clear();
        m_results.clear();
        // The handlers capture this and write to the member lists, so they have to be set again on
        // each new form.
        commands().setErrorReport(
            [this](const QString&, const QString& text) { m_errors << text; });
        commands().setResultReport(
            [this](const QString&, const QString& text) { m_results << text; });
        // A doubtful fit (three points) is taken when asked.
        commands().setFitQuestion([this](const QString&, const QString& text) {
            m_questions << text;
            return true;
        });
        m_questions.clear();
    }
    // Also runs after a failed check, which leaves the test early and possibly in English. The
    // form goes first, so the switch back no longer has to update it.
    void cleanup() {
        m_form.reset();
        switchTo(ui::language::Language::German);
    }

    void aBadFileIsReportedInEnglish_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text as temperature")
            << QByteArray("Zeit [min];T\n0;85\n1;84\n2;abc\n")
            << "Line 4, column 2: \u201cabc\u201d is not a number (expected: temperature in "
               "\u00b0C).";
        QTest::newRow("time going back")
            << QByteArray("t/min,T\n0,90\n2,80\n1,85\n")
            << "Line 4, column 1: The time \u201c1\u201d is not later than \u201c2\u201d in line "
               "3 (expected: increasing times).";
        // The empty field before the semicolon is column 1. The unit in the header, [s], decides
        // that the message expects seconds.
        QTest::newRow("time missing, in seconds")
            << QByteArray("Zeit [s];T\n0;85\n;84\n")
            << "Line 3, column 1: The time is missing (expected: time in seconds).";
        QTest::newRow("below absolute zero in Kelvin")
            << QByteArray("Zeit [min];T [K]\n0;300\n1;-5\n")
            << "Line 3, column 2: \u201c-5\u201d lies below absolute zero (expected: temperature "
               "in Kelvin).";
        // The field looks like the placeholders of QString::arg(). If the message were filled in
        // by one arg() call after another, a later call could replace part of the quoted text, so
        // the row demands that it come through unchanged.
        QTest::newRow("placeholders in the field")
            << QByteArray("Zeit [h];T\n0;85\n1;%1%2\n")
            << "Line 3, column 2: \u201c%1%2\u201d is not a number (expected: temperature in "
               "\u00b0C).";
        QTest::newRow("quote not closed")
            << QByteArray("Zeit;T\n0;85\n1;\"84\n")
            << "Line 3, column 2: The quotation mark is not closed (expected: a second \" at the "
               "end of the field).";
        // The fault concerns the whole header, so the message names a line but no column. The
        // file's own column names are quoted untranslated.
        QTest::newRow("no temperature, its columns listed")
            << QByteArray("Time (s),Altitude (m),Speed (m/s)\n0,12,0.5\n1,13,0.6\n")
            << "Line 1: No column holds a temperature, only \u201cTime (s)\u201d, "
               "\u201cAltitude (m)\u201d, \u201cSpeed (m/s)\u201d (expected: a column of "
               "temperatures in \u00b0C, \u00b0F or Kelvin).";
        // A lone line break counts as an empty file, and the message then has neither line nor
        // column.
        QTest::newRow("empty") << QByteArray("\n")
                               << "The file is empty (expected: a time and a temperature in each "
                                  "line).";
    }

    /// Opened in English, a bad file is reported in English, naming the line and the column;
    /// in German again, the same file gives the reader's German message.
    void aBadFileIsReportedInEnglish() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString path = writeFile(QStringLiteral("broken.csv"), bytes);

        switchTo(ui::language::Language::English);
        QVERIFY(!commands().openFile(path));
        QCOMPARE(m_errors.size(), 1);
        // The message is an opening, a blank line and the reason. The row gives only the reason;
        // the file name and the absence of German are checked on the whole text.
        QVERIFY2(m_errors[0].endsWith(QLatin1String("\n\n") + expected), qPrintable(m_errors[0]));
        QVERIFY2(m_errors[0].contains(QLatin1String("broken.csv")), qPrintable(m_errors[0]));
        QVERIFY2(germanIn(m_errors[0]).isEmpty(),
                 qPrintable(germanIn(m_errors[0]).join(QLatin1Char(',')) + QLatin1String(": ") +
                            m_errors[0]));

        switchTo(ui::language::Language::German);
        QVERIFY(!commands().openFile(path));
        QCOMPARE(m_errors.size(), 2);
        // The reference comes from the reader itself, given the same bytes, so the German wording
        // need not be repeated here.
        const model::measured::ReadResult german = model::measured::readMeasurements(view(bytes));
        QVERIFY2(m_errors[1].endsWith(QLatin1String("\n\n") + QString::fromStdString(german.error)),
                 qPrintable(m_errors[1]));
    }

    /// The reader's notes follow the language, loaded in German and switched to English and back.
    void theNotesFollowTheLanguage() {
        const QByteArray bytes = "Messung vom Montag\n"
                                 "Nr;Zeit;Kommentar;T [K];Feuchte [%];Notiz\n"
                                 "1;0;a;358;40;x\n2;1;b;357;40;y\n";
        QVERIFY(commands().openFile(writeFile(QStringLiteral("notes.csv"), bytes)));
        const model::measured::ReadResult german = model::measured::readMeasurements(view(bytes));
        QStringList germanNotes;
        for (const std::string& note : german.notes)
            germanNotes << QString::fromStdString(note);
        QCOMPARE(m_form->measuredData().notes(), germanNotes);

        // The file is not opened again, so the notes already held by the form have to change with
        // the language.
        switchTo(ui::language::Language::English);
        const QStringList english = m_form->measuredData().notes();
        QCOMPARE(english, (QStringList{
                              "Line 1 before the header is left out.",
                              "The time column names no unit; the times are read as minutes.",
                              "Columns 3 and 6 hold no numbers and are left out.",
                              "Column 5 names no temperature and is left out.",
                              "Column 1 comes before the time column and is left out.",
                              "Column 4 (\u201cT\u201d) is given in Kelvin and is converted to "
                              "\u00b0C.",
                          }));
        for (const QString& note : english)
            QVERIFY2(germanIn(note).isEmpty(), qPrintable(note));

        switchTo(ui::language::Language::German);
        // Equality with the first German list shows that nothing was lost by going through
        // English.
        QCOMPARE(m_form->measuredData().notes(), germanNotes);
    }

    /// Series without a name in the file are numbered in the language of the moment, in the
    /// legend, in the notes and in the failure of a fit.
    void numberedSeriesFollowTheLanguage() {
        // The second heading is only a unit and the third is empty, so neither series has a name
        // of its own. The first stays at 300, which makes the fit further down fail.
        const QByteArray bytes = "Zeit;[K];\n0;300;300\n1;300;301\n2;300;302\n";
        QVERIFY(commands().openFile(writeFile(QStringLiteral("numbered.csv"), bytes)));
        // Reads the overlay afresh at each call, so it gives the texts of the moment. A file must
        // be open, since the overlay is dereferenced unchecked.
        const auto legend = [this] {
            QStringList texts;
            for (const auto& entry : m_form->measuredData().overlay()->entries)
                texts << entry.text;
            return texts;
        };
        const QStringList german = legend();
        // curveName() is called here in the same language as the legend, so the words in brackets
        // are compared in that language too.
        QCOMPARE(german,
                 (QStringList{"Reihe 1 (" + ui::language::modelwording::curveName(0) + ")",
                              "Reihe 2 (" + ui::language::modelwording::curveName(1) + ")"}));

        switchTo(ui::language::Language::English);
        QCOMPARE(legend(),
                 (QStringList{"Series 1 (" + ui::language::modelwording::curveName(0) + ")",
                              "Series 2 (" + ui::language::modelwording::curveName(1) + ")"}));
        // The made-up name also stands inside another message, so translating the sentence alone
        // would leave "Reihe 1" in the quotes.
        QVERIFY(m_form->measuredData().notes().contains(
            "Column 2 (\u201cSeries 1\u201d) is given in Kelvin and is converted to \u00b0C."));
        // The first series is constant, so the fit refuses it, and the opening of the failure has
        // to quote the series by its English number.
        QVERIFY(!commands().fit());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].startsWith("Fitting to \u201cSeries 1\u201d is not possible."),
                 qPrintable(m_errors[0]));

        switchTo(ui::language::Language::German);
        QCOMPARE(legend(), german);
    }

    /// A series without a name in the file is reported by its number in the language of the
    /// fit: "Series 1" in English, „Reihe 1" in German.
    void aNumberedSeriesIsReportedInTheLanguageOfTheFit() {
        // The heading of the second column is empty, so the series has to be numbered. Its five
        // falling values allow a fit.
        QVERIFY(commands().openFile(writeFile(QStringLiteral("unnamed.csv"),
                                              "Zeit (min);\n0;85\n5;66\n10;52\n20;36\n30;28\n")));
        QVERIFY(m_form->measuredData().seriesOf(0) != nullptr);

        switchTo(ui::language::Language::English);
        QVERIFY(commands().fit());
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(m_results.size(), 1);
        QVERIFY2(m_results[0].startsWith(
                     QStringLiteral("Fitted to \u201cSeries 1\u201d (5 measured points):\n")),
                 qPrintable(m_results[0]));
        // "Reihe" is not among GermanWords, so germanIn() would miss it and it is looked for here.
        QVERIFY2(!m_results[0].contains(QStringLiteral("Reihe")), qPrintable(m_results[0]));

        switchTo(ui::language::Language::German);
        // The second fit runs on the same form, after the first has been taken. Only the heading
        // is compared, since it does not depend on where the sliders stood.
        QVERIFY(commands().fit());
        QCOMPARE(m_results.size(), 2);
        QVERIFY2(m_results[1].startsWith(
                     QStringLiteral("Angepasst an \u201eReihe 1\u201c (5 Messpunkte):\n")),
                 qPrintable(m_results[1]));
    }

    // Each file can be read but not fitted, so the reason comes from the fit and not from the
    // reader.
    void aFailedFitIsReportedInEnglish_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("constant")
            << QByteArray("Zeit (min),Becher\n0,60\n10,60\n20,60\n30,60\n")
            << "The temperature does not change (always 60 \u00b0C; expected: a cooling series).";
        // With semicolons between the fields, "60,5" is one number. The English message has to
        // write it as 60.5, so the separator changes along with the words.
        QTest::newRow("constant with decimals")
            << QByteArray("Zeit (min);Becher\n0;60,5\n10;60,5\n20;60,5\n")
            << "The temperature does not change (always 60.5 \u00b0C; expected: a cooling "
               "series).";
        QTest::newRow("rising")
            << QByteArray("Zeit (min),Becher\n0,20\n1,21\n2,22\n3,23\n")
            << "The temperature rises by 1.00 \u00b0C per minute on average (expected: a cooling "
               "series).";
        QTest::newRow("two points")
            << QByteArray("Zeit (min),Becher\n0,90\n10,60\n")
            << "Too few measured points for the fit: 2 (expected: at least 3 points with a time "
               "and a temperature).";
    }

    /// A fit that cannot work says why in English; in German again, the fit's German message,
    /// its numbers written with the decimal separator of the moment.
    void aFailedFitIsReportedInEnglish() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("fit.csv"), bytes)));
        // No error so far shows that the file was accepted and that the message checked next comes
        // from the fit.
        QCOMPARE(m_errors, QStringList());

        switchTo(ui::language::Language::English);
        QVERIFY(!commands().fit());
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].endsWith(QLatin1String("\n\n") + expected), qPrintable(m_errors[0]));
        QVERIFY2(m_errors[0].contains(QString::fromUtf8("\u201cBecher\u201d")),
                 qPrintable(m_errors[0]));
        QVERIFY2(germanIn(m_errors[0]).isEmpty(),
                 qPrintable(germanIn(m_errors[0]).join(QLatin1Char(',')) + QLatin1String(": ") +
                            m_errors[0]));

        switchTo(ui::language::Language::German);
        QVERIFY(!commands().fit());
        QCOMPARE(m_errors.size(), 2);
        // Fits the same series directly, with the default options, to get the German message as
        // the reference.
        const model::measured::CoolingFit german =
            model::measured::fitCooling(m_form->measuredData().series().at(0));
        // The fit writes its numbers with a comma, while the form uses the separator of the
        // moment. If that is a comma as well, the replacement changes nothing.
        const QString germanError =
            QString::fromStdString(german.error).replace(QLatin1Char(','), ui::decimalSeparator());
        QVERIFY2(m_errors[1].endsWith(QLatin1String("\n\n") + germanError),
                 qPrintable(m_errors[1]));
    }

    // The remark is a piece of the report that appears only if the row really reaches its case,
    // apart from the first row, which stands for an ordinary fit.
    void aFitIsReportedInEnglish_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("remark");
        QTest::newRow("five points")
            << QByteArray("Zeit (min),Becher\n0,85\n5,66\n10,52\n20,36\n30,28\n")
            << "Mean deviation (RMS): ";
        // Three points are just enough for the three fitted values (coefficient, initial and room
        // temperature). Nothing is left over from which to estimate an error.
        QTest::newRow("three points, no errors")
            << QByteArray("Zeit (min),Becher\n0,85\n10,60\n20,45\n")
            << "With three measured points no error can be given.";
        QTest::newRow("room temperature beyond the slider's range")
            << QByteArray("Zeit (min),Becher\n0,90\n5,80.9\n10,74.2\n20,65.5\n30,60.8\n")
            << "; the slider stops at the end of its range (40 \u00b0C)";
        // The readings rise from 22 over 60 to the peak of 80 at minute 1 and fall from there on.
        // The span starts at the peak, which leaves out the two points before it.
        QTest::newRow("warming up left out")
            << QByteArray("Zeit (min),Becher\n0,22\n0.5,60\n1,80\n2,76\n4,70\n6,65\n")
            << "Fitted from minute 1 to minute 6; 2 measured points outside are left out.";
        QTest::newRow("almost straight, doubtful")
            << QByteArray("Zeit (min),Becher\n0,60\n1,59.4\n2,59.1\n3,58.4\n4,58.2\n5,57.5\n"
                          "6,57.3\n")
            << "Unsure: Cooling coefficient \u2013 the error is as large as the value or larger.";
    }
    /// A fit in English reports with the English words, each in its place, and with no German
    /// left; so does the question before a doubtful fit is taken.
    void aFitIsReportedInEnglish() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, remark);
        QVERIFY(commands().openFile(writeFile(QStringLiteral("fit.csv"), bytes)));
        // Taken before the fit, because taking the fit moves the sliders and the expected report
        // is worked out from where they stood.
        const model::SliderPositions before = positionsOf(*m_form);
        switchTo(ui::language::Language::English);
        QVERIFY(commands().fit());
        QCOMPARE(m_errors, QStringList());
        QCOMPARE(m_results.size(), 1);

        const model::measured::Series& series = m_form->measuredData().series().at(0);
        model::measured::FitOptions options;
        // The span has to be the default one. Without it, the reference for a file with a
        // warming-up phase would be fitted to other points than the reported fit.
        options.span = model::measured::defaultFitSpan(series);
        const model::measured::CoolingFit fit = model::measured::fitCooling(series, options);
        // Written out here and not taken from modelwording, so that a wrong or misplaced
        // translation shows. Words not named keep their defaults, which are German; closeTimes and
        // undetermined are among them, and none of these rows shows them. The % marks are filled
        // in by fitReport().
        const model::measured::FitReportWording english{
            .heading = "Fitted to \u201c%s\u201d (%n measured points):",
            .span = "Fitted from minute %a to minute %b; %n measured points outside are left out.",
            .coolingCoeff = "Cooling coefficient",
            .startTemp = "Initial temperature",
            .roomTemp = "Room temperature",
            .atBound = "; the slider stops at the end of its range (%v)",
            .doubtful = "Unsure: %s \u2013 the error is as large as the value or larger.",
            .rms = "Mean deviation (RMS): ",
            .noErrors = "With three measured points no error can be given.",
            .setHeading = "Set (nearest slider positions):",
            .setCoffee = "Black coffee ",
            .setRoom = "room temperature ",
        };
        const std::string report =
            model::measured::fitReport(fit, model::measured::nearestSliderPositions(fit, before),
                                       series.name, ui::decimalSeparatorText(), english);
        // Comparing the whole text also covers the order of the lines and the numbers. The remark
        // is checked as well, to make sure that the row reached its case.
        QCOMPARE(m_results[0], QString::fromStdString(report));
        QVERIFY2(m_results[0].contains(remark), qPrintable(m_results[0]));
        QVERIFY2(germanIn(m_results[0]).isEmpty(), qPrintable(m_results[0]));
        // Exactly one question for a doubtful fit and none for any other.
        QCOMPARE(m_questions.size(), fit.doubtful() ? 1 : 0);
        for (const QString& question : std::as_const(m_questions))
            QVERIFY2(germanIn(question).isEmpty(), qPrintable(question));
    }

    /// On a German system (LC_ALL=de_DE.UTF-8: the C library writes decimal commas) a fit
    /// reported in English writes every number with a decimal point: the span, the values and
    /// their errors, the residual and the values set.
    void anEnglishFitReportWritesDecimalPointsOnAGermanSystem() {
        // A named object, so it lives to the end of the test and covers reading, fitting and
        // reporting.
        const germannumbers::GermanNumbers german;
        // Without a German locale the test could not show anything, so it is skipped and not
        // passed.
        if (!german.active())
            QSKIP("no German locale on this system, and localedef could not make one");
        QVERIFY(commands().openFile(
            writeFile(QStringLiteral("fit.csv"),
                      QByteArray("Zeit (min),Becher\n0,22\n0.5,60\n1,80\n2,76\n4,70\n6,65\n"))));
        switchTo(ui::language::Language::English);
        QVERIFY(commands().fit());
        QCOMPARE(m_results.size(), 1);
        const QString& report = m_results[0];
        // Only a comma between two digits counts. A comma in a sentence is followed by a space and
        // does not match.
        static const QRegularExpression decimalComma(QStringLiteral("\\d,\\d"));
        QVERIFY2(!report.contains(decimalComma), qPrintable(report));
        // The absence of decimal commas would also hold for a report without numbers, so this
        // pattern and the next demand numbers with a point.
        static const QRegularExpression rms(QStringLiteral("\\(RMS\\): \\d+\\.\\d\\d \u00b0C"));
        QVERIFY2(report.contains(rms), qPrintable(report));
        // The value may be a whole number, but its error must have decimals, so at least one point
        // is certain to be checked.
        static const QRegularExpression values(
            QStringLiteral("Initial temperature \\d+(\\.\\d+)? \u00b1 \\d+\\.\\d+ \u00b0C"));
        QVERIFY2(report.contains(values), qPrintable(report));
    }

    void everyWordOfTheFitReportIsTranslatedOnce() {
        using model::measured::FitReportWording;
        using model::measured::FitReportWords;
        // The list names every word of the report, each once: a word added to the report but
        // not to the list would stay German in English.
        QCOMPARE(sizeof(FitReportWording), std::size(FitReportWords) * sizeof(std::string_view));
        // Compares each pair of member pointers once. As many entries as the struct has words, and
        // no two alike, means that no word is missing.
        for (std::size_t i = 0; i < std::size(FitReportWords); ++i)
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY(FitReportWords[i] != FitReportWords[j]);

        // The defaults of the struct are the German words, which also serve as the keys for
        // translation.
        const FitReportWording german;
        // Passes the length along, since a string_view need not end with a zero byte.
        const auto text = [](std::string_view word) {
            return QString::fromUtf8(word.data(), qsizetype(word.size()));
        };
        for (const auto word : FitReportWords)
            QCOMPARE(ui::language::modelwording::fitReportWording().*word, german.*word);

        switchTo(ui::language::Language::English);
        const FitReportWording& english = ui::language::modelwording::fitReportWording();
        for (const auto word : FitReportWords) {
            // translate() needs a zero-terminated string, which a string_view does not promise,
            // hence the copy.
            const std::string source(german.*word);
            const QString translation =
                QCoreApplication::translate(model::measured::FitReportContext, source.c_str());
            // translate() returns the source text when it finds no translation, so an unchanged
            // word counts as untranslated. A word spelled alike in both languages would fail here
            // as well.
            QVERIFY2(translation != QString::fromStdString(source), source.c_str());
            QVERIFY2(germanIn(translation).isEmpty(), qPrintable(translation));
            QCOMPARE(text(english.*word), translation);
        }
        // The two errors' remarks that a fit of ordinary points never shows.
        QCOMPARE(
            text(english.closeTimes),
            QStringLiteral("The measuring times lie too close together; no error can be given."));
        QCOMPARE(text(english.undetermined),
                 QStringLiteral("The measured points do not determine the three values uniquely; "
                                "no error can be given."));

        switchTo(ui::language::Language::German);
        // The wording is fetched anew for each word, so this checks what a report made after the
        // switch back would use.
        for (const auto word : FitReportWords)
            QCOMPARE(ui::language::modelwording::fitReportWording().*word, german.*word);
    }
};

// Creates the application object that switchTo() reaches through instance(), then runs the slots.
// The .moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(MeasuredEnglishTest)
#include "tst_measured_english.moc"
