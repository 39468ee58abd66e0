// What the chart commands hand out: the chart as a picture, as PDF and SVG vector graphics and
// as a printed page, and the table of values as text and CSV.
//
// Every function works from one snapshot of the slider positions, through the model and the
// diagram's pure drawing functions: none of them looks at a window, its raster or its redraw.
//
// svgDocument, setUpPrinter and printChart need Qt's SVG and print support libraries; they are
// in printsvg.cpp, which the program reaches through its module (see printsvg.h).
#pragma once

#include "diagram/measuredoverlay.h"
#include "diagram/plotter.h"
#include "model/cooling.h"
#include "model/valuetable.h"
#include "ui/programname.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <string>

class QMimeData;
class QPrinter;

namespace ui::chartcommands {

/// The chart is handed out at twice its 100 % size, so that it prints sharply.
inline constexpr qreal ImageScale = 2;
/// A copied or saved picture is meant to be this wide on paper: it lands about as wide as a
/// printed page's text in a worksheet, not at the 96 dpi of a screen.
inline constexpr qreal ImageWidthMetres = 0.17;
/// Title of the printed page and of the documents, "Brauntrunk – Kaffee mit Milch", in the
/// language of the moment.
QString documentTitle();

/// What one command makes all its documents from: the slider positions' parameters and readouts,
/// computed once, the decimal separator of the boxes at the moment of the command, the
/// measurements shown on the chart, if any, and the words of the tables, the caption and the
/// legend and settings line under the chart.
struct ChartSnapshot {
    model::ChartValues values;
    std::string decimalSeparator;
    std::shared_ptr<const diagram::MeasuredOverlay> measured;
    /// German unless the commands were given the words of the language of the moment; they
    /// outlive the command.
    const model::Wording* words = &model::GermanWording;
    /// How the chart's curves and the legend's strokes are drawn: as in the window unless the
    /// commands were asked for patterned curves (documentStyle()).
    diagram::ChartStyle style;
};

/// The style of pictures that stay readable without colour (a black-and-white copy): the
/// window's colours and pens with each curve in its line pattern, the black coffee solid, the
/// mixed-first curve dashed and the cooled-first curve dotted.
diagram::ChartStyle documentStyle();

/// The snapshot of these positions with this decimal separator.
ChartSnapshot snapshotOf(const model::SliderPositions& positions, std::string decimalSeparator);

/// The chart of the snapshot with its legend and settings line below it (DocumentWidth ×
/// DocumentHeight chart units) as a picture at ImageScale, with the resolution that makes it
/// ImageWidthMetres wide on paper. Every document draws the curves and the legend's strokes in
/// the snapshot's style.
QImage chartImage(const ChartSnapshot& snapshot);

/// Clipboard content of "Diagramm kopieren": chartImage() and the caption naming the six
/// parameters and the three readouts. The caller owns the result.
QMimeData* chartMimeData(const ChartSnapshot& snapshot);

/// Clipboard text of "Werte kopieren": the tab-separated table.
QString valuesText(const ChartSnapshot& snapshot);

/// chartImage() as a PNG file.
QByteArray pngDocument(const ChartSnapshot& snapshot);

/// The chart with legend and settings as a one-page PDF of DocumentWidth × DocumentHeight
/// points: vector paths and text, no raster picture.
QByteArray pdfDocument(const ChartSnapshot& snapshot);

/// The same as SVG with a view box of DocumentWidth × DocumentHeight units: vector paths and
/// text, no raster picture.
QByteArray svgDocument(const ChartSnapshot& snapshot);

/// The table as a CSV file in the given spelling: UTF-8 with a byte-order mark, records ending
/// in CR LF.
QByteArray csvDocument(const ChartSnapshot& snapshot, const model::CsvSpelling& spelling);

/// Sets up a printer for the chart page: A4 portrait, 15 mm margins, the document name.
void setUpPrinter(QPrinter& printer);

/// Prints one page on printer with its current page layout: the title, the chart with its legend
/// and settings line across the width of the printable area as vector graphics, and a table of
/// the six parameters, the reading time and the three readouts with their units. Returns false
/// when the printer could not be started (for example an output file that cannot be written).
bool printChart(QPrinter& printer, const ChartSnapshot& snapshot);

} // namespace ui::chartcommands
