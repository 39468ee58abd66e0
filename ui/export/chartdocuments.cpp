#include "ui/export/chartdocuments.h"

#include "diagram/chart.h"
#include "diagram/plotter.h"
#include "model/valuetable.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QMarginsF>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <array>

namespace ui::chartexport {

namespace {

const QString Creator = QStringLiteral("Brauntrunk");
const QString ChartDescription =
    QStringLiteral("Abk\u00fchlung von Kaffee schwarz (grau), sofort gemischt (rot) und "
                   "sp\u00e4ter gemischt (blau)");

/// The chart in chart units (840 × 440), for painters of vector devices.
void paintChartOf(QPainter& painter, const model::SliderPositions& positions) {
    diagram::paintChart(painter, model::parametersFromPositions(positions));
}

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

/// An open in-memory device that a document is written into before it goes to a file.
class DocumentBuffer {
public:
    DocumentBuffer() { m_buffer.open(QIODevice::WriteOnly); }
    QBuffer* device() { return &m_buffer; }
    QByteArray bytes() const { return m_buffer.data(); }

private:
    QBuffer m_buffer;
};

constexpr qreal PointsPerInch = 72;
/// PDF pages and printed pages are laid out at one device pixel per point. Their content is
/// vector graphics and text, so nothing is lost; and the chart's scale numbers keep the spacing
/// of their digits, which Qt's PDF engine widens with the resolution (at 1200 dpi "100" would
/// spread to three times its width and run into the temperature axis).
constexpr int DocumentDpi = 72;
constexpr qreal PrintMarginMillimetres = 15;

/// Lays out the printed page in points on a painter whose device has resolution dpi.
class PageWriter {
public:
    PageWriter(QPainter& painter, qreal dpi, qreal width)
        : m_painter(painter)
        , m_unit(dpi / PointsPerInch)
        , m_width(width) {}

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

    void chart(const model::SliderPositions& positions) {
        const qreal scale = m_width / diagram::ChartWidth;
        m_painter.save();
        m_painter.translate(0, m_y);
        m_painter.scale(scale, scale);
        paintChartOf(m_painter, positions);
        m_painter.restore();
        m_y += diagram::ChartHeight * scale;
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
        const QFontMetricsF metrics(font, m_painter.device());
        const qreal nameWidth = points(210);
        const qreal valueWidth = points(70);
        const qreal gap = points(6);
        for (const model::NamedValue& row : rows) {
            const qreal baseline = m_y + metrics.ascent();
            m_painter.drawText(QPointF(0, baseline), text(row.name));
            const QString value = text(row.value);
            m_painter.drawText(
                QPointF(nameWidth + valueWidth - metrics.horizontalAdvance(value), baseline),
                value);
            m_painter.drawText(QPointF(nameWidth + valueWidth + gap, baseline), text(row.unit));
            m_y += metrics.lineSpacing() * 1.15;
        }
    }

private:
    static QFont baseFont() {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        return font;
    }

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

} // namespace

std::string systemDecimalSeparator() {
    return QLocale::system().decimalPoint().toStdString();
}

QImage chartImage(const model::SliderPositions& positions) {
    return diagram::renderChart(model::parametersFromPositions(positions), ImageScale);
}

QMimeData* chartMimeData(const model::SliderPositions& positions,
                         const std::string& decimalSeparator) {
    auto* data = new QMimeData;
    data->setImageData(chartImage(positions));
    data->setText(text(model::chartCaption(positions, decimalSeparator)));
    return data;
}

QString valuesText(const model::SliderPositions& positions, const std::string& decimalSeparator) {
    return text(model::tabSeparatedText(model::valueTable(positions, decimalSeparator)));
}

QByteArray pngDocument(const model::SliderPositions& positions) {
    DocumentBuffer buffer;
    chartImage(positions).save(buffer.device(), "PNG");
    return buffer.bytes();
}

QByteArray pdfDocument(const model::SliderPositions& positions) {
    DocumentBuffer buffer;
    {
        QPdfWriter writer(buffer.device());
        writer.setResolution(DocumentDpi);
        writer.setTitle(DocumentTitle);
        writer.setCreator(Creator);
        // One page exactly the size of the chart, one point per chart unit.
        const QPageSize size(QSizeF(diagram::ChartWidth, diagram::ChartHeight), QPageSize::Point,
                             QStringLiteral("Brauntrunk"), QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const qreal scale = static_cast<qreal>(writer.width()) / diagram::ChartWidth;
        painter.scale(scale, scale);
        paintChartOf(painter, positions);
    }
    return buffer.bytes();
}

QByteArray svgDocument(const model::SliderPositions& positions) {
    DocumentBuffer buffer;
    {
        QSvgGenerator generator;
        generator.setOutputDevice(buffer.device());
        generator.setSize(QSize(diagram::ChartWidth, diagram::ChartHeight));
        generator.setViewBox(QRect(0, 0, diagram::ChartWidth, diagram::ChartHeight));
        generator.setTitle(DocumentTitle);
        generator.setDescription(ChartDescription);
        QPainter painter(&generator);
        paintChartOf(painter, positions);
    }
    return buffer.bytes();
}

QByteArray csvDocument(const model::SliderPositions& positions,
                       const std::string& decimalSeparator) {
    const model::ValueTable table = model::valueTable(positions, decimalSeparator);
    return QByteArrayLiteral("\xef\xbb\xbf") +
           QByteArray::fromStdString(
               model::csvText(table, model::csvFieldSeparator(decimalSeparator)));
}

void setUpPrinter(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(PrintMarginMillimetres, PrintMarginMillimetres,
                                                PrintMarginMillimetres, PrintMarginMillimetres),
                                      QPageLayout::Millimeter));
    printer.setDocName(DocumentTitle);
    printer.setCreator(Creator);
}

bool printChart(QPrinter& printer, const model::SliderPositions& positions,
                const std::string& decimalSeparator) {
    printer.setResolution(DocumentDpi);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setPen(Qt::black);

    // The painter's origin is the top left corner of the printable area.
    PageWriter page(painter, printer.resolution(), printer.width());
    page.title(DocumentTitle);
    page.paragraph(QStringLiteral("Mischen und abk\u00fchlen \u2013 oder erst abk\u00fchlen "
                                  "und dann mischen?"));
    page.space(10);
    page.chart(positions);
    page.space(4);
    page.paragraph(ChartDescription);
    page.space(14);
    page.table(QStringLiteral("Einstellungen"),
               model::namedParameters(positions, decimalSeparator));
    page.space(10);
    page.table(QStringLiteral("Ablesewerte"), model::namedReadouts(positions, decimalSeparator));
    return painter.end();
}

} // namespace ui::chartexport
