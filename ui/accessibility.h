// What a screen reader hears: names for the sliders and boxes, slider values with their
// units, and a spoken summary of the chart.
#pragma once

#include <QString>

class QScrollBar;
namespace Ui {
class TForm1;
}

namespace ui::accessibility {

/// "5 Minuten", "1 Minute", "22 Grad Celsius", "33,33 Prozent", "0,0939 pro Minute": the value
/// a slider sets, in the box's number format, with its unit.
QString sliderValueText(const QScrollBar* slider, const QString& decimalSeparator);

/// Summary of the chart from the box texts, in the installed language: the three readouts at the
/// reading time and the mixing time of the cool-first curve.
QString chartDescription(const QString& readTime, const QString& mixTime, const QString& black,
                         const QString& mixFirst, const QString& coolFirst);

/// Makes the window's sliders speak as sliders whose values carry their units. Must run before
/// the sliders are created: Qt keeps the first accessible interface made for a widget.
void installSliderInterfaces();

/// Names every slider and box of the window's form after its label, names the chart and the info
/// picture, and makes the sliders report their values with units. Run again after a change of
/// language, once the labels have their new texts.
void setUpAccessibility(Ui::TForm1& form);

/// Renews the chart's description from the boxes; run after every redraw.
void describeChart(Ui::TForm1& form);

} // namespace ui::accessibility
