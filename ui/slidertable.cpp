#include "ui/slidertable.h"

#include "ui/Unit1.h"

#include <QCoreApplication>

namespace ui {

const std::array<SliderRow, 7> Sliders{{
    {&model::CoffeeTempScale, &Ui::TForm1::kaffeeschwarz, &Ui::TForm1::Edit1, &Ui::TForm1::Label1,
     &TForm1::kaffeeschwarzChange,
     QT_TRANSLATE_NOOP3("ui::Sliders", "Grad Celsius", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "Grad Celsius", "the value 1")},
    {&model::MilkTempScale, &Ui::TForm1::Milchtemp, &Ui::TForm1::Edit2, &Ui::TForm1::Label6,
     &TForm1::MilchtempChange, QT_TRANSLATE_NOOP3("ui::Sliders", "Grad Celsius", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "Grad Celsius", "the value 1")},
    {&model::RoomTempScale, &Ui::TForm1::Raumtemp, &Ui::TForm1::Edit3, &Ui::TForm1::Label4,
     &TForm1::RaumtempChange, QT_TRANSLATE_NOOP3("ui::Sliders", "Grad Celsius", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "Grad Celsius", "the value 1")},
    {&model::MixTimeScale, &Ui::TForm1::Zeitpkt, &Ui::TForm1::Edit4, &Ui::TForm1::Label2,
     &TForm1::ZeitpktChange, QT_TRANSLATE_NOOP3("ui::Sliders", "Minuten", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "Minute", "the value 1")},
    {&model::MilkFractionScale, &Ui::TForm1::milchanteil, &Ui::TForm1::Edit5, &Ui::TForm1::Label5,
     &TForm1::milchanteilChange, QT_TRANSLATE_NOOP3("ui::Sliders", "Prozent", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "Prozent", "the value 1")},
    {&model::CoolingCoeffScale, &Ui::TForm1::koeff, &Ui::TForm1::Edit6, &Ui::TForm1::Label3,
     &TForm1::koeffChange, QT_TRANSLATE_NOOP3("ui::Sliders", "pro Minute", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "pro Minute", "the value 1")},
    {&model::ReadTimeScale, &Ui::TForm1::ScrollBar1, &Ui::TForm1::Edit7, &Ui::TForm1::Label7,
     &TForm1::ScrollBar1Change, QT_TRANSLATE_NOOP3("ui::Sliders", "Minuten", "other values"),
     QT_TRANSLATE_NOOP3("ui::Sliders", "Minute", "the value 1")},
}};

// Room, coffee, milk, coefficient, milk share, mixing time, reading time.
const std::array<const SliderRow*, 7> ResetOrder{&Sliders[2], &Sliders[0], &Sliders[1], &Sliders[5],
                                                 &Sliders[4], &Sliders[3], &Sliders[6]};

QString spokenUnit(const SliderRow& row, bool singular) {
    const CatalogueText& unit = singular ? row.unitSingular : row.unit;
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
    for (const SliderRow* row : ResetOrder)
        (form.*row->slider)->setValue(positions.*row->scale->position);
}

} // namespace ui
