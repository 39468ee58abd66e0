// Printing and SVG: the chart commands that need Qt's print support and SVG libraries.
//
// The program keeps them in a module of their own, printsvg.so, which it loads the first time
// the user prints or saves an SVG file; starting the program and drawing its first chart then
// load neither library. The tests and the benchmark link the same functions in directly
// (brauntrunk_chartcommands), the program gets them through the module
// (brauntrunk_chartcommands_loading).
#pragma once

#include "model/cooling.h"
#include "ui/chartcommands/chartdocuments.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace ui::chartcommands {

/// Returns the current slider positions.
using PositionsSource = std::function<model::SliderPositions()>;
/// Returns the snapshot of the current positions and measurements.
using SnapshotSource = std::function<ChartSnapshot()>;
/// Lets the user set up the printer; false when cancelled.
using PrintDialog = std::function<bool(QPrinter&)>;

/// The entry points of the printing and SVG code, as the module hands them out.
struct PrintSvgFunctions {
    /// The program version these functions were built for: a module from another build is not
    /// used.
    const char* version;
    /// svgDocument() of chartdocuments.h.
    QByteArray (*svgDocument)(const ChartSnapshot& snapshot);
    /// The print command: sets up a printer for the chart page, lets dialog (or, when it is
    /// empty, a QPrintDialog over parent) set it up, takes the snapshot once the dialog is
    /// accepted and prints. Returns the failure to show the user, empty when the page was
    /// printed or the dialog cancelled.
    QString (*print)(QWidget* parent, const PrintDialog& dialog, const SnapshotSource& snapshot);
};

/// The functions compiled into this binary; only the module and brauntrunk_chartcommands have them.
const PrintSvgFunctions& linkedPrintSvg();

/// The printing and SVG functions for the chart commands: the linked ones, or those of the
/// module, which is loaded at the first call. Null when the module cannot be loaded; failure
/// then says why, in the language of the moment.
const PrintSvgFunctions* printSvg(QString* failure);

/// Loads the module file and returns its functions; null, with the reason in failure, when the
/// file is missing, cannot be loaded, lacks the entry point or belongs to another version.
const PrintSvgFunctions* loadPrintSvgModule(const QString& file, QString* failure);

/// The places the program looks for its module, first to last: where an installation puts it,
/// relative to the program's folder (programDir/../lib/…/brauntrunk/printsvg.so), and beside
/// the program in its build folder (programDir/modules/printsvg.so).
QStringList printSvgModuleCandidates(const QString& programDir);

} // namespace ui::chartcommands

/// The module's entry point.
extern "C" const ui::chartcommands::PrintSvgFunctions* brauntrunk_printsvg_functions();
