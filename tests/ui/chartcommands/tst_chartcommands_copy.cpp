// "Diagramm kopieren" and "Werte kopieren": what reaches the clipboard, that the keys reach the
// commands while a box with selected text keeps Ctrl + C for itself, and that the commands read
// the slider positions and nothing else.
#include "chartcommandsfixture.h"

#include "model/valuetable.h"
#include "ui/chartcommands/chartdocuments.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

using chartcommandstest::PositionsProbe;
using ui::chartcommands::ChartCommands;

namespace {

/// A small window standing in for the program's: a read-only box, a slider and an editable
/// line, and the chart commands. It counts its repaints.
class Window : public QWidget {
public:
    // The text in the box has five characters, and the selection rows of the Ctrl + C test count
    // on that. The probe is a member, so it exists before this body hands its source to the
    // commands, and a test can still change its positions afterwards.
    Window() {
        box = new QLineEdit(QStringLiteral("48.52"), this);
        box->setReadOnly(true);
        slider = new QScrollBar(Qt::Horizontal, this);
        // A scroll bar takes no focus by default. Without this line setFocus() on the slider would
        // do nothing and the tests that wait for its focus would time out.
        slider->setFocusPolicy(Qt::StrongFocus);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(slider);
        commands = new ChartCommands(this, probe.source());
        resize(300, 100);
    }

    QLineEdit* box;
    QScrollBar* slider;
    PositionsProbe probe;
    ChartCommands* commands;
    // Counts paint events of the window itself. A test notes the number before an action and
    // compares it afterwards, so only the difference matters.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Waits until the window is active, because shortcuts and keyboard focus work only in an active
// window. It returns a value, so QVERIFY, which leaves a function with a plain return, can't be
// used here; qFatal ends the whole run instead.
std::unique_ptr<Window> shownWindow() {
    auto window = std::make_unique<Window>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qFatal("the test window did not become active");
    return window;
}

// The data belongs to the clipboard and may be replaced by the next copy, so call this again after
// each command instead of keeping the pointer.
const QMimeData* clipboardData() {
    return QGuiApplication::clipboard()->mimeData();
}

// Puts plain text without a picture on the clipboard. The clipboard outlives a test row, so
// without the marker a command that did nothing could pass on what an earlier row had copied.
void setClipboardMarker() {
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
}

} // namespace

// The tests share no window, each makes its own; the clipboard is what carries over from one to
// the next. A slot ending in _data fills the rows, and the slot of the same name then runs once
// for each row.
class tst_ChartCommandsCopy : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void chartImageSitsWhereTheChartIs_data();
    void chartImageSitsWhereTheChartIs();
    void chartCaptionNamesTheValues_data();
    void chartCaptionNamesTheValues();
    void valuesParseBackIntoBoxTexts_data();
    void valuesParseBackIntoBoxTexts();
    void actionsCarryTextsAndShortcuts();
    void keysReachTheCommands();
    void ctrlCLeavesSelectedTextToTheBox_data();
    void ctrlCLeavesSelectedTextToTheBox();
    void commandsReadOnlyThePositions();
    void patternedPictureIsReadableInGrey_data();
    void patternedPictureIsReadableInGrey();
};

void tst_ChartCommandsCopy::initTestCase() {
    // Sends the standard paths to test locations, so that a run doesn't touch the user's own
    // settings and files. It must come before the first window is made.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ChartCommandsCopy::chartImageSitsWhereTheChartIs_data() {
    chartcommandstest::addSettingRows();
}

// Compares the copied picture with the window's chart at 100 %. First comes the reading line,
// pixel by pixel, then the curves, within a tolerance.
void tst_ChartCommandsCopy::chartImageSitsWhereTheChartIs() {
    QFETCH(model::SliderPositions, positions);
    Window window;
    window.probe.positions = positions;
    setClipboardMarker();

    window.commands->copyChart();

    // The marker holds no picture, so this fails if the command left the clipboard alone.
    QVERIFY(clipboardData()->hasImage());
    const QImage image =
        qvariant_cast<QImage>(clipboardData()->imageData()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), chartcommandstest::PictureSize);
    // It pastes about 17 cm wide, not at a screen's 96 dpi.
    QCOMPARE(qRound(image.width() * 100.0 / image.dotsPerMeterX()), 17);
    QCOMPARE(image.dotsPerMeterY(), image.dotsPerMeterX());

    const QImage chart = chartcommandstest::windowChart(positions);
    // The reading line: the 100 % chart's grey column x becomes columns 2x and 2x + 1, grey in
    // every row where the chart is grey and no curve passes close by (next to a curve the
    // smoothed edge of the curve shades the line).
    const int x = diagram::PlotX(model::parametersFromPositions(positions).ReadTime);
    // A reading time whose column lies beyond the right edge has no line on the chart. Then only
    // the curves further down are compared.
    if (x < diagram::ChartWidth) {
        int greyRows = 0;
        for (int y = 0; y < chart.height(); ++y) {
            if (chart.pixel(x, y) != chartcommandstest::ReadingGrey)
                continue;
            // One of the three curve colours close by is enough to leave the row out, since the
            // line may be shaded there and an exact comparison would fail.
            bool curveNear = false;
            for (const QRgb colour :
                 {chartcommandstest::Silver, chartcommandstest::Red, chartcommandstest::Blue})
                curveNear =
                    curveNear || chartcommandstest::hasColourNear(chart, x, y, 1, colour, 0);
            if (curveNear)
                continue;
            ++greyRows;
            // One pixel of the chart becomes a block of four: (100, 50) on the chart must be grey
            // at columns 200 and 201 in rows 100 and 101. The first wrong pixel ends the test and
            // is named in the message.
            for (int column : {2 * x, 2 * x + 1}) {
                for (int row : {2 * y, 2 * y + 1}) {
                    QVERIFY2(image.pixel(column, row) == chartcommandstest::ReadingGrey,
                             qPrintable(QStringLiteral("(%1, %2)").arg(column).arg(row)));
                }
            }
        }
        // Without this a chart with no grey line would pass, because the loop above would have
        // compared nothing.
        QVERIFY(greyRows > 100);
        // Nothing grey beside it.
        for (int y = 40; y < 800; y += 7) {
            QVERIFY(image.pixel(2 * x - 1, y) != chartcommandstest::ReadingGrey);
            // With the line in the last columns, 2x + 2 can lie outside the picture, where there
            // is no pixel to read.
            if (2 * x + 2 < image.width())
                QVERIFY(image.pixel(2 * x + 2, y) != chartcommandstest::ReadingGrey);
        }
    }

    // The curves sit at twice their places on the chart, within two pixels.
    QVERIFY(chartcommandstest::countColour(chart, chartcommandstest::Blue) > 700);
    // The helper returns a description of the first mismatch, or an empty text if the curves
    // agree. The arguments say that the chart starts at the picture's corner and is drawn at twice
    // the size.
    const QString difference = chartcommandstest::compareCurves(image, QPointF(0, 0), 2, chart, 2);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_ChartCommandsCopy::chartCaptionNamesTheValues_data() {
    chartcommandstest::addSettingRows();
}

// Checks that every value stands in the caption with the digits the boxes show and with its own
// unit. The names before the colon are left open.
void tst_ChartCommandsCopy::chartCaptionNamesTheValues() {
    QFETCH(model::SliderPositions, positions);
    Window window;
    window.probe.positions = positions;
    setClipboardMarker();

    window.commands->copyChart();

    QVERIFY(clipboardData()->hasText());
    const QStringList lines =
        chartcommandstest::splitLines(clipboardData()->text(), QStringLiteral("\n"));
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines[0].startsWith(QStringLiteral("Brauntrunk")));
    const std::string sep = chartcommandstest::separator();
    const QStringList values = chartcommandstest::boxParameters(positions, sep) +
                               chartcommandstest::boxReadouts(positions, positions.readTime, sep);
    const QString degrees = QStringLiteral("\u00b0C");
    // Paired with the values by index: seven settings first, then three temperatures read off. A
    // change of order in the caption has to be made here as well.
    const QStringList units{degrees,
                            degrees,
                            degrees,
                            QStringLiteral("min"),
                            QStringLiteral("%"),
                            QStringLiteral("1/min"),
                            QStringLiteral("min"),
                            degrees,
                            degrees,
                            degrees};
    for (int i = 0; i < 10; ++i) {
        // A value of 48.52 with the first unit gives the tail ": 48.52 °C". The colon and space in
        // front keep a longer number such as 148.52 from matching.
        const QString tail = QStringLiteral(": %1 %2").arg(values[i], units[i]);
        QVERIFY2(lines[1 + i].endsWith(tail), qPrintable(lines[1 + i] + " / " + tail));
    }
}

void tst_ChartCommandsCopy::valuesParseBackIntoBoxTexts_data() {
    chartcommandstest::addSettingRows();
}

void tst_ChartCommandsCopy::valuesParseBackIntoBoxTexts() {
    QFETCH(model::SliderPositions, positions);
    Window window;
    window.probe.positions = positions;
    setClipboardMarker();

    window.commands->copyValues();

    QVERIFY(!clipboardData()->hasImage());
    const QString text = QGuiApplication::clipboard()->text();
    // A program that splits the text at line feeds would otherwise find a carriage return in the
    // last cell of each line.
    QVERIFY(!text.contains(QLatin1Char('\r')));
    chartcommandstest::verifyTable(chartcommandstest::parseTabSeparated(text), positions,
                                   chartcommandstest::separator());
}

void tst_ChartCommandsCopy::actionsCarryTextsAndShortcuts() {
    Window window;
    const ChartCommands& commands = *window.commands;
    // Compares pointers, so the list must hold the very objects the getters return, in this order.
    // The menu order and the order in which other tests trigger the actions rest on it.
    QCOMPARE(commands.actions(),
             QList<QAction*>({commands.copyChartAction(), commands.copyValuesAction(),
                              commands.saveAsAction(), commands.printAction()}));
    QCOMPARE(commands.copyChartAction()->text(), QStringLiteral("Diagramm kopieren"));
    QCOMPARE(commands.copyValuesAction()->text(), QStringLiteral("Werte kopieren"));
    // The ellipsis is the single character U+2026 after a space; three dots would not match.
    QCOMPARE(commands.saveAsAction()->text(), QStringLiteral("Speichern unter \u2026"));
    QCOMPARE(commands.printAction()->text(), QStringLiteral("Drucken \u2026"));
    QCOMPARE(commands.copyChartAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(commands.copyValuesAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QCOMPARE(commands.saveAsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(commands.printAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The window carries them, so that their shortcuts work anywhere in it.
    for (QAction* action : commands.actions())
        QVERIFY(window.actions().contains(action));
}

// Sends real key presses to the widget with the focus and looks at what they set off. Both dialogs
// are replaced by counters, because a real one would block the test until someone closed it.
void tst_ChartCommandsCopy::keysReachTheCommands() {
    auto window = shownWindow();
    int saveDialogs = 0;
    int printDialogs = 0;
    window->commands->setSaveDialog([&saveDialogs] {
        ++saveDialogs;
        return ChartCommands::SaveChoice{};
    });
    // Returning false gives up the print, so no printer is touched. The tests that want a page
    // return true.
    window->commands->setPrintDialog([&printDialogs](QPrinter&) {
        ++printDialogs;
        return false;
    });
    window->slider->setFocus();
    QTRY_VERIFY(window->slider->hasFocus());

    setClipboardMarker();
    QTest::keyClick(window->slider, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    chartcommandstest::verifyTable(
        chartcommandstest::parseTabSeparated(QGuiApplication::clipboard()->text()),
        window->probe.positions, chartcommandstest::separator());
    // A failed check inside verifyTable leaves only that helper. Without this question the test
    // would run on after the failure.
    if (QTest::currentTestFailed())
        return;

    QTest::keyClick(window->slider, Qt::Key_S, Qt::ControlModifier);
    // Exactly one call shows both that the key arrived and that it didn't run the command twice.
    QCOMPARE(saveDialogs, 1);
    QTest::keyClick(window->slider, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(printDialogs, 1);

    // Ctrl + Shift + C copies the table from a box with selected text too.
    window->box->setFocus();
    QTRY_VERIFY(window->box->hasFocus());
    window->box->selectAll();
    setClipboardMarker();
    QTest::keyClick(window->box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The box's own copy would have put 48.52 here; only the table starts with this heading and a
    // tab.
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Zeit [min]\t")));
}

void tst_ChartCommandsCopy::ctrlCLeavesSelectedTextToTheBox_data() {
    QTest::addColumn<bool>("inBox");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("copiedText"); // empty: the chart is copied

    QTest::newRow("box, all of its text selected") << true << 0 << 5 << QStringLiteral("48.52");
    // Characters 3 and 4 of "48.52", counted from 0, are "52".
    QTest::newRow("box, part of its text selected") << true << 3 << 2 << QStringLiteral("52");
    QTest::newRow("box, nothing selected") << true << 0 << 0 << QString();
    QTest::newRow("slider") << false << 0 << 0 << QString();
}

// Ctrl + C has two possible owners. With text selected in the box, the box copies it and the
// command must not run at all; in the other rows the key must copy the chart.
void tst_ChartCommandsCopy::ctrlCLeavesSelectedTextToTheBox() {
    QFETCH(bool, inBox);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, copiedText);

    auto window = shownWindow();
    QWidget* target = inBox ? static_cast<QWidget*>(window->box) : window->slider;
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    // A line edit may select its text when it gets the focus, so the selection is cleared after
    // focusing. Then the row's own selection is set.
    window->box->deselect();
    if (selectionLength > 0)
        window->box->setSelection(selectionStart, selectionLength);
    setClipboardMarker();

    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);

    if (!copiedText.isEmpty()) {
        QCOMPARE(QGuiApplication::clipboard()->text(), copiedText);
        QVERIFY(!clipboardData()->hasImage());
        // Copying the chart asks the probe for the positions. No call therefore proves that the
        // command never ran, not merely that its picture was overwritten by the text.
        QCOMPARE(window->probe.calls, 0);
    } else {
        QVERIFY(clipboardData()->hasImage());
        QCOMPARE(qvariant_cast<QImage>(clipboardData()->imageData()).size(),
                 chartcommandstest::PictureSize);
        QCOMPARE(window->probe.calls, 1);
    }
    // The box's own text and selection stay as they were.
    QCOMPARE(window->box->text(), QStringLiteral("48.52"));
    QCOMPARE(window->box->selectedText().size(), selectionLength);
}

// Triggers each action in turn and checks that it asks for the positions exactly once and causes
// no repaint of the window.
void tst_ChartCommandsCopy::commandsReadOnlyThePositions() {
    auto window = shownWindow();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    window->commands->setSaveDialog([&dir] {
        // The chosen name has no suffix, yet the test looks for chart.png at the end, so the
        // command has to add the suffix of the chosen format.
        return ChartCommands::SaveChoice{dir.filePath(QStringLiteral("chart")),
                                         ChartCommands::Format::Png};
    });
    window->commands->setPrintDialog([&dir](QPrinter& printer) {
        // Printing goes into a PDF file, so the test needs no printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        return true;
    });
    chartcommandstest::ErrorProbe errors;
    window->commands->setErrorReport(errors.report());
    // Works off the paint events still waiting from showing the window. Otherwise they would be
    // counted against the first action.
    QCoreApplication::processEvents();
    const int paintsBefore = window->paints;

    for (QAction* action : window->commands->actions()) {
        window->probe.calls = 0;
        action->trigger();
        QCOMPARE(window->probe.calls, 1);
        // A repaint asked for by an action is only carried out by the event loop, so without this
        // line it would escape the comparison below.
        QCoreApplication::processEvents();
        QVERIFY2(window->paints == paintsBefore, qPrintable(action->text()));
    }
    QVERIFY(errors.messages.isEmpty());
    // The two files prove that saving and printing really ran, and that the call counts don't come
    // from commands which gave up halfway.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("chart.png"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("page.pdf"))));
}

void tst_ChartCommandsCopy::patternedPictureIsReadableInGrey_data() {
    QTest::addColumn<model::SliderPositions>("positions");
    model::SliderPositions late;
    late.mixTime = 300;
    // The milk share is counted in hundredths of a per cent, so 5000 is 50 %.
    late.milkFraction = 5000;
    late.readTime = 50;
    QTest::newRow("start values") << model::SliderPositions{};
    QTest::newRow("mixing late") << late;
}

void tst_ChartCommandsCopy::patternedPictureIsReadableInGrey() {
    QFETCH(model::SliderPositions, positions);
    Window window;
    window.probe.positions = positions;
    // Has to be set before the copy, since the picture is drawn when copyChart runs.
    window.commands->setCurvePatterns(true);
    setClipboardMarker();

    window.commands->copyChart();

    QVERIFY(clipboardData()->hasImage());
    const QImage image =
        qvariant_cast<QImage>(clipboardData()->imageData()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), chartcommandstest::PictureSize);
    // The picture is checked against curves worked out from the model's parameters, not against
    // the window's chart as in the first test.
    const QString difference = chartcommandstest::readInGrey(
        image, QPointF(0, 0), 2, model::parametersFromPositions(positions), true);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Makes main() with an application object, which widgets and the clipboard need. The .moc file
// must be included below, because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_ChartCommandsCopy)
#include "tst_chartcommands_copy.moc"
