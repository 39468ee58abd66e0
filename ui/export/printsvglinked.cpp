// Printing and SVG linked into the binary: for the tests and the benchmark.
#include "ui/export/printsvg.h"

namespace ui::chartexport {

const PrintSvgFunctions* printSvg(QString* /*failure*/) {
    return &linkedPrintSvg();
}

} // namespace ui::chartexport
