/*
 * Produces the chart as SVG bytes and as a printed A4 page, both drawn by paintExplainedChart(),
 * and hands out the entry points in one table of function pointers. The print command prepares the
 * printer, waits for the dialog to be accepted, and only then takes a snapshot and passes it to
 * printChart(). There a PageWriter stacks title, chart and tables downwards from a single vertical
 * position that each block advances, so the order of the calls is the order on the page.
 */
#include "ui/chartcommands/printsvg.h"

#include "ui/numberformat.h"
#include "ui/quoted.h"

#include "diagram/chart.h"
#include "diagram/fontname.h"
#include "diagram/plotter.h"
#include "model/valuetable.h"
#include "ui/chartcommands/chartdocuments.h"
#include "ui/chartcommands/documentparts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

#include <array>

namespace ui::chartcommands {

using namespace parts;

namespace {

constexpr qreal PointsPerInch = 72;
constexpr qreal PrintMarginMillimetres = 15;

/// Lays out the printed page in points on a painter whose device has resolution dpi.
class PageWriter {
public:
    // Keeps a reference to the painter, which must be active and outlive the writer. Nothing here
    // starts a new page, so the blocks together have to fit the printable height.
    PageWriter(QPainter& painter, qreal dpi, qreal width)
        : m_painter(painter)
        , m_unit(dpi / PointsPerInch)
        , m_width(width) {}

    // Qt scales point-sized fonts by the device's resolution, so distances must be converted as
    // well: 210 points are 210 pixels at 72 dpi, but 3500 at 1200 dpi.
    qreal points(qreal pt) const { return pt * m_unit; }

    void title(const QString& line) {
        QFont font = baseFont();
        font.setPointSizeF(18);
        font.setBold(true);
        writeLine(font, line);
        m_y += points(2);
    }

    void paragraph(const QString& line) {
        QFont font = baseFont();
        font.setPointSizeF(10);
        writeLine(font, line);
    }

    void space(qreal pt) { m_y += points(pt); }

    void chart(const ChartSnapshot& snapshot) {
        // One factor serves both directions, which keeps the proportions. A document of 840 by 492
        // units on a width of 510 pixels gets about 0.607 and takes up some 299 pixels of height.
        const qreal scale = m_width / DocumentWidth;
        // The shift and scale must be undone before the next block, because m_y counts unscaled
        // device pixels.
        m_painter.save();
        m_painter.translate(0, m_y);
        m_painter.scale(scale, scale);
        paintExplainedChart(m_painter, snapshot);
        m_painter.restore();
        m_y += DocumentHeight * scale;
    }

    /// A heading and one row per value: name, the box text right-aligned, unit.
    template <std::size_t N>
    void table(const QString& heading, const std::array<model::NamedValue, N>& rows) {
        QFont bold = baseFont();
        bold.setPointSizeF(12);
        bold.setBold(true);
        writeLine(bold, heading);
        m_y += points(2);

        QFont font = baseFont();
        font.setPointSizeF(11);
        m_painter.setFont(font);
        // Measured for the painter's device rather than the screen, so that the widths match the
        // text as printed.
        const QFontMetricsF metrics(font, m_painter.device());
        const qreal nameWidth = points(210);
        const qreal valueWidth = points(70);
        const qreal gap = points(6);
        for (const model::NamedValue& row : rows) {
            const qreal baseline = m_y + metrics.ascent();
            m_painter.drawText(QPointF(0, baseline), text(row.name));
            const QString value = text(row.value);
            // Values end at a common right edge: at 72 dpi that is 210 + 70 = 280, so a value 20
            // pixels wide starts at 260 and its unit at 286.
            m_painter.drawText(
                QPointF(nameWidth + valueWidth - metrics.horizontalAdvance(value), baseline),
                value);
            m_painter.drawText(QPointF(nameWidth + valueWidth + gap, baseline), text(row.unit));
            m_y += metrics.lineSpacing() * 1.15;
        }
    }

private:
    static QFont baseFont() {
        QFont font(diagram::FontFamily);
        font.setStyleHint(QFont::SansSerif);
        return font;
    }

    // Takes m_y as the top of the line and adds the ascent, since drawText() expects the baseline.
    // The line is not wrapped, however long it is.
    void writeLine(const QFont& font, const QString& line) {
        m_painter.setFont(font);
        const QFontMetricsF metrics(font, m_painter.device());
        m_painter.drawText(QPointF(0, m_y + metrics.ascent()), line);
        m_y += metrics.lineSpacing();
    }

    QPainter& m_painter;
    qreal m_unit;  ///< device pixels per point
    qreal m_width; ///< width of the printable area, device pixels
    qreal m_y = 0; ///< top of the next line, device pixels
};

QString printWithDialog(QWidget* parent, const PrintDialog& dialog,
                        const SnapshotSource& snapshot) {
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog, so that it opens with these defaults and the user's changes to them
    // are kept.
    setUpPrinter(printer);
    bool accepted = false;
    if (dialog) {
        accepted = dialog(printer);
    } else {
        QPrintDialog printDialog(&printer, parent);
        printDialog.setWindowTitle(
            QCoreApplication::translate("ui::chartcommands", "Diagramm drucken"));
        accepted = printDialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return {};
    if (printChart(printer, snapshot()))
        return {};
    // Names the output file when printing to one, otherwise the printer.
    const QString target = printer.outputFileName().isEmpty()
                               ? printer.printerName()
                               : quotedPath(printer.outputFileName());
    return QCoreApplication::translate("ui::chartcommands",
                                       "Das Diagramm konnte nicht gedruckt werden (%1).")
        .arg(target);
}

} // namespace

QByteArray svgDocument(const ChartSnapshot& snapshot) {
    DocumentBuffer buffer;
    {
        QSvgGenerator generator;
        generator.setOutputDevice(buffer.device());
        generator.setSize(QSize(DocumentWidth, DocumentHeight));
        generator.setViewBox(QRect(0, 0, DocumentWidth, DocumentHeight));
        generator.setTitle(documentTitle());
        generator.setDescription(chartDescription());
        // Declared after the generator and so destroyed first, which ends the painting and
        // completes the SVG; the buffer may be read only after this block.
        QPainter painter(&generator);
        paintExplainedChart(painter, snapshot);
    }
    // Where the program's face is missing (a browser on another system), a viewer falls back to
    // a sans-serif face of its own rather than to its default serif one.
    const QByteArray family = diagram::FontFamily.toUtf8();
    // Matches the attribute exactly as the generator writes it, closing quote included, so other
    // families stay as they are.
    return buffer.bytes().replace("font-family=\"" + family + '"',
                                  "font-family=\"" + family + ", Arial, Helvetica, sans-serif\"");
}

void setUpPrinter(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(PrintMarginMillimetres, PrintMarginMillimetres,
                                                PrintMarginMillimetres, PrintMarginMillimetres),
                                      QPageLayout::Millimeter));
    printer.setDocName(documentTitle());
    printer.setCreator(Creator);
}

bool printChart(QPrinter& printer, const ChartSnapshot& snapshot) {
    // Has to come before begin(), as the resolution cannot change during painting; the width
    // passed to the PageWriter is in these pixels too.
    printer.setResolution(DocumentDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setPen(Qt::black);

    // The painter's origin is the top left corner of the printable area.
    PageWriter page(painter, printer.resolution(), printer.width());
    page.title(documentTitle());
    page.paragraph(QCoreApplication::translate(
        "ui::chartcommands", "Mischen und abkühlen – oder erst abkühlen und dann mischen?"));
    page.space(10);
    page.chart(snapshot);
    page.space(4);
    page.paragraph(chartDescription());
    page.space(14);
    const model::ChartValues& values = snapshot.values;
    // Both tables dereference snapshot.words, which must therefore not be null.
    page.table(
        QCoreApplication::translate("ui::chartcommands", "Einstellungen"),
        model::namedParameters(values.parameters, snapshot.decimalSeparator, *snapshot.words));
    page.space(10);
    page.table(QCoreApplication::translate("ui::chartcommands", "Ablesewerte"),
               model::namedReadouts(values.parameters, values.readouts, snapshot.decimalSeparator,
                                    *snapshot.words));
    return painter.end();
}

const PrintSvgFunctions& linkedPrintSvg() {
    // Filled by position, so the order must follow the fields of PrintSvgFunctions. Being static,
    // the table stays valid for callers that keep the pointer.
    static const PrintSvgFunctions functions{BRAUNTRUNK_VERSION, &svgDocument, &printWithDialog};
    return functions;
}

} // namespace ui::chartcommands
