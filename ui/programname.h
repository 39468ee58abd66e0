// The program's name, as the window title, the settings' folder, the documents' creator and the
// start of every default file name.
#pragma once

#include <QString>

inline const QString ProgramName = QStringLiteral("Brauntrunk");
