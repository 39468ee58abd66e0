// The seven sliders of the window: which control sets which model quantity, the box that shows
// it, the label that names it, the handler of its changes and the unit a screen reader speaks.
#pragma once

#include "model/cooling.h"

#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;
class TForm1;
namespace Ui {
class TForm1;
}

namespace ui {

/// A German text of the program's catalogue with its disambiguation, which tells apart equal
/// German texts that English words differently ("Grad Celsius": "degree Celsius" for the value 1,
/// "degrees Celsius" for others).
struct CatalogueText {
    const char* source;
    const char* disambiguation;
};

/// The catalogue's context of the spoken units.
inline constexpr char UnitContext[] = "ui::Sliders";

struct SliderRow {
    const model::QuantityScale* scale;
    QScrollBar* Ui::TForm1::*slider;
    QLineEdit* Ui::TForm1::*box;
    QLabel* Ui::TForm1::*label;
    void (TForm1::*handler)();
    CatalogueText unit;         ///< spoken unit, for values other than 1
    CatalogueText unitSingular; ///< spoken unit for the value 1
};

/// One row per slider, in the order of the fields of model::SliderPositions.
extern const std::array<SliderRow, 7> Sliders;

/// The unit a screen reader speaks after the value of row's slider, in the installed language:
/// that for the value 1 when singular.
QString spokenUnit(const SliderRow& row, bool singular);

/// The order in which "Reset - Startwerte" moves the sliders back to their start positions.
extern const std::array<const SliderRow*, 7> ResetOrder;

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
