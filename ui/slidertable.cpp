/*
 * Ties each model quantity to the form's slider, box and label through pointers to members, so one
 * constant table serves any instance of the form. The table is built and checked during
 * compilation, and the reset order is derived from it as pointers to its rows. The functions walk
 * these tables: one sets up the sliders, others read or move them, look up a slider's row or
 * translate its unit. None of them keeps state; the positions live in the sliders.
 */
#include "ui/slidertable.h"

#include "ui_Unit1.h"

#include <QCoreApplication>

#include <string_view>

namespace ui {

namespace {

/// Row i of model::Quantities, which must name the form's controls slider, box and label; a
/// row that names others stops the build.
constexpr const model::QuantityScale* quantity(std::size_t i, std::string_view slider,
                                               std::string_view box, std::string_view label) {
    const model::QuantityScale& q = model::Quantities[i];
    // The table is constexpr, so reaching the throw while it is built is a compile error, not a
    // runtime exception.
    if (q.controls.slider != slider || q.controls.box != box || q.controls.label != label)
        throw "the quantity names other controls";
    return &q;
}

} // namespace

// Quantity i and the form's members of those names.
#define ROW(i, slider, box, label)                                                                 \
    {                                                                                              \
        quantity(i, #slider, #box, #label), &Ui::TForm1::slider, &Ui::TForm1::box,                 \
            &Ui::TForm1::label                                                                     \
    }

// The header's extern declaration gives this constexpr array external linkage; without it the
// array would be private to this source file.
constexpr std::array<SliderRow, model::Quantities.size()> Sliders{{
    ROW(0, kaffeeschwarz, Edit1, Label1),
    ROW(1, Milchtemp, Edit2, Label6),
    ROW(2, Raumtemp, Edit3, Label4),
    ROW(3, Zeitpkt, Edit4, Label2),
    ROW(4, milchanteil, Edit5, Label5),
    ROW(5, koeff, Edit6, Label3),
    ROW(6, ScrollBar1, Edit7, Label7),
}};

#undef ROW

namespace {

// Catches what the name check cannot: if rows 1 and 2 were swapped, each would still match its own
// quantity's names, but Sliders[1] would point to Quantities[2].
constexpr bool rowsFollowTheQuantities() {
    for (std::size_t i = 0; i < Sliders.size(); ++i) {
        if (Sliders[i].scale != &model::Quantities[i])
            return false;
    }
    return true;
}
static_assert(rowsFollowTheQuantities(), "one slider for each quantity, in their order");

} // namespace

constexpr std::array<const SliderRow*, model::Quantities.size()> ResetOrder = [] {
    std::array<const SliderRow*, model::Quantities.size()> order{};
    // model::ResetOrder holds quantity indices, which pick the right rows only because row i
    // belongs to quantity i.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = &Sliders[model::ResetOrder[i]];
    return order;
}();

QString spokenUnit(const SliderRow& row, bool singular) {
    const model::CatalogueText& unit =
        singular ? row.scale->spokenUnitSingular : row.scale->spokenUnit;
    // Looked up on each call, so a language installed later takes effect; without a translation Qt
    // returns the source text.
    return QCoreApplication::translate(UnitContext, unit.source, unit.disambiguation);
}

const SliderRow* rowOf(const Ui::TForm1& form, const QScrollBar* slider) {
    for (const SliderRow& row : Sliders) {
        if (form.*row.slider == slider)
            return &row;
    }
    return nullptr;
}

void applyScales(Ui::TForm1& form) {
    for (const SliderRow& row : Sliders) {
        QScrollBar* slider = form.*row.slider;
        // The range comes before the value, since setValue clamps to the range in force.
        slider->setRange(row.scale->min, row.scale->max);
        slider->setSingleStep(row.scale->singleStep);
        slider->setPageStep(row.scale->largeChange);
        slider->setValue(row.scale->start);
    }
}

model::SliderPositions readPositions(const Ui::TForm1& form) {
    model::SliderPositions positions;
    for (const SliderRow& row : Sliders)
        positions.*row.scale->position = (form.*row.slider)->value();
    return positions;
}

void setPositions(Ui::TForm1& form, const model::SliderPositions& positions) {
    // Qt clamps a position outside the range to its nearer end and emits valueChanged only on a
    // change.
    for (const SliderRow* row : ResetOrder)
        (form.*row->slider)->setValue(positions.*row->scale->position);
}

} // namespace ui
