// The entry point of the module printsvg.so, which the program loads the first time the user
// prints or saves an SVG file.
#include "ui/chartcommands/printsvg.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const ui::chartcommands::PrintSvgFunctions*
brauntrunk_printsvg_functions() {
    return &ui::chartcommands::linkedPrintSvg();
}
