// Printing and SVG from the module that the program loads at their first use: the module built
// here does what the linked functions do, modules that do not fit are refused with a reason,
// the program's folder leads to the module, and without it the commands say why and write
// nothing.
#include "tests/ui/chartcommands/chartcommandsfixture.h"
#include "ui/chartcommands/chartcommands.h"
#include "ui/chartcommands/chartdocuments.h"
#include "ui/chartcommands/printsvg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace chartcommandstest;
namespace cx = ui::chartcommands;

// The tests reach the module through the function table that loadPrintSvgModule returns, and
// compare it with the functions linked into the test. The paths of the module files come from
// macros, so these must name files that are already built.
class PrintSvgModuleTest : public QObject {
    Q_OBJECT

private slots:
    // The shared rows fill the positions column that the test fetches.
    void theBuiltModuleWritesTheSameSvg_data() { addSettingRows(); }
    void theBuiltModuleWritesTheSameSvg() {
        QFETCH(model::SliderPositions, positions);
        QString failure;
        // The loader returns null when it refuses a module and puts the reason into failure, which
        // then becomes the test's message.
        const cx::PrintSvgFunctions* functions =
            cx::loadPrintSvgModule(QStringLiteral(MODULE_FILE), &failure);
        QVERIFY2(functions, qPrintable(failure));
        QCOMPARE(QByteArray(functions->version), QByteArray(cx::linkedPrintSvg().version));
        const cx::ChartSnapshot snapshot = cx::snapshotOf(positions, ",");
        const QByteArray svg = functions->svgDocument(snapshot);
        // Checked on its own because two empty documents would also compare equal below.
        QVERIFY(svg.contains("<svg"));
        QCOMPARE(svg, cx::svgDocument(snapshot));
    }

    void theBuiltModulePrints() {
        const cx::PrintSvgFunctions* functions =
            cx::loadPrintSvgModule(QStringLiteral(MODULE_FILE), nullptr);
        QVERIFY(functions);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("page.pdf"));
        PositionsProbe probe;
        int dialogs = 0;
        // Takes the place of the print dialog: it sends the page to a PDF file and accepts by
        // returning true. A wrong document name returns false, which counts as a cancel, so no
        // file is written and the test fails further down.
        const cx::PrintDialog toFile = [&](QPrinter& printer) {
            ++dialogs;
            // The page is set up before the dialog shows it.
            if (printer.docName() != cx::documentTitle())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
        // An empty string means there is no failure to report; otherwise print returns the reason.
        QCOMPARE(functions->print(nullptr, toFile, probe.snapshotSource()), QString());
        QCOMPARE(dialogs, 1);
        // The positions are asked for once per printed page, not again while printing.
        QCOMPARE(probe.calls, 1);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Every PDF file starts with these five characters, so this tells a real document from an
        // empty or foreign file.
        QVERIFY(pdf.read(5) == "%PDF-");
        // The last argument, a lone dash, makes pdftotext write to its standard output instead of
        // a file. Finding the heading there shows that the page carries real text.
        POPPLER(text, "pdftotext", {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Ablesewerte")), qPrintable(text));
    }

    void aCancelledOrFailedPrintFromTheModule() {
        const cx::PrintSvgFunctions* functions =
            cx::loadPrintSvgModule(QStringLiteral(MODULE_FILE), nullptr);
        QVERIFY(functions);
        PositionsProbe probe;
        // Cancelling is not a failure, so the result is empty just as after a successful print.
        QCOMPARE(functions->print(
                     nullptr, [](QPrinter&) { return false; }, probe.snapshotSource()),
                 QString());
        // The positions are read only after the dialog is accepted, so a cancelled print never
        // asks for them.
        QCOMPARE(probe.calls, 0);

        QTemporaryDir dir;
        // The folder in this path is never created, so the printer cannot open its output file.
        const QString unwritable = dir.filePath(QStringLiteral("no folder/page.pdf"));
        const QString failure = functions->print(
            nullptr,
            [&](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(unwritable);
                return true;
            },
            probe.snapshotSource());
        QVERIFY2(failure.contains(QStringLiteral("konnte nicht gedruckt werden")),
                 qPrintable(failure));
        // The message has to name the file, written the way the platform writes paths.
        QVERIFY2(failure.contains(QDir::toNativeSeparators(unwritable)), qPrintable(failure));
        QVERIFY(!QFileInfo::exists(unwritable));
    }

    // Each row pairs a file with the part of the message that tells its refusal from the others.
    void modulesThatDoNotFitAreRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/brauntrunk/printsvg.so")
                                 << QStringLiteral("fehlt.");
        // Only a marker, not a path: the test swaps it for a real text file, since its temporary
        // folder does not exist yet when the rows are built.
        QTest::newRow("not a library")
            << QStringLiteral("not a library") << QStringLiteral("l\u00e4sst sich nicht laden");
        QTest::newRow("no entry point") << QStringLiteral(NO_ENTRY_MODULE_FILE)
                                        << QStringLiteral("ist kein Modul von Brauntrunk.");
        // The expected reason names both versions: 0.9.0 from the module and, in place of %1, the
        // one linked into this test.
        QTest::newRow("another version")
            << QStringLiteral(OTHER_VERSION_MODULE_FILE)
            << QStringLiteral("geh\u00f6rt zur Version 0.9.0, das Programm ist Version %1.")
                   .arg(QString::fromUtf8(cx::linkedPrintSvg().version));
    }
    void modulesThatDoNotFitAreRefused() {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        if (file == QLatin1String("not a library")) {
            file = dir.filePath(QStringLiteral("printsvg.so"));
            // Closed at the end of this block, so the text is on disk before the loader opens the
            // file.
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not an ELF file\n");
        }
        QString failure;
        QVERIFY(!cx::loadPrintSvgModule(file, &failure));
        // Every refusal opens with the same words and the module's path; the row's own reason is
        // checked separately.
        QVERIFY2(
            failure.startsWith(QStringLiteral("Das Modul f\u00fcr Drucken und SVG \u201e%1\u201c ")
                                   .arg(QDir::toNativeSeparators(file))),
            qPrintable(failure));
        QVERIFY2(failure.contains(reason), qPrintable(failure));
    }

    void theProgramsFolderLeadsToItsModule() {
        // Installed: a folder of its own beside the program's folder, found first.
        const QStringList installed = cx::printSvgModuleCandidates(QStringLiteral("/opt/x/bin"));
        QCOMPARE(installed.size(), 2);
        QVERIFY2(installed[0].endsWith(QStringLiteral("/brauntrunk/printsvg.so")),
                 qPrintable(installed[0]));
        // The path must lead out of the program's folder and be already resolved, with no step
        // upwards left in it.
        QVERIFY2(!installed[0].startsWith(QStringLiteral("/opt/x/bin/")) &&
                     !installed[0].contains(QStringLiteral("..")),
                 qPrintable(installed[0]));
        // In the build folder: the module built beside the program.
        const QStringList built = cx::printSvgModuleCandidates(QStringLiteral(PROGRAM_DIR));
        // Canonical paths are compared, so links or another spelling of the same folder make no
        // difference.
        QCOMPARE(QFileInfo(built[1]).canonicalFilePath(),
                 QFileInfo(QStringLiteral(MODULE_FILE)).canonicalFilePath());
    }

    void withoutTheModuleTheCommandsSayWhy() {
        // This test's own folder has no module: the commands must report it and write nothing.
        QTemporaryDir dir;
        PositionsProbe probe;
        ErrorProbe errors;
        ui::chartcommands::ChartCommands commands(nullptr, probe.source());
        commands.setErrorReport(errors.report());
        const QString target = dir.filePath(QStringLiteral("chart.svg"));
        {
            // The braces close the file before the command runs, so its content is written out by
            // then.
            QFile earlier(target);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        // The target already exists, which lets the test show that a failed save leaves the old
        // file as it was.
        QVERIFY(!commands.saveTo(target, ui::chartcommands::ChartCommands::Format::Svg));
        QCOMPARE(errors.titles, QStringList{QStringLiteral("Speichern fehlgeschlagen")});
        QVERIFY2(errors.messages[0].contains(QStringLiteral("fehlt.")),
                 qPrintable(errors.messages[0]));
        QVERIFY2(errors.messages[0].contains(QStringLiteral("unver\u00e4ndert")),
                 qPrintable(errors.messages[0]));
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        // The earlier file is still the only one, so the failed save left no partial or temporary
        // file beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chart.svg")});

        int dialogs = 0;
        // Counts the call and accepts, as the raised count is always above zero.
        commands.setPrintDialog([&](QPrinter&) { return ++dialogs > 0; });
        commands.print();
        // The missing module is reported before any dialog opens, so nobody picks a printer in
        // vain.
        QCOMPARE(dialogs, 0);
        // One error from saving and one from printing: each command reports its failure once.
        QCOMPARE(errors.titles.size(), 2);
        QCOMPARE(errors.titles[1], QStringLiteral("Drucken fehlgeschlagen"));
        QVERIFY2(errors.messages[1].contains(QStringLiteral("fehlt.")),
                 qPrintable(errors.messages[1]));

        // The other formats need no module.
        QVERIFY(commands.saveTo(dir.filePath(QStringLiteral("chart.png")),
                                ui::chartcommands::ChartCommands::Format::Png));
        // Still two, so saving the PNG added no error.
        QCOMPARE(errors.titles.size(), 2);
    }
};

QTEST_MAIN(PrintSvgModuleTest)
#include "tst_printsvgmodule.moc"
