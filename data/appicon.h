// The program icon for windows: a coffee cup with steam, a drop of milk and two cooling curves,
// embedded as PNG renderings of icons/org.brauntrunk.Brauntrunk.svg.
#pragma once

#include <QIcon>

#include <array>

/// Pixel sizes of the square PNG renderings embedded under ":/icons/<size>x<size>/".
inline constexpr std::array<int, 7> BrauntrunkIconSizes = {16, 24, 32, 48, 64, 128, 256};

/// Resource path of the embedded rendering of `size` × `size` pixels, for example
/// ":/icons/16x16/org.brauntrunk.Brauntrunk.png" (only the sizes in BrauntrunkIconSizes exist).
QString brauntrunkIconResource(int size);

/// The program icon with every embedded size, for QWidget::setWindowIcon() or
/// QGuiApplication::setWindowIcon(). Each rendering is decoded the first time its size is asked
/// for, so setting the icon costs nothing at start-up. Needs a QGuiApplication only when a
/// pixmap is drawn.
QIcon brauntrunkIcon();
