// "Drucken …": one A4 page with the title, the chart across the width of the page as vector
// graphics and the table of the values, printed to a PDF file and read back with poppler-utils.
#include "chartcommandsfixture.h"

#include "model/valuetable.h"
#include "ui/chartcommands/chartdocuments.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

using chartcommandstest::ErrorProbe;
using chartcommandstest::PositionsProbe;

namespace {

/// The printable area of the page is 180 mm wide (A4 less two margins of 15 mm); drawn at this
/// resolution, one chart unit is one pixel.
constexpr double PrintableWidthPoints = 180.0 / 25.4 * 72.0;
// The printable width is about 510.24 points, or 7.087 inches, so this is the chart's width in
// units divided by that width in inches. It follows from the two 15 mm margins, so a change to the
// page margins has to be repeated here.
constexpr double UnitDpi = 72.0 * diagram::ChartWidth / PrintableWidthPoints;
// The left margin in pixels at UnitDpi, which comes to a twelfth of the chart's width (15 mm of
// 180 mm): a width of 840 units would give 70. It is a fraction in general, so the tests compare
// it with a tolerance.
constexpr double MarginPixels = 15.0 / 25.4 * UnitDpi;

// Prints one page without a dialog and returns an empty string on success, otherwise a message.
// The result is returned because QVERIFY leaves only the function it stands in, so each test has
// to check it itself. The printer is local and is gone before the caller opens the file.
QString printToPdf(const QString& path, const model::SliderPositions& positions,
                   const diagram::ChartStyle& style = {}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ui::chartcommands::setUpPrinter(printer);
    ui::chartcommands::ChartSnapshot snapshot =
        ui::chartcommands::snapshotOf(positions, chartcommandstest::separator());
    // Replaces the style that came with the snapshot, so the caller alone decides how the chart is
    // drawn. Without an argument that is a default-constructed ChartStyle.
    snapshot.style = style;
    if (!ui::chartcommands::printChart(printer, snapshot))
        return QStringLiteral("printChart failed");
    return {};
}

// All three channels have to be below 128, so a bright colour such as pure red (255, 0, 0) doesn't
// count, nor does a mid grey of 128. This lets the black time axis stand out when dark pixels are
// counted row by row.
bool dark(QRgb pixel) {
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

// Names, values and units go into patterns as literal text. Unescaped, a decimal point would match
// any character and brackets would form a character class.
QString escaped(const QString& text) {
    return QRegularExpression::escape(text);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a partner
// ending in _data once for each row that partner adds. Each test prints into a temporary directory
// of its own, so none depends on a file left by another.
class tst_ChartCommandsPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageHoldsTitleChartAndValues_data();
    void pageHoldsTitleChartAndValues();
    void chartSpansThePageWidth_data();
    void chartSpansThePageWidth();
    void printCommandUsesTheDialogsPrinter();
    void cancelledPrintDialogPrintsNothing();
    void failedPrintIsReported();
    void patternedPageIsReadableInGrey();
};

void tst_ChartCommandsPrint::initTestCase() {
    // Runs before the first test, so that standard paths looked up later point to test locations
    // and not to the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_ChartCommandsPrint::pageHoldsTitleChartAndValues_data() {
    chartcommandstest::addSettingRows();
}

void tst_ChartCommandsPrint::pageHoldsTitleChartAndValues() {
    QFETCH(model::SliderPositions, positions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("seite.pdf"));
    const QString failure = printToPdf(path, positions);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    POPPLER(info, "pdfinfo", {path});
    // The line break after the 1 is part of the pattern, otherwise 10 or more pages would pass as
    // well.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)"))
            .match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    QVERIFY2(size.captured(1).toDouble() < size.captured(2).toDouble(), "portrait");

    POPPLER(images, "pdfimages", {QStringLiteral("-list"), path});
    // An image in the list would mean that the chart, or a part of it, was put on the page as
    // pixels.
    QVERIFY2(chartcommandstest::pdfImageLines(images).isEmpty(), qPrintable(images));

    // With -layout the columns of the table stay side by side on one line, which the row patterns
    // below rely on. The final dash sends the text to standard output instead of a file.
    POPPLER(text, "pdftotext", {QStringLiteral("-layout"), path, QStringLiteral("-")});
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY2(lines.constFirst().trimmed() == ui::chartcommands::documentTitle(), qPrintable(text));
    for (const QString& caption : {QStringLiteral("Zeit [Min]"), QStringLiteral("Temp [\u00b0C]")})
        QVERIFY2(text.contains(caption), qPrintable(caption));
    // The scale numbers, each as one word.
    for (const int number : {100, 70, 10, 5, 35}) {
        // White space or an end of the text is required on both sides, so the 5 inside 35 doesn't
        // count as the scale number 5.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(number))),
                 qPrintable(QString::number(number)));
    }

    // The table: each line a name, its box text and its unit.
    const std::string sep = chartcommandstest::separator();
    const auto parameters = model::namedParameters(positions, sep);
    const auto readouts = model::namedReadouts(positions, sep);
    QStringList rows;
    // The three texts go to a single arg() call, which fills all places in one pass. With chained
    // calls, a percent sign and digit in an inserted text could be taken for a place still to be
    // filled.
    for (const auto& v : parameters)
        rows << QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s*$")
                    .arg(escaped(QString::fromStdString(v.name)),
                         escaped(QString::fromStdString(v.value)),
                         escaped(QString::fromStdString(v.unit)));
    for (const auto& v : readouts)
        rows << QStringLiteral("^\\s*%1\\s+%2\\s+%3\\s*$")
                    .arg(escaped(QString::fromStdString(v.name)),
                         escaped(QString::fromStdString(v.value)),
                         escaped(QString::fromStdString(v.unit)));
    // The values are the boxes' texts.
    QCOMPARE(QString::fromStdString(parameters[5].value),
             chartcommandstest::boxParameters(positions, sep)[5]);
    QCOMPARE(QString::fromStdString(readouts[3].value),
             chartcommandstest::boxReadouts(positions, positions.readTime, sep)[3]);
    for (const QString& row : rows) {
        // The multiline option makes ^ and $ match at every line of the page text, not only at its
        // two ends.
        const QRegularExpression pattern(row, QRegularExpression::MultilineOption);
        QVERIFY2(text.contains(pattern), qPrintable(row + QStringLiteral("\n") + text));
    }
}

void tst_ChartCommandsPrint::chartSpansThePageWidth_data() {
    chartcommandstest::addSettingRows();
}

void tst_ChartCommandsPrint::chartSpansThePageWidth() {
    QFETCH(model::SliderPositions, positions);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("seite.pdf"));
    const QString failure = printToPdf(path, positions);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QString prefix = dir.filePath(QStringLiteral("seite"));
    // With -singlefile the output is named after the prefix plus .png, without a page number,
    // which is the name loaded below.
    POPPLER(rendered, "pdftoppm",
            {QStringLiteral("-r"), QString::number(UnitDpi, 'f', 4), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, prefix});
    const QImage page =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());

    // The time axis finds the chart: the row with the most dark pixels. It runs from x = 22 to
    // the tip of its arrow at x = 839, two units thick at y = 409 and 410.
    int axisRow = -1;
    int mostInRow = 0;
    for (int y = 0; y < page.height(); ++y) {
        int count = 0;
        for (int x = 0; x < page.width(); ++x)
            count += dark(page.pixel(x, y)) ? 1 : 0;
        // The strict comparison keeps the upper of two equally dark rows, so axisRow stands for y
        // = 409 and not 410.
        if (count > mostInRow) {
            mostInRow = count;
            axisRow = y;
        }
    }
    // The axis is 817 units long, so 780 leaves room for blurred ends. The check also guards the
    // two searches below: they have no bounds of their own and end only because the row is known
    // to hold dark pixels.
    QVERIFY2(mostInRow > 780, qPrintable(QString::number(mostInRow)));
    int axisStart = 0;
    while (!dark(page.pixel(axisStart, axisRow)))
        ++axisStart;
    int axisEnd = page.width() - 1;
    while (!dark(page.pixel(axisEnd, axisRow)))
        --axisEnd;
    // The page pixel of the chart's top left corner, found by taking the axis's place in the chart
    // from its place on the page. An axis starting at column 92 in row 500 gives (70, 91).
    const QPointF origin(axisStart - 22, axisRow - 409);

    // From the left margin across the printable width: one unit per pixel at this resolution.
    QVERIFY2(std::abs(origin.x() - MarginPixels) <= 2.5,
             qPrintable(QStringLiteral("%1 / %2").arg(origin.x()).arg(MarginPixels)));
    QVERIFY2(std::abs(axisEnd - axisStart - (839 - 22)) <= 2,
             qPrintable(QStringLiteral("%1 … %2").arg(axisStart).arg(axisEnd)));

    // The reading line and the curves where the chart has them, within three units: the
    // renderer snaps the axis to whole pixels, so the chart's place is known to a pixel or two.
    const QImage chart = chartcommandstest::windowChart(positions);
    const QString difference = chartcommandstest::compareCurves(page, origin, 1, chart, 3);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    const int x = diagram::PlotX(model::parametersFromPositions(positions).ReadTime);
    // The reading time can lie beyond the right edge of the chart, and then there is no line to
    // look for.
    if (x < diagram::ChartWidth) {
        const int column = qFloor(origin.x() + x + 0.5);
        int grey = 0;
        // Of the 340 rows looked at, more than 200 need a pixel close to the reading grey within
        // three columns of the expected place. The break counts a row once, however many of its
        // pixels match.
        for (int y = 60; y < 400; ++y) {
            for (int dx = -3; dx <= 3; ++dx) {
                if (chartcommandstest::near(page.pixel(column + dx, qFloor(origin.y()) + y),
                                            chartcommandstest::ReadingGrey, 48)) {
                    ++grey;
                    break;
                }
            }
        }
        QVERIFY2(grey > 200, qPrintable(QString::number(grey)));
    }
}

void tst_ChartCommandsPrint::printCommandUsesTheDialogsPrinter() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe;
    // On this slider 5000 stands for 50 %, the value looked for in the printed text at the end.
    probe.positions.milkFraction = 5000;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    const QString path = dir.filePath(QStringLiteral("druck.pdf"));
    QPageLayout offered;
    // Starts at -1 so that a dialog that was never called can't be mistaken for one called before
    // any reading of the positions.
    int callsBeforeConfirmed = -1;
    // Stands in for the print dialog: it notes the page layout it is offered before changing
    // anything, then sends the output to a file, and true means confirmed. It captures local
    // variables by reference, which works because printing happens within trigger().
    commands.setPrintDialog([&](QPrinter& printer) {
        offered = printer.pageLayout();
        callsBeforeConfirmed = probe.calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });

    commands.printAction()->trigger();

    QCOMPARE(callsBeforeConfirmed, 0); // the positions are read once the user has confirmed
    QCOMPARE(offered.pageSize().id(), QPageSize::A4);
    QCOMPARE(offered.orientation(), QPageLayout::Portrait);
    // One reading for the whole print, so the chart and the table show the same positions.
    QCOMPARE(probe.calls, 1);
    QVERIFY(errors.messages.isEmpty());
    POPPLER(info, "pdfinfo", {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    POPPLER(text, "pdftotext", {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Milchanteil\\s+50\\s+%"))),
             qPrintable(text));
}

void tst_ChartCommandsPrint::cancelledPrintDialogPrintsNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    const QString path = dir.filePath(QStringLiteral("druck.pdf"));
    // The printer is pointed at a real file before the dialog is cancelled, so a print that went
    // ahead regardless would leave that file in the directory.
    commands.setPrintDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return false;
    });

    commands.print();

    QCOMPARE(probe.calls, 0);
    QVERIFY(errors.messages.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void tst_ChartCommandsPrint::failedPrintIsReported() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    PositionsProbe probe;
    ui::chartcommands::ChartCommands commands(nullptr, probe.source());
    ErrorProbe errors;
    commands.setErrorReport(errors.report());
    // The folder "fehlt" is never created, so the file can't be opened for writing.
    const QString path = dir.filePath(QStringLiteral("fehlt/druck.pdf"));
    commands.setPrintDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });

    commands.print();

    // Comparing the whole list also demands that the failure is reported exactly once.
    QCOMPARE(errors.titles, QStringList{QStringLiteral("Drucken fehlgeschlagen")});
    QVERIFY2(errors.messages.constFirst().contains(QDir::toNativeSeparators(path)),
             qPrintable(errors.messages.constFirst()));
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// Prints with the document style instead of the default one and checks that the chart can be read
// from its grey values. The page is rendered at double resolution, so every chart coordinate is
// doubled before it is compared with a pixel.
void tst_ChartCommandsPrint::patternedPageIsReadableInGrey() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("seite.pdf"));
    const model::SliderPositions positions;
    const QString failure = printToPdf(path, positions, ui::chartcommands::documentStyle());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    // Two pixels per chart unit.
    const QString prefix = dir.filePath(QStringLiteral("seite"));
    POPPLER(rendered, "pdftoppm",
            {QStringLiteral("-r"), QString::number(2 * UnitDpi, 'f', 4), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, prefix});
    const QImage page =
        QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!page.isNull());

    // The chart's top edge from its time axis, four pixels thick from y = 818: the first row
    // with nearly as many dark pixels as the axis has.
    std::vector<int> counts(std::size_t(page.height()), 0);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            counts[std::size_t(y)] += dark(page.pixel(x, y)) ? 1 : 0;
    }
    // The threshold depends on the darkest row, so all rows are counted before the axis is
    // searched for.
    const int most = *std::max_element(counts.begin(), counts.end());
    QVERIFY2(most > 2 * 780, qPrintable(QString::number(most)));
    int axisTop = 0;
    // Takes the first row with at least nine tenths of the maximum, since the darkest of the
    // axis's four rows need not be the top one. With a maximum of 1634 the limit is 1470. The
    // darkest row itself passes, so the loop always ends.
    while (counts[std::size_t(axisTop)] < most * 9 / 10)
        ++axisTop;
    // Across, the origin is calculated from the margin; only its height is measured. An axis found
    // at row 1000 puts the chart's top edge at 1000 - 818 = 182.
    const QPointF origin(2 * MarginPixels, axisTop - 2 * 409);

    const QString difference = chartcommandstest::readInGrey(
        page, origin, 2, model::parametersFromPositions(positions), true);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// Supplies main() with the application object that printing and fonts need. The class is declared
// in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(tst_ChartCommandsPrint)
#include "tst_chartcommands_print.moc"
