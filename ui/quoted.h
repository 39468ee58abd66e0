// A name in the quotation marks of the language of the moment, for the messages of every part of
// the window: one text for the catalogue, so that German and English quote alike everywhere.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace ui {

/// A file, folder or series name in the quotation marks of the language of the moment: „name“ in
/// German, “name” in English. A path is given in the system's own separators by the caller.
inline QString quoted(const QString& name) {
    return QCoreApplication::translate("ui::quoted", "„%1“",
                                       "a file, folder or series name in quotation marks")
        .arg(name);
}

/// A path in quotation marks, in the system's own separators.
inline QString quotedPath(const QString& path) {
    return quoted(QDir::toNativeSeparators(path));
}

} // namespace ui
