// The chart commands in English: with the English catalogue installed the actions, the save
// dialog, the failure messages, the documents' title and description and the printed page speak
// English, none of them in the words of its German source; switching back gives German again,
// exactly as before. The chart's axis captions change only where the German ones stand.
#include "chartcommandsfixture.h"

#include "diagram/background.h"
#include "ui/chartcommands/chartdocuments.h"
#include "ui/language/language.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>

using chartcommandstest::ErrorProbe;
using chartcommandstest::PositionsProbe;
namespace cx = ui::chartcommands;

namespace {

/// Where a text is shown.
enum class Shown {
    ActionText,      ///< the action's text in the menu (index: the action in menu order)
    ActionTip,       ///< its tool and status tip
    SaveDialogTitle, ///< the title of "Speichern unter …"'s dialog
    SaveFilter,      ///< a file type of that dialog (index: its place in the list)
    SaveProposal,    ///< the file name that dialog proposes, the date reading "DATE"
    SaveFailure,     ///< the title and message of a save into a missing folder
    PrintFailure,    ///< the title and message of a print into a missing folder
    PdfTitle,        ///< the title a saved PDF file carries
    SvgTitle,        ///< the title a saved SVG file carries
    SvgDescription,  ///< and its description
    PrintedPage,     ///< the text of the printed page, which must hold the text
};

/// The text of the first element of that name in an SVG document.
QString svgElementText(const QByteArray& svg, const QString& element) {
    // Reads forward to the first element of the name and ignores its namespace prefix. If there is
    // none, or the document is malformed, the result is a text in angle brackets such as "<no
    // title>", which matches no expected text and shows the reason in the failure message.
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == element)
            return reader.readElementText();
    }
    return reader.hasError() ? QStringLiteral("<%1>").arg(reader.errorString())
                             : QStringLiteral("<no %1>").arg(element);
}

/// The poppler tool that reads what which shows, or none.
QString toolFor(Shown which) {
    // An empty result means that the text can be read without an outside program. The test skips a
    // row only if a tool is named here and can't be found.
    if (which == Shown::PrintedPage)
        return QStringLiteral("pdftotext");
    if (which == Shown::PdfTitle)
        return QStringLiteral("pdfinfo");
    return QString();
}

} // namespace

// Lets the type be used as a column of test data. The macro must stand outside any namespace and
// before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Shown)

class tst_ChartCommandsEnglish : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void axisCaptionsStayInTheirPlace();
    void theGivenWordsReachEveryDocument_data();
    void theGivenWordsReachEveryDocument();

private:
    /// The text shown at which (for an index, the index-th of them) in the current language;
    /// the temporary folder's path reads "DIR".
    QString textOf(Shown which, int index);
    QString saveDialogText(Shown which, int index);
    QString printedPage();
    void setLanguage(ui::language::Language language);

    // One folder serves all the rows. Helpers that write a file remove it once they have read it,
    // so a failed write can't pass on a file from an earlier row.
    QTemporaryDir m_dir;
    QWidget m_window;
    PositionsProbe m_probe;
    // Gathers the failures the commands report. It keeps growing until textOf empties it.
    ErrorProbe m_errors;
    // Declared last and so destroyed first, while the window, the probe and the error collector it
    // was given still exist.
    std::unique_ptr<ui::chartcommands::ChartCommands> m_commands;
};

void tst_ChartCommandsEnglish::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // The commands are made in German: the English texts must come with the change of language.
    QCOMPARE(ui::language::current(), ui::language::Language::German);
    m_commands = std::make_unique<ui::chartcommands::ChartCommands>(&m_window, m_probe.source());
    // Failures now go into the list instead of to the user, where a message box would hold up the
    // run.
    m_commands->setErrorReport(m_errors.report());
}

// Runs after every row, even a failed one. A row that stops in the middle of its English part
// therefore can't hand English to the next one, which expects to start in German.
void tst_ChartCommandsEnglish::cleanup() {
    setLanguage(ui::language::Language::German);
}

// Switches the language and returns only when the change has been delivered. Code that reads a
// text straight after this call would otherwise still find the old one.
void tst_ChartCommandsEnglish::setLanguage(ui::language::Language language) {
    ui::language::install(*QCoreApplication::instance(), language);
    // The window hears of the change through a posted event, as in the program.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Opens the real dialog, reads one of its texts and closes it again. saveAs blocks until the
// dialog is closed, so the reading is done by a timer that fires inside the dialog's own event
// loop.
QString tst_ChartCommandsEnglish::saveDialogText(Shown which, int index) {
    QString text;
    // Must be set up before saveAs is called. Capturing the locals by reference works because the
    // timer fires before saveAs returns, while they still exist.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The proposal comes as a full path, of which only the file name is kept. Today's date is
        // replaced by "DATE", so the expected text holds on any day. A filter index past the end
        // gives "<no filter 5>" or the like, which fails the comparison readably.
        if (which == Shown::SaveDialogTitle)
            text = dialog->windowTitle();
        else if (which == Shown::SaveProposal)
            text = QFileInfo(dialog->selectedFiles().value(0))
                       .fileName()
                       .replace(QDate::currentDate().toString(Qt::ISODate), QStringLiteral("DATE"));
        else
            text = dialog->nameFilters().value(index, QStringLiteral("<no filter %1>").arg(index));
        // Ends the dialog as if cancelled, so saveAs returns and nothing is saved.
        dialog->reject();
    });
    m_commands->saveAs();
    return text;
}

// Prints the start values into a PDF file and returns what pdftotext reads from it. This calls the
// print functions directly, without the commands or their dialog.
QString tst_ChartCommandsEnglish::printedPage() {
    const QString path = m_dir.filePath(QStringLiteral("seite.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    cx::setUpPrinter(printer);
    // The marker text contains none of the expected words, so a failed print fails the row and
    // names the cause.
    if (!cx::printChart(printer, cx::snapshotOf(model::SliderPositions{}, ".")))
        return QStringLiteral("<printChart failed>");
    // The -layout option keeps texts that stand side by side on the page on one line, and the last
    // argument sends the result to standard output.
    const QString text = chartcommandstest::runTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QFile::remove(path);
    return text;
}

// Brings about whatever shows the text and returns it. If something goes wrong on the way, the
// result is the error text, so the comparison fails and shows why.
QString tst_ChartCommandsEnglish::textOf(Shown which, int index) {
    const QString dir = QDir::toNativeSeparators(m_dir.path());
    // Joins titles and messages as "title / message". A second report would add a "|" to both
    // halves and no report leaves " / " alone, so only exactly one failure can match the expected
    // text.
    const auto report = [&] {
        const QString shown =
            m_errors.titles.join(u'|') + QStringLiteral(" / ") + m_errors.messages.join(u'|');
        // Emptied for the next call, since a row asks for its text three times.
        m_errors = {};
        // The temporary folder has a different name in each run, so a fixed word takes its place.
        return QString(shown).replace(dir, QStringLiteral("DIR"));
    };
    switch (which) {
    case Shown::ActionText:
        // The index must lie within the list, as value() gives a null pointer beyond its end.
        return m_commands->actions().value(index)->text();
    case Shown::ActionTip: {
        const QAction* action = m_commands->actions().value(index);
        // Both tips must agree. If they differ, the marked status tip is returned and can't equal
        // the expected text.
        if (action->statusTip() != action->toolTip())
            return QStringLiteral("<status tip %1>").arg(action->statusTip());
        return action->toolTip();
    }
    case Shown::SaveDialogTitle:
    case Shown::SaveFilter:
    case Shown::SaveProposal:
        return saveDialogText(which, index);
    case Shown::SaveFailure:
        // The subfolder is never created, so saving must fail. The result is not looked at here,
        // because the row is about the message.
        m_commands->saveTo(m_dir.filePath(QStringLiteral("fehlt/bild.png")),
                           ui::chartcommands::ChartCommands::Format::Png);
        return report();
    case Shown::PrintFailure:
        // Accepts the print at once but points it at a folder that doesn't exist. The page can't
        // be written and print() has to report it.
        m_commands->setPrintDialog([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("fehlt/seite.pdf")));
            return true;
        });
        m_commands->print();
        return report();
    case Shown::PdfTitle: {
        const QString path = m_dir.filePath(QStringLiteral("bild.pdf"));
        // If the file can't be saved, the reported failure takes the place of the title.
        if (!m_commands->saveTo(path, ui::chartcommands::ChartCommands::Format::Pdf))
            return report();
        const QString info = chartcommandstest::runTool(QStringLiteral("pdfinfo"), {path});
        QFile::remove(path);
        // pdfinfo prints one property per line. The multiline option lets ^ and $ match at each of
        // them, so the title is found wherever its line stands; without a title the whole output
        // is returned for the failure message.
        const QRegularExpressionMatch title =
            QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"),
                               QRegularExpression::MultilineOption)
                .match(info);
        return title.hasMatch() ? title.captured(1) : info;
    }
    case Shown::SvgTitle:
    case Shown::SvgDescription:
        // The document is built in memory from a snapshot, so this needs neither a file nor a
        // tool.
        return svgElementText(cx::svgDocument(cx::snapshotOf(model::SliderPositions{}, ".")),
                              which == Shown::SvgTitle ? QStringLiteral("title")
                                                       : QStringLiteral("desc"));
    case Shown::PrintedPage:
        return printedPage();
    }
    // Every value of the enumeration returns above; this line only gives the function an end with
    // a value.
    return QString();
}

void tst_ChartCommandsEnglish::textsFollowTheLanguage_data() {
    QTest::addColumn<Shown>("which");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    // Listed in the order of the menu, because the position in this table is also the index with
    // which textOf picks the action.
    const struct {
        const char* german;
        const char* english;
        const char* germanTip;
        const char* englishTip;
    } actions[] = {
        {"Diagramm kopieren", "Copy Chart", "Das Diagramm als Bild in die Zwischenablage kopieren",
         "Copy the chart to the clipboard as a picture"},
        {"Werte kopieren", "Copy Values",
         "Die Werte von 0 bis 40 Minuten als Tabelle in die Zwischenablage kopieren",
         "Copy the values from 0 to 40 minutes to the clipboard as a table"},
        {"Speichern unter …", "Save As…",
         "Das Diagramm als PNG, PDF oder SVG oder die Werte als CSV-Tabelle speichern",
         "Save the chart as PNG, PDF or SVG, or the values as a CSV table"},
        {"Drucken …", "Print…", "Das Diagramm mit seinen Werten drucken",
         "Print the chart with its values"},
    };
    // Each action gives two rows, for example "action 0" and "action 0 tip". The texts go through
    // fromUtf8 because they hold umlauts and the ellipsis character.
    for (int i = 0; i < 4; ++i) {
        QTest::addRow("action %d", i)
            << Shown::ActionText << i << QString::fromUtf8(actions[i].german)
            << QString::fromUtf8(actions[i].english);
        QTest::addRow("action %d tip", i)
            << Shown::ActionTip << i << QString::fromUtf8(actions[i].germanTip)
            << QString::fromUtf8(actions[i].englishTip);
    }

    QTest::newRow("save dialog title")
        << Shown::SaveDialogTitle << 0 << QStringLiteral("Diagramm oder Werte speichern")
        << QStringLiteral("Save Chart or Values");
    // The two lists are paired by index and follow the dialog's order. The two CSV types have the
    // same pattern, so only the words in brackets tell them apart.
    const QStringList germanFilters{QStringLiteral("PNG-Bild (*.png)"),
                                    QStringLiteral("PDF-Dokument (*.pdf)"),
                                    QStringLiteral("SVG-Vektorgrafik (*.svg)"),
                                    QStringLiteral("CSV (Semikolon, Dezimalkomma) (*.csv)"),
                                    QStringLiteral("CSV (Komma, Dezimalpunkt) (*.csv)")};
    const QStringList englishFilters{QStringLiteral("PNG image (*.png)"),
                                     QStringLiteral("PDF document (*.pdf)"),
                                     QStringLiteral("SVG vector graphics (*.svg)"),
                                     QStringLiteral("CSV (semicolon, decimal comma) (*.csv)"),
                                     QStringLiteral("CSV (comma, decimal point) (*.csv)")};
    for (int i = 0; i < germanFilters.size(); ++i) {
        QTest::addRow("save filter %d", i)
            << Shown::SaveFilter << i << germanFilters[i] << englishFilters[i];
    }

    // The proposed name for the start values' 33 % milk.
    QTest::newRow("save proposal")
        << Shown::SaveProposal << 0 << QStringLiteral("Brauntrunk DATE Milch 33 Prozent")
        << QStringLiteral("Brauntrunk DATE Milk 33 percent");

    // The expected text has the form textOf builds: title, slash, message, with DIR for the
    // temporary folder. The quotation marks change with the language too, while the file name
    // stays as given.
    QTest::newRow("save failure")
        << Shown::SaveFailure << 0
        << QStringLiteral("Speichern fehlgeschlagen / Die Datei „DIR/fehlt/bild.png“ konnte nicht "
                          "gespeichert werden.\n\nGrund: Der Ordner „DIR/fehlt“ existiert nicht.")
        << QStringLiteral("Save Failed / The file “DIR/fehlt/bild.png” could not be saved.\n\n"
                          "Reason: The folder “DIR/fehlt” does not exist.");
    QTest::newRow("print failure")
        << Shown::PrintFailure << 0
        << QStringLiteral("Drucken fehlgeschlagen / Das Diagramm konnte nicht gedruckt werden "
                          "(„DIR/fehlt/seite.pdf“).")
        << QStringLiteral("Print Failed / The chart could not be printed "
                          "(“DIR/fehlt/seite.pdf”).");

    const QString germanTitle = QStringLiteral("Brauntrunk – Kaffee mit Milch");
    const QString englishTitle = QStringLiteral("Brauntrunk – Coffee with Milk");
    QTest::newRow("PDF title") << Shown::PdfTitle << 0 << germanTitle << englishTitle;
    QTest::newRow("SVG title") << Shown::SvgTitle << 0 << germanTitle << englishTitle;
    QTest::newRow("SVG description")
        << Shown::SvgDescription << 0
        << QStringLiteral("Abkühlung von Kaffee schwarz (grau), sofort gemischt (rot) und später "
                          "gemischt (blau)")
        << QStringLiteral("Cooling curves: Black coffee (grey), Mixed at once (red) and Mixed "
                          "later (blue)");

    // These texts are searched for within the page, so each must come out of the tool unbroken on
    // one line. None may occur on the page of the other language, because its absence is checked
    // as well.
    const struct {
        const char* name;
        const char* german;
        const char* english;
    } page[] = {
        {"printed title", "Brauntrunk – Kaffee mit Milch", "Brauntrunk – Coffee with Milk"},
        {"printed question", "Mischen und abkühlen – oder erst abkühlen und dann mischen?",
         "Mix and cool – or cool first and then mix?"},
        {"printed description", "Abkühlung von Kaffee schwarz (grau)",
         "Cooling curves: Black coffee (grey)"},
        {"printed settings heading", "Einstellungen", "Settings"},
        {"printed readings heading", "Ablesewerte", "Readings"},
        {"printed time axis", "Zeit [Min]", "Time [min]"},
    };
    for (const auto& row : page) {
        QTest::newRow(row.name) << Shown::PrintedPage << 0 << QString::fromUtf8(row.german)
                                << QString::fromUtf8(row.english);
    }
}

// Runs each row three times on the same commands object: in German, in English and in German
// again. The last pass shows that nothing English is left behind.
void tst_ChartCommandsEnglish::textsFollowTheLanguage() {
    QFETCH(Shown, which);
    QFETCH(int, index);
    QFETCH(QString, german);
    QFETCH(QString, english);
    // No English text is its German source: the program's name is the only word they share.
    QVERIFY(english != german);

    const QString tool = toolFor(which);
    // A machine without the tool skips the row rather than failing it.
    if (!tool.isEmpty() && QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" (poppler-utils) is not installed")));

    // The page holds many texts, so it must contain the expected one and lack the other. Elsewhere
    // the whole text is compared, which rules out the other language by itself.
    const auto verifyShown = [&](const QString& expected, const QString& other) {
        const QString text = textOf(which, index);
        if (which == Shown::PrintedPage) {
            QVERIFY2(text.contains(expected), qPrintable(text));
            QVERIFY2(!text.contains(other), qPrintable(text));
        } else {
            QCOMPARE(text, expected);
        }
    };

    verifyShown(german, english);
    // The checks in the lambda leave only the lambda when they fail, so the test has to ask before
    // it goes on.
    if (QTest::currentTestFailed())
        return;
    setLanguage(ui::language::Language::English);
    verifyShown(english, german);
    if (QTest::currentTestFailed())
        return;
    setLanguage(ui::language::Language::German);
    verifyShown(german, english);
}

// Draws the chart background in both languages and compares them pixel by pixel. Three rectangles
// are gathered on the way: all that changed, and the dark pixels of the caption in each language.
void tst_ChartCommandsEnglish::axisCaptionsStayInTheirPlace() {
    // The 100 % chart: the English time caption stands where the German one does, above the end
    // of the time axis, between the last grid column and the arrowhead, and ends where the
    // German one ends; nothing else changes.
    const QImage german = diagram::chartBackground();
    setLanguage(ui::language::Language::English);
    const QImage english = diagram::chartBackground();
    // Back to German before the first check, and the third drawing must equal the first. A picture
    // kept from the English drawing would show up here.
    setLanguage(ui::language::Language::German);
    QCOMPARE(diagram::chartBackground(), german);
    QCOMPARE(english.size(), german.size());

    // Writes a rectangle for the failure messages, for example "10,20 30x5".
    const auto box = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // Built from two corner points, both of which belong to the rectangle. The added 1 keeps the
    // grid column and the axis row themselves outside.
    const QRect captionSpace(QPoint(diagram::PlotX(35) + 1, diagram::PlotY(10) + 1),
                             QPoint(828, 404));
    // The rectangles start out null, and uniting them with a single pixel makes them just large
    // enough to hold it. Pixels (3, 5) and (7, 6) together give "3,5 5x2".
    QRect changed;
    QRect germanInk;
    QRect englishInk;
    for (int y = 0; y < german.height(); ++y) {
        for (int x = 0; x < german.width(); ++x) {
            // Looked at over the whole picture, before pixels outside the caption's space are
            // skipped. The other way round, a change elsewhere on the chart would go unnoticed.
            if (german.pixel(x, y) != english.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
            if (!captionSpace.contains(x, y))
                continue;
            // Counts only the darker half of the grey scale as ink, so the faint edges of the
            // letters don't widen the box.
            if (qGray(german.pixel(x, y)) < 128)
                germanInk |= QRect(x, y, 1, 1);
            if (qGray(english.pixel(x, y)) < 128)
                englishInk |= QRect(x, y, 1, 1);
        }
    }
    // Comes first, because a null rectangle would fail the next check with a message that
    // misleads.
    QVERIFY2(!changed.isEmpty(), "the time caption is the same in both languages");
    QVERIFY2(captionSpace.contains(changed), qPrintable(box(changed)));
    // Without ink in both pictures the edges compared below would mean nothing.
    QVERIFY2(!germanInk.isEmpty() && !englishInk.isEmpty(), qPrintable(box(changed)));
    // The glyphs' smoothed edges may end a pixel apart.
    QVERIFY2(qAbs(englishInk.right() - germanInk.right()) <= 1,
             qPrintable(box(englishInk) + QStringLiteral(" / ") + box(germanInk)));
    // The right and upper edges must agree, but the left one may move, since the two words differ
    // in width.
    QCOMPARE(englishInk.top(), germanInk.top());
}

/// Where the words of the tables, the caption, the legend and the settings line stand.
enum class Document { ValuesText, ChartCaption, Csv, Svg, PrintedPage };
Q_DECLARE_METATYPE(Document)

void tst_ChartCommandsEnglish::theGivenWordsReachEveryDocument_data() {
    // The given words must appear once the commands know them; the German ones must appear before
    // that and be gone afterwards.
    QTest::addColumn<Document>("document");
    QTest::addColumn<QStringList>("words");
    // The German words the given ones replace. The description of the SVG file and the printed
    // page names the curves in the language of the moment, German here.
    QTest::addColumn<QStringList>("german");
    // The headings of the copied table and of the CSV file are the same, so both rows share these
    // lists. A curve's heading is its name with the unit, without the colour.
    const QStringList table{QStringLiteral("Time [min]"), QStringLiteral("Black coffee [°C]"),
                            QStringLiteral("Milk share [%]")};
    const QStringList germanTable{QStringLiteral("Zeit [min]"), QStringLiteral("Kaffee schwarz"),
                                  QStringLiteral("Milchanteil")};
    QTest::newRow("copied values") << Document::ValuesText << table << germanTable;
    QTest::newRow("CSV file") << Document::Csv << table << germanTable;
    QTest::newRow("copied chart's caption")
        << Document::ChartCaption
        << QStringList{QStringLiteral("Brauntrunk – Coffee with Milk"),
                       QStringLiteral("Milk share: 50 %"), QStringLiteral("Black coffee (grey)")}
        << QStringList{QStringLiteral("Kaffee mit Milch"), QStringLiteral("Milchanteil"),
                       QStringLiteral("Kaffee schwarz")};
    // The settings line writes "Milk share 50 %" without the colon that the caption above has. The
    // two come from different members of the wording, and each is filled in separately in the
    // test.
    QTest::newRow("SVG legend and settings line")
        << Document::Svg
        << QStringList{QStringLiteral("Black coffee (grey)"), QStringLiteral("Mixed later (blue)"),
                       QStringLiteral("Milk share 50 %")}
        << QStringList{QStringLiteral("Milchanteil")};
    QTest::newRow("printed page") << Document::PrintedPage
                                  << QStringList{QStringLiteral("Black coffee (grey)"),
                                                 QStringLiteral("Milk share")}
                                  << QStringList{QStringLiteral("Milchanteil")};
}

void tst_ChartCommandsEnglish::theGivenWordsReachEveryDocument() {
    // The commands use the words the window gives them, in every document, and German without.
    QFETCH(Document, document);
    // Makes each document twice with the same commands, first without a source of words and then
    // with one.
    QFETCH(QStringList, words);
    QFETCH(QStringList, german);
    if (document == Document::PrintedPage && QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    // Static, because the source returns a reference to it and the lambda that does so captures
    // nothing. Each row assigns the same values again, and members not named here keep their
    // defaults.
    static model::Wording given;
    given.time = "Time";
    given.captionTitle = "Brauntrunk – Coffee with Milk";
    // Index 4 is the fifth setting, the one given in per cent, here and in the settings words on
    // the next line.
    given.parameterNames[4] = "Milk share";
    given.settingsWords[4] = "Milk share";
    // Each curve has a name and a colour word. The legend joins them to "Black coffee (grey)",
    // while table headings use the name alone.
    given.curves = {{{"Black coffee", "grey"}, {"Mixed at once", "red"}, {"Mixed later", "blue"}}};

    PositionsProbe probe;
    model::SliderPositions positions;
    // Shown as 50 %, which two of the expected texts contain; the start value would give 33 %.
    positions.milkFraction = 5000;
    probe.positions = positions;
    // Made without a window, so the words can't come from one.
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    // Makes the row's document and returns its text. Errors come back as text too, so a failed
    // save or print ends up in the message of the check that follows.
    const auto shown = [&]() -> QString {
        const QString path = m_dir.filePath(QStringLiteral("dokument"));
        switch (document) {
        case Document::ValuesText:
            commands.copyValues();
            return QGuiApplication::clipboard()->text();
        case Document::ChartCaption:
            commands.copyChart();
            return QGuiApplication::clipboard()->mimeData()->text();
        case Document::Csv:
        case Document::Svg: {
            const bool csv = document == Document::Csv;
            // saveTo writes to exactly the path it is given and adds no suffix, so the file is
            // read back under the same name.
            if (!commands.saveTo(path,
                                 csv ? ui::chartcommands::ChartCommands::Format::Csv
                                     : ui::chartcommands::ChartCommands::Format::Svg,
                                 &model::CommaDecimalPoint))
                return errors.messages.join(u'|');
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return file.errorString();
            const QString text = QString::fromUtf8(file.readAll());
            // Closed before it is removed, since Windows doesn't delete a file that is still open.
            file.close();
            QFile::remove(path);
            return text;
        }
        case Document::PrintedPage: {
            // The function refers to the local path, so it may only be used while this call lasts.
            // It is set anew for each print.
            commands.setPrintDialog([&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                return true;
            });
            commands.print();
            const QString text =
                chartcommandstest::runTool(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-layout"), path, QStringLiteral("-")});
            QFile::remove(path);
            // Reported failures stand in front of the page's text, so they show up if the page is
            // empty.
            return errors.messages.join(u'|') + text;
        }
        }
        return QString();
    };

    // Without a source the German words must be there. Otherwise their absence in the second
    // document would prove nothing.
    const QString before = shown();
    for (const QString& word : german)
        QVERIFY2(before.contains(word), qPrintable(word + QStringLiteral(": ") + before));
    // Set after a document has already been made, so the commands have to ask for the words each
    // time instead of keeping those from the first one.
    commands.setWordingSource([]() -> const model::Wording& { return given; });
    const QString after = shown();
    for (const QString& word : words)
        QVERIFY2(after.contains(word), qPrintable(word + QStringLiteral(": ") + after));
    // Finding the new words isn't enough, because a document could carry both languages side by
    // side.
    for (const QString& word : german)
        QVERIFY2(!after.contains(word), qPrintable(word + QStringLiteral(": ") + after));
}

// Makes main() with an application object, which the dialogs and the clipboard need. The .moc file
// below belongs to the class declared in this source file.
QTEST_MAIN(tst_ChartCommandsEnglish)
#include "tst_chartcommands_english.moc"
