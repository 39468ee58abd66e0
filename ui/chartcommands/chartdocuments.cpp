#include "ui/chartcommands/chartdocuments.h"

#include "diagram/chart.h"
#include "diagram/plotter.h"
#include "model/valuetable.h"
#include "ui/chartcommands/documentparts.h"

#include <QMarginsF>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ui::chartcommands {

using namespace parts;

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
                             ProgramName, QPageSize::ExactMatch);
        writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const qreal scale = static_cast<qreal>(writer.width()) / diagram::ChartWidth;
        painter.scale(scale, scale);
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

} // namespace ui::chartcommands
