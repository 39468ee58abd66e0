// Shared helpers for the window tests: a shown and activated window, the slider positions it
// holds, and what a fresh redraw of given positions must show.
#pragma once

#include "diagram/background.h"
#include "diagram/plotter.h"
#include "model/numbertext.h"
#include "ui/Unit1.h"
#include "ui/slidertable.h"

#include <QLocale>
#include <QStringList>
#include <QTest>

#include <memory>

inline std::unique_ptr<TForm1> makeActivatedForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the window did not become active");
    return form;
}

inline model::SliderPositions positionsOf(const TForm1& form) {
    return ui::readPositions(form);
}

inline void setPositions(TForm1& form, const model::SliderPositions& p) {
    ui::setPositions(form, p);
}

/// The chart a fresh redraw of these positions composes.
inline QImage expectedChart(const model::SliderPositions& positions) {
    QImage raster = diagram::chartBackground();
    diagram::PlotState state;
    diagram::plotDiagram(raster, model::parametersFromPositions(positions), state);
    return raster;
}

/// The texts of Edit1 … Edit10 for these positions, with the system's decimal separator.
inline QStringList expectedTexts(const model::SliderPositions& positions) {
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    const model::CoolingParameters p = model::parametersFromPositions(positions);
    QStringList texts;
    for (const std::string& t : model::parameterTexts(p, separator))
        texts << QString::fromStdString(t);
    const model::ReadoutResult r = model::computeReadouts(p);
    for (const std::string& t : model::readoutTexts(p.ReadTime, r.readouts, separator))
        texts << QString::fromStdString(t);
    return texts;
}

inline QStringList boxTexts(const TForm1& form) {
    return {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text(),
            form.Edit5->text(), form.Edit6->text(), form.Edit7->text(), form.Edit8->text(),
            form.Edit9->text(), form.Edit10->text()};
}

inline QList<QScrollBar*> slidersOf(const TForm1& form) {
    QList<QScrollBar*> sliders;
    for (const ui::SliderRow& row : ui::Sliders)
        sliders << form.*row.slider;
    return sliders;
}
