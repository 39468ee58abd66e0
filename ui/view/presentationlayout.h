// Presentation mode's layout: the window's controls laid out anew for a screen, the chart across
// (nearly) its width and the numbers large enough to be read from the back of a classroom. A pure
// function of the screen's size.
#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ui::view::presentation {

/// The pixel size of the form's texts at 100 %, from which presentation mode's sizes grow.
inline constexpr double FormFontSize = 13.0;

/// The object name of the button that leaves presentation mode.
inline constexpr char ExitButtonName[] = "presentationExit";

struct Layout {
    /// Every control's geometry, by object name, relative to its parent (the window or a panel),
    /// as the form nests them; the exit button in Panel4.
    QHash<QString, QRect> geometry;
    /// Font pixel sizes: the labels and buttons, the parameter values (Edit1 … Edit6), the
    /// readouts (Edit8 … Edit10) and the reading time (Edit7).
    int labelFont = 13;
    int parameterFont = 13;
    int readoutFont = 13;
    int readingFont = 13;
    /// The chart's scale, its width over 840.
    double chartScale = 1.0;
    /// The captions this layout breaks into two lines (on narrow screens), besides those the
    /// form wraps already.
    QStringList wrappedCaptions;
};

/// The layout for a window of size screen: the chart (Image1, PaintBox1) on top keeping its
/// 840 : 440 aspect, the info panel (Panel2) over it, and below it the parameters (Panel1), the
/// readouts (Panel3) and the buttons (Panel4), the whole centred on the screen. Of three
/// arrangements the one that gives the widest chart, of two as wide the one with the longer
/// sliders: six parameter rows beside the readouts, the buttons beside the chart where the
/// screen is wide enough, else at the band's right end (4 : 3); a lower band of three rows, the
/// parameters in two columns with their captions above slider and box (16 : 10, 16 : 9, 3 : 2
/// and wider); the six rows across a portrait screen's width with the readouts and buttons under
/// them. Sizes follow the screen's rows, or its width where that is the narrower measure (a
/// portrait screen): for the back row of a classroom the readouts' digits stand 4.4 % of the
/// rows high, the parameter values' 2.5 % and the captions' capitals 1.8 %, where that leaves
/// the chart 90 % of a 4 : 3 or 16 : 10 screen's width and 75 % of a 16 : 9 one; elsewhere the
/// numbers, then the captions, as large as does, down to readouts of 3.2 % and parameter values
/// of 2.1 %.
Layout layoutFor(QSize screen);

/// The window's style sheet for layout: every font of layoutSheet at the labels' size, and the
/// parameter values and the readouts at theirs.
QString styleSheet(const QString& layoutSheet, const Layout& layout);

} // namespace ui::view::presentation
