// The program's name, as the window title, the settings' folder, the documents' creator and the
// start of every default file name.
#pragma once

#include "model/programname.h"

#include <QString>

namespace ui {

inline const QString ProgramName = QString::fromLatin1(model::ProgramName);

} // namespace ui
