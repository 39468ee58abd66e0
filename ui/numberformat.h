// The decimal separator of every number the program shows or hands out: in English the decimal
// point, in German the system locale's, read at each call, so that a change of the locale or of
// the language reaches the next redraw or command.
#pragma once

#include "ui/language/language.h"

#include <QLocale>
#include <QString>

#include <string>

namespace ui {

inline QString decimalSeparator() {
    if (language::current() == language::Language::English)
        return QStringLiteral(".");
    return QLocale::system().decimalPoint();
}

inline std::string decimalSeparatorText() {
    return decimalSeparator().toStdString();
}

} // namespace ui
