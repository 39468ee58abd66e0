// The decimal separator of every number the program shows or hands out: the system locale's,
// read at each call, so that a change of the locale reaches the next redraw or command.
#pragma once

#include <QLocale>
#include <QString>

#include <string>

inline QString decimalSeparator() {
    return QLocale::system().decimalPoint();
}

inline std::string decimalSeparatorText() {
    return decimalSeparator().toStdString();
}
