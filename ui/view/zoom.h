// Zooming the window's content: the zoom steps, the scaled layout and fonts, and the scale that
// fits the content into a full screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace ui::view::zoom {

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

/// The content's size at a zoom step: ContentSize with its edges rounded as scaled() rounds them.
QSize contentSizeAt(int percent);

/// The zoom a request for percent gets when room is the space the content may take (the
/// screen's available area less the window's frame): percent itself up to 100 %, above that
/// the largest step up to percent whose content fits into room, and never less than 100 %. A
/// zoom below 100 % always applies, so the content can always be made smaller.
int fittingStep(int percent, const QSize& room);

/// The zoom a window starts at when percent was remembered and room is the space the content
/// may take: fittingStep(percent, room), and where even that does not fit (a 800 × 600 screen),
/// the largest smaller step that does, or the smallest step where none does. An empty room (no
/// screen known) leaves fittingStep's answer.
int startingStep(int percent, const QSize& room);

/// The largest scale at which content fits into available.
qreal fitScale(const QSize& available, const QSize& content = ContentSize);

/// The style sheet with every font size ("13px") scaled. Sizes are rounded down, so a text
/// never needs more room than its scaled control offers.
QString scaledStyleSheet(const QString& sheet, qreal scale);

} // namespace ui::view::zoom
