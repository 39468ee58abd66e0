// Printing and SVG linked into the binary: for the tests and the benchmark.
#include "ui/chartcommands/printsvg.h"

namespace ui::chartcommands {

const PrintSvgFunctions* printSvg(QString* /*failure*/) {
    return &linkedPrintSvg();
}

} // namespace ui::chartcommands
