// Modules that the program must refuse: one of another version, one without the entry point.
#include "ui/chartcommands/printsvg.h"

#include <QtGlobal>

#ifdef FAKE_PRINTSVG_OTHER_VERSION
namespace {
QByteArray anySvg(const ui::chartcommands::ChartSnapshot&) {
    return QByteArrayLiteral("<svg/>");
}
QString printNothing(QWidget*, const ui::chartcommands::PrintDialog&,
                     const ui::chartcommands::SnapshotSource&) {
    return {};
}
} // namespace

extern "C" Q_DECL_EXPORT const ui::chartcommands::PrintSvgFunctions*
brauntrunk_printsvg_functions() {
    static const ui::chartcommands::PrintSvgFunctions functions{"0.9.0", &anySvg, &printNothing};
    return &functions;
}
#else
extern "C" Q_DECL_EXPORT int brauntrunk_something_else() {
    return 1;
}
#endif
