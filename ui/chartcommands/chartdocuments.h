// What the chart commands hand out: the chart as a picture, as PDF and SVG vector graphics and
// as a printed page, and the table of values as text and CSV.
//
// Every function works from slider positions alone, through the model and the diagram's pure
// drawing functions: none of them looks at a window, its raster or its redraw.
//
// svgDocument, setUpPrinter and printChart need Qt's SVG and print support libraries; they are
// in printsvg.cpp, which the program reaches through its module (see printsvg.h).
#pragma once

#include "model/cooling.h"
#include "ui/programname.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

class QMimeData;
class QPrinter;

namespace ui::chartcommands {

/// The chart is handed out at twice its 100 % size, so that it prints sharply.
inline constexpr qreal ImageScale = 2;
/// Title of the printed page and of the documents.
inline const QString DocumentTitle = ProgramName + QStringLiteral(" \u2013 Kaffee mit Milch");

/// The chart of these positions, background, reading line and curves, 1680 × 880 pixels.
QImage chartImage(const model::SliderPositions& positions);

/// Clipboard content of "Diagramm kopieren": the 1680 × 880 chart and the caption naming the six
/// parameters and the three readouts. The caller owns the result.
QMimeData* chartMimeData(const model::SliderPositions& positions,
                         const std::string& decimalSeparator);

/// Clipboard text of "Werte kopieren": the tab-separated table.
QString valuesText(const model::SliderPositions& positions, const std::string& decimalSeparator);

/// The chart as a PNG file (1680 × 880).
QByteArray pngDocument(const model::SliderPositions& positions);

/// The chart as a one-page PDF of 840 × 440 points: vector paths and text, no raster picture.
QByteArray pdfDocument(const model::SliderPositions& positions);

/// The chart as SVG with a view box of 840 × 440 units: vector paths and text, no raster picture.
QByteArray svgDocument(const model::SliderPositions& positions);

/// The table as a CSV file: UTF-8 with a byte-order mark, ';' between fields when the decimal
/// separator is a comma and ',' otherwise, records ending in CR LF.
QByteArray csvDocument(const model::SliderPositions& positions,
                       const std::string& decimalSeparator);

/// Sets up a printer for the chart page: A4 portrait, 15 mm margins, the document name.
void setUpPrinter(QPrinter& printer);

/// Prints one page on printer with its current page layout: the title, the chart across the
/// width of the printable area as vector graphics, and a table of the six parameters, the
/// reading time and the three readouts with their units. Returns false when the printer could
/// not be started (for example an output file that cannot be written).
bool printChart(QPrinter& printer, const model::SliderPositions& positions,
                const std::string& decimalSeparator);

} // namespace ui::chartcommands
