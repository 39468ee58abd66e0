// The sliders of the window, one for each model quantity: which control of the form sets it, the
// box that shows it and the label that names it. The quantity's range, words
// and spoken unit are those of its row in model::Quantities.
#pragma once

#include "model/cooling.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
namespace Ui {
class TForm1;
}

namespace ui {

/// The catalogue's context of the spoken units.
inline constexpr const char* UnitContext = model::SpokenUnitContext;

/// A model quantity (its row of model::Quantities, which holds its range, its words and its
/// controls' names) with the form's controls for it.
struct SliderRow {
    const model::QuantityScale* scale;
    QScrollBar* Ui::TForm1::*slider;
    QLineEdit* Ui::TForm1::*box;
    QLabel* Ui::TForm1::*label;
};

/// One row per slider, in the order of model::Quantities (the fields of model::SliderPositions).
extern const std::array<SliderRow, model::Quantities.size()> Sliders;

/// The unit a screen reader speaks after the value of row's slider, in the installed language:
/// that for the value 1 when singular.
QString spokenUnit(const SliderRow& row, bool singular);

/// The order in which "Reset - Startwerte" moves the sliders back to their start positions: that
/// of the quantities' reset ranks.
extern const std::array<const SliderRow*, model::Quantities.size()> ResetOrder;

/// The row of a slider, or nullptr for any other scroll bar.
const SliderRow* rowOf(const Ui::TForm1& form, const QScrollBar* slider);

/// Gives every slider its range, steps and start position from its model quantity. Called before
/// the handlers are connected, so it fires none.
void applyScales(Ui::TForm1& form);

/// The positions the sliders stand at.
model::SliderPositions readPositions(const Ui::TForm1& form);

/// Moves every slider to its position in positions, in the order of the reset; each slider that
/// really moves fires its own handler.
void setPositions(Ui::TForm1& form, const model::SliderPositions& positions);

} // namespace ui
