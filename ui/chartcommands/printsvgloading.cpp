// Printing and SVG for the program: loaded from the module printsvg.so at their first use.
#include "ui/chartcommands/printsvg.h"

#include "ui/programname.h"
#include "ui/quoted.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ui::chartcommands {

QStringList printSvgModuleCandidates(const QString& programDir) {
    return {QDir::cleanPath(programDir + QStringLiteral("/" BRAUNTRUNK_PRINTSVG_INSTALLED)),
            QDir::cleanPath(programDir + QStringLiteral("/modules/printsvg.so"))};
}

const PrintSvgFunctions* loadPrintSvgModule(const QString& file, QString* failure) {
    const auto fail = [&](const QString& reason) -> const PrintSvgFunctions* {
        if (failure) {
            *failure = QCoreApplication::translate("ui::chartcommands",
                                                   "Das Modul für Drucken und SVG %1 %2",
                                                   "%1 the file, %2 what is wrong with it")
                           .arg(quotedPath(file), reason);
        }
        return nullptr;
    };
    if (!QFileInfo(file).isFile())
        return fail(QCoreApplication::translate("ui::chartcommands", "fehlt.", "the module file"));
    // The library stays loaded when the QLibrary object goes: the functions live on.
    QLibrary library(file);
    if (!library.load())
        return fail(QCoreApplication::translate("ui::chartcommands", "lässt sich nicht laden (%1).",
                                                "the module file")
                        .arg(library.errorString()));
    using Entry = const PrintSvgFunctions* (*)();
    const auto entry = reinterpret_cast<Entry>(library.resolve("brauntrunk_printsvg_functions"));
    const PrintSvgFunctions* functions = entry ? entry() : nullptr;
    if (!functions || !functions->version || !functions->svgDocument || !functions->print) {
        library.unload();
        return fail(QCoreApplication::translate("ui::chartcommands", "ist kein Modul von %1.",
                                                "the module file")
                        .arg(ProgramName));
    }
    if (qstrcmp(functions->version, BRAUNTRUNK_VERSION) != 0) {
        const QString version = QString::fromUtf8(functions->version);
        library.unload();
        return fail(QCoreApplication::translate(
                        "ui::chartcommands", "gehört zur Version %1, das Programm ist Version %2.",
                        "the module file")
                        .arg(version, QStringLiteral(BRAUNTRUNK_VERSION)));
    }
    return functions;
}

const PrintSvgFunctions* printSvg(QString* failure) {
    static const PrintSvgFunctions* loaded = nullptr;
    if (loaded)
        return loaded;
    // The first module there is used: an installed one, or the one in the build folder. A
    // failed attempt is made again at the next command, so that a module installed in the
    // meantime is found.
    const QStringList candidates = printSvgModuleCandidates(QCoreApplication::applicationDirPath());
    for (const QString& file : candidates) {
        if (QFileInfo(file).isFile()) {
            loaded = loadPrintSvgModule(file, failure);
            return loaded;
        }
    }
    // None there: the reason names the place an installation puts it.
    return loadPrintSvgModule(candidates.constFirst(), failure);
}

} // namespace ui::chartcommands
