// The one typeface of the chart, its documents, the info picture and the window's boxes.
#pragma once

#include <QString>

namespace diagram {

/// The family every text the program draws or lays out is set in.
inline const QString FontFamily = QStringLiteral("Liberation Sans");

} // namespace diagram
