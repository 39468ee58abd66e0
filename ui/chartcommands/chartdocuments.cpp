/*
 * Builds the picture, PDF, clipboard and CSV forms of the chart from a ChartSnapshot. The picture
 * takes a raster route: chartImage() plots the curves into an image and paints the caption band
 * below it in scaled chart units. The PDF takes a vector route: paintExplainedChart() draws chart,
 * measurements and band straight onto the page. Both end in paintCaptionBand(), so legend and
 * settings line agree between them. The text forms skip the drawing and go through the model's
 * table functions.
 */
#include "ui/chartcommands/chartdocuments.h"

#include "diagram/background.h"
#include "diagram/chart.h"
#include "diagram/fontname.h"
#include "diagram/plotter.h"
#include "model/valuetable.h"
#include "ui/chartcommands/documentparts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QMarginsF>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ui::chartcommands {

using namespace parts;

namespace {

/// A word of model::Curves in the language of the moment, translated in the context the model
/// marks it in.
std::string curveWord(std::string_view german) {
    // The copy into a std::string supplies the terminating null that translate() needs and a
    // string_view does not promise; the temporary lives until the call has returned.
    return QCoreApplication::translate(model::CurvesContext, std::string(german).c_str())
        .toStdString();
}

/// The legend entry of curve i of model::Curves, "Kaffee schwarz (grau)", in the language of the
/// moment.
QString legendText(std::size_t i) {
    const model::Curve& curve = model::Curves[i];
    const std::string name = curveWord(curve.name);
    const std::string colour = curveWord(curve.colour);
    return text(model::legendText({name, colour}));
}

/// The settings line's font, the largest of these pixel sizes whose line fits the band.
QFont settingsFont(const QString& line, qreal width) {
    QFont font(diagram::FontFamily);
    font.setStyleHint(QFont::SansSerif);
    // Tries 13, 12, 11, 10 and 9 pixels. If even 9 is too wide, the loop ends with 9 still set,
    // and the line runs past the width.
    for (int pixels = 13; pixels > 8; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(line) <= width)
            break;
    }
    return font;
}

} // namespace

QString documentTitle() {
    return QCoreApplication::translate("ui::chartcommands", "%1 – Kaffee mit Milch")
        .arg(ProgramName);
}

QString parts::chartDescription() {
    // One arg() call with three texts replaces all places in a single pass, so a percent sign
    // inside a legend text is not taken for a placeholder.
    return QCoreApplication::translate("ui::chartcommands", "Abkühlung von %1, %2 und %3")
        .arg(legendText(0), legendText(1), legendText(2));
}

diagram::ChartStyle documentStyle() {
    diagram::ChartStyle style;
    style.patterned = true;
    return style;
}

void parts::paintStyledChart(QPainter& painter, const model::CoolingParameters& p,
                             const diagram::ChartStyle& style) {
    // The clip must not outlive the chart: the caller goes on to paint the caption band below it
    // with the same painter.
    painter.save();
    // The last samples and the square pen ends reach past minute 40; a raster ends there.
    painter.setClipRect(QRectF(0, 0, diagram::ChartWidth, diagram::ChartHeight), Qt::IntersectClip);
    diagram::paintBackground(painter, style);
    diagram::PlotState state;
    diagram::paintPlot(painter, p, state, style);
    painter.restore();
}

void parts::paintCaptionBand(QPainter& painter, const model::ChartValues& values,
                             const std::string& decimalSeparator, const model::Wording& words,
                             const diagram::ChartStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill is needed as well as the look: chartImage() hands over an image whose pixels below
    // the chart are still uninitialised.
    painter.fillRect(QRectF(0, 0, DocumentWidth, CaptionBandHeight), Qt::white);

    // The legend: each curve's colour, and in a patterned style its line pattern, as a short
    // stroke, and its name.
    const std::array<diagram::Curve, 3> curves{diagram::Curve::Black, diagram::Curve::MixFirst,
                                               diagram::Curve::CoolFirst};
    QFont legendFont(diagram::FontFamily);
    legendFont.setStyleHint(QFont::SansSerif);
    legendFont.setPixelSize(13);
    legendFont.setBold(true);
    painter.setFont(legendFont);
    const qreal legendBaseline = 18;
    qreal x = diagram::PlotX(0);
    // One index serves model::Curves, curves and words.curves, so the three must keep the same
    // order, and model::Curves may not grow beyond the three entries of curves.
    for (std::size_t i = 0; i < model::Curves.size(); ++i) {
        QPen stroke(style.colour(curves[i]), 3, Qt::SolidLine, Qt::FlatCap);
        // Dash lengths count in pen widths: with this pen of 3, an entry of 2 gives 6 chart units.
        // The flat cap keeps dashes and gaps at exactly these lengths. An empty pattern leaves the
        // pen solid.
        const std::span<const double> pattern = diagram::curvePattern(curves[i]);
        if (style.patterned && !pattern.empty())
            stroke.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        painter.setPen(stroke);
        painter.drawLine(QPointF(x, legendBaseline - 4.5), QPointF(x + 28, legendBaseline - 4.5));
        painter.setPen(Qt::black);
        const QString name = text(model::legendText(words.curves[i]));
        painter.drawText(QPointF(x + 36, legendBaseline), name);
        // 36 is the stroke of 28 plus a gap of 8, and 40 separates the entries: a name 120 wide
        // moves the next stroke 196 to the right.
        x += 36 + QFontMetricsF(legendFont).horizontalAdvance(name) + 40;
    }

    // The settings and the reading time, with the boxes' words and numbers.
    const QString settings = text(model::settingsLine(values.parameters, decimalSeparator, words));
    const qreal width = DocumentWidth - 2 * diagram::PlotX(0);
    painter.setFont(settingsFont(settings, width));
    // Drawn with the black pen left by the last legend entry.
    painter.drawText(QPointF(diagram::PlotX(0), 42), settings);
    painter.restore();
}

void parts::paintExplainedChart(QPainter& painter, const ChartSnapshot& snapshot) {
    paintStyledChart(painter, snapshot.values.parameters, snapshot.style);
    // After the chart, so that the measurements lie over the curves, and before the band, whose
    // white fill covers whatever reaches below the chart.
    if (snapshot.measured)
        diagram::paintMeasuredOverlay(painter, *snapshot.measured);
    painter.save();
    painter.translate(0, diagram::ChartHeight);
    paintCaptionBand(painter, snapshot.values, snapshot.decimalSeparator, *snapshot.words,
                     snapshot.style);
    painter.restore();
}

ChartSnapshot snapshotOf(const model::SliderPositions& positions, std::string decimalSeparator) {
    // Measurements, words and style keep their defaults here (none, German, the window's look); a
    // caller wanting others sets them before building a document.
    ChartSnapshot snapshot;
    snapshot.values = model::chartValues(positions);
    snapshot.decimalSeparator = std::move(decimalSeparator);
    return snapshot;
}

QImage chartImage(const ChartSnapshot& snapshot) {
    // The chart as the window's raster draws it at this scale (in the snapshot's style), and the
    // band below it.
    QImage chart = diagram::chartBackground(ImageScale, snapshot.style);
    diagram::PlotState state;
    diagram::plotDiagram(chart, snapshot.values.parameters, state, snapshot.style);
    if (snapshot.measured)
        diagram::drawMeasuredOverlay(chart, *snapshot.measured);
    QImage image(qRound(DocumentWidth * ImageScale), qRound(DocumentHeight * ImageScale),
                 QImage::Format_RGB32);
    {
        QPainter painter(&image);
        // Copied before scale() is set, because the chart already has its final pixel size. The
        // translation also comes first, as chart.height() counts pixels, not chart units.
        painter.drawImage(0, 0, chart);
        painter.translate(0, chart.height());
        painter.scale(ImageScale, ImageScale);
        paintCaptionBand(painter, snapshot.values, snapshot.decimalSeparator, *snapshot.words,
                         snapshot.style);
    }
    // An image 1700 pixels wide would get 1700 / 0.17 = 10000 dots per metre, about 254 dpi. This
    // changes only the stated size on paper, not the pixels.
    const int dotsPerMetre = qRound(image.width() / ImageWidthMetres);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QMimeData* chartMimeData(const ChartSnapshot& snapshot) {
    // Carries picture and text together, so the program pasted into can take whichever it
    // supports.
    auto* data = new QMimeData;
    data->setImageData(chartImage(snapshot));
    data->setText(text(model::chartCaption(snapshot.values.parameters, snapshot.values.readouts,
                                           snapshot.decimalSeparator, *snapshot.words)));
    return data;
}

QString valuesText(const ChartSnapshot& snapshot) {
    return text(model::tabSeparatedText(
        model::valueTable(snapshot.values.parameters, snapshot.decimalSeparator, *snapshot.words)));
}

QByteArray pngDocument(const ChartSnapshot& snapshot) {
    DocumentBuffer buffer;
    // The format is named because a buffer has no file suffix to derive it from.
    chartImage(snapshot).save(buffer.device(), "PNG");
    return buffer.bytes();
}

QByteArray pdfDocument(const ChartSnapshot& snapshot) {
    DocumentBuffer buffer;
    {
        // The block ends painter and then writer before the buffer is read; the PDF is complete
        // only once painting has ended.
        QPdfWriter writer(buffer.device());
        writer.setResolution(DocumentDpi);
        writer.setTitle(documentTitle());
        writer.setCreator(Creator);
        // One page exactly the size of the picture, one point per chart unit.
        const QPageSize size(QSizeF(DocumentWidth, DocumentHeight), QPageSize::Point, ProgramName,
                             QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        // Without margins the writer's width is the whole page in dots. A page 900 points wide at
        // 720 dpi has 9000 dots, giving a scale of 10, so drawing can go on in chart units.
        const qreal scale = static_cast<qreal>(writer.width()) / DocumentWidth;
        painter.scale(scale, scale);
        paintExplainedChart(painter, snapshot);
    }
    return buffer.bytes();
}

QByteArray csvDocument(const ChartSnapshot& snapshot, const model::CsvSpelling& spelling) {
    // The byte-order mark lets spreadsheet programs recognise UTF-8 and show umlauts correctly.
    // The snapshot's decimal separator is not used here; the spelling is passed instead.
    return QByteArrayLiteral("\xef\xbb\xbf") +
           QByteArray::fromStdString(
               model::csvText(snapshot.values.parameters, spelling, *snapshot.words));
}

} // namespace ui::chartcommands
