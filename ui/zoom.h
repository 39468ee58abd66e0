// Zooming the window's content: the zoom steps, the scaled layout and fonts, and the scale that
// fits the content into a full screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace zoom {

/// The zoom steps, in percent.
inline constexpr std::array<int, 10> Steps{75, 90, 100, 110, 125, 150, 175, 200, 250, 300};

/// The window's content at 100 %: the panels and the chart with a margin of 8 pixels all round.
inline constexpr QSize ContentSize{1017, 721};

bool isStep(int percent);
/// The next larger and the next smaller step; the largest and the smallest stay where they are.
int stepIn(int percent);
int stepOut(int percent);

/// A layout rectangle at scale: every edge rounded to the nearest pixel.
QRect scaled(const QRect& layout, qreal scale);

/// The largest scale at which content fits into available.
qreal fitScale(const QSize& available, const QSize& content = ContentSize);

/// The style sheet with every font size ("13px") scaled. Sizes are rounded down, so a text
/// never needs more room than its scaled control offers.
QString scaledStyleSheet(const QString& sheet, qreal scale);

} // namespace zoom
