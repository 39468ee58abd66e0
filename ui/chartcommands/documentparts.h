// What the chart's documents share, inside the export code: the creator and description they
// carry, their resolution, the in-memory device they are written into and the chart painter.
#pragma once

#include "diagram/chart.h"
#include "model/cooling.h"
#include "model/valuetable.h"
#include "ui/chartcommands/chartdocuments.h"
#include "ui/programname.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QString>

#include <string>

namespace ui::chartcommands::parts {

inline const QString Creator = ProgramName;
/// "Abkühlung von Kaffee schwarz (grau), sofort gemischt (rot) und später gemischt (blau)", from
/// the curves' names, in the language of the moment.
QString chartDescription();

/// PDF pages and printed pages are laid out at one device pixel per point. Their content is
/// vector graphics and text, so nothing is lost; and the chart's scale numbers keep the spacing
/// of their digits, which Qt's PDF engine widens with the resolution (at 1200 dpi "100" would
/// spread to three times its width and run into the temperature axis).
inline constexpr int DocumentDpi = 72;

/// The band below the chart in every picture handed out: the legend and the settings line.
inline constexpr int CaptionBandHeight = 52;
/// A picture handed out, in chart units: the chart and the band below it.
inline constexpr int DocumentWidth = diagram::ChartWidth;
inline constexpr int DocumentHeight = diagram::ChartHeight + CaptionBandHeight;

/// Paints the legend and the settings line, in words, in the band of chart units (0, 0) to
/// (DocumentWidth, CaptionBandHeight) on painter's current transform. The legend shows each
/// curve's colour, and in a patterned style its line pattern, as a short stroke beside its name.
void paintCaptionBand(QPainter& painter, const model::ChartValues& values,
                      const std::string& decimalSeparator, const model::Wording& words,
                      const diagram::ChartStyle& style);

/// The chart of p in style on painter's current transform, in chart units and clipped to the
/// chart: diagram::paintChart() in any style.
void paintStyledChart(QPainter& painter, const model::CoolingParameters& p,
                      const diagram::ChartStyle& style);

/// The chart of the snapshot with its measurements and its caption band in chart units
/// (DocumentWidth × DocumentHeight), for painters of vector devices.
void paintExplainedChart(QPainter& painter, const ChartSnapshot& snapshot);

inline QString text(const std::string& s) {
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

} // namespace ui::chartcommands::parts
