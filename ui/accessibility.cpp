/*
 * Gives Qt's accessibility layer spoken names, roles and values for the widgets of one form, and
 * leaves the widgets of other windows alone. A factory registered with Qt wraps scroll bars,
 * panels and the chart in custom interfaces when they are asked for. Slider values go through the
 * row found in the slider table, so numbers and spoken text share one scale. Names and the chart
 * description are plain strings copied from labels and boxes, which is why they have to be set
 * again when those texts change.
 */
#include "ui/accessibility.h"

#include "model/numbertext.h"
#include "ui/infopicture/infopicture.h"
#include "ui/numberformat.h"
#include "ui/slidertable.h"
#include "ui_Unit1.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCoreApplication>

#include <algorithm>

namespace ui::accessibility {

namespace {

/// The form of the window widget lies in, if that window is built from the program's form.
const Ui::TForm1* formOf(const QWidget* widget) {
    // A cross-cast: the form is a separate base of the window class, not of QWidget, so only a
    // run-time check can find it. It yields null for any other window.
    return dynamic_cast<const Ui::TForm1*>(widget->window());
}

/// The row of a slider of the window, looked up when asked: the interface may be made while the
/// window is still being built.
const ui::SliderRow* rowOf(const QScrollBar* slider) {
    const Ui::TForm1* form = formOf(slider);
    return form ? ui::rowOf(*form, slider) : nullptr;
}

// The singular is chosen by the text, not by a number: "1" gives "1 Minute", while "0,5" and "10"
// take the plural.
QString minutes(const QString& amount) {
    return (amount == QLatin1String("1")
                ? QCoreApplication::translate("ui::accessibility", "%1 Minute")
                : QCoreApplication::translate("ui::accessibility", "%1 Minuten"))
        .arg(amount);
}

/// A scroll bar that speaks as a slider: its value is the quantity it sets, in the unit and with
/// the sign its box shows; setting a value moves it to the nearest position.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    // The explicit role replaces the scroll bar role Qt would otherwise report.
    explicit SliderAccessible(QScrollBar* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    // The value interface is a second base at its own address, so the cast must happen before the
    // pointer turns into void*; returning plain this would hand Qt the wrong object part.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return sliderValueText(slider(), decimalSeparator());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return boxValue(slider()->value()); }
    // Takes a quantity on the box's scale, not a slider position. A value that does not convert to
    // a number leaves the slider where it is, and QScrollBar keeps the result within its range.
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            return;
        const ui::SliderRow* row = rowOf(slider());
        slider()->setValue(row ? row->scale->positionOf(v) : qRound(v));
    }
    QVariant minimumValue() const override {
        // The ends are compared after conversion because a scale with a negative factor turns them
        // round: ends that convert to 0 and -5 give -5 here and 0 as the maximum.
        return std::min(boxValue(slider()->minimum()), boxValue(slider()->maximum()));
    }
    QVariant maximumValue() const override {
        return std::max(boxValue(slider()->minimum()), boxValue(slider()->maximum()));
    }
    QVariant minimumStepSize() const override {
        const ui::SliderRow* row = rowOf(slider());
        // Widened before dividing, so the fraction survives whatever the types of the two fields.
        // A factor of 1 and a divisor of 10 give 0.1 per position, and a single step of 1 is then
        // reported as 0.1.
        const double step =
            row ? static_cast<double>(static_cast<long double>(row->scale->boxFactor) /
                                      row->scale->divisor)
                : 1.0;
        return step * slider()->singleStep();
    }

private:
    QScrollBar* slider() const { return static_cast<QScrollBar*>(widget()); }

    double boxValue(int position) const {
        const ui::SliderRow* row = rowOf(slider());
        return row ? static_cast<double>(row->scale->boxValue(position)) : position;
    }
};

/// A widget with a fixed role: the grouping panels and the chart.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* widget, QAccessible::Role role, bool hidden = false)
        : QAccessibleWidget(widget, role)
        , m_hidden(hidden) {}

    // Only ever adds the invisible flag; a widget that is really hidden stays reported as such.
    QAccessible::State state() const override {
        QAccessible::State st = QAccessibleWidget::state();
        if (m_hidden)
            st.invisible = true;
        return st;
    }

private:
    bool m_hidden;
};

// Qt calls this with the object's class name and then with those of its base classes, until an
// interface comes back. Qt takes over the returned object.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !formOf(widget))
        return nullptr;
    if (className == QLatin1String("QScrollBar"))
        return new SliderAccessible(static_cast<QScrollBar*>(widget));
    if (className == QLatin1String("ui::chart::ChartView"))
        return new RoleAccessible(widget, QAccessible::Chart);
    // Panels are told apart from other frames by their object name, so renaming one in the form
    // loses its grouping role.
    const QString name = widget->objectName();
    if (className == QLatin1String("QFrame") && name.startsWith(QLatin1String("Panel")))
        return new RoleAccessible(widget, QAccessible::Grouping);
    // The empty chart behind the curves is part of the chart, not a picture of its own.
    if (name == QLatin1String("Image1"))
        return new RoleAccessible(widget, QAccessible::Graphic, true);
    // Null lets Qt go on to other factories and its standard interfaces.
    return nullptr;
}

// Line breaks and runs of spaces in a caption become single spaces, so a wrapped label is read as
// one phrase.
QString labelText(const QLabel* label) {
    return label->text().simplified();
}

} // namespace

QString sliderValueText(const QScrollBar* slider, const QString& decimalSeparator) {
    const ui::SliderRow* row = rowOf(slider);
    // With no table row there is neither scale nor unit, so the bare position is spoken.
    if (!row)
        return QString::number(slider->value());
    // The coefficient is spoken as the rate it is, without the box's minus sign.
    const long double value = row->scale->boxValue(slider->value()) * row->scale->boxSign;
    const QString amount =
        QString::fromStdString(model::formatGeneral(value, decimalSeparator.toStdString()));
    // Singular or plural follows the formatted text, so a value that is rounded to "1" also gets
    // the singular unit.
    return amount + QLatin1Char(' ') + ui::spokenUnit(*row, amount == QLatin1String("1"));
}

QString chartDescription(const QString& readTime, const QString& mixTime, const QString& black,
                         const QString& mixFirst, const QString& coolFirst) {
    // The placeholders follow the sentence, not the parameter list: %3 is mixFirst and %4 the
    // mixing time. All five are filled in one call, so a percent sign inside a value is not taken
    // for a placeholder.
    return QCoreApplication::translate(
               "ui::accessibility",
               "Nach %1 hat der schwarze Kaffee %2 °C (graue Kurve), der sofort "
               "gemischte und dann abgekühlte Milchkaffee %3 °C (rote Kurve) und der "
               "erst abgekühlte und nach %4 gemischte Milchkaffee %5 °C (blaue Kurve).")
        .arg(minutes(readTime), black, mixFirst, minutes(mixTime), coolFirst);
}

void installSliderInterfaces() {
    // The static's initialiser runs once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setUpAccessibility(Ui::TForm1& f) {
    // The table holds member pointers, so a row added there is named here without further code.
    for (const ui::SliderRow& row : ui::Sliders) {
        const QString name = labelText(f.*row.label);
        (f.*row.slider)->setAccessibleName(name);
        (f.*row.box)->setAccessibleName(name);
    }
    // The colours match those in chartDescription, so a listener can tie each readout to its
    // curve.
    f.Edit8->setAccessibleName(QCoreApplication::translate("ui::accessibility", "%1 (graue Kurve)")
                                   .arg(labelText(f.Label8)));
    f.Edit9->setAccessibleName(QCoreApplication::translate("ui::accessibility", "%1 (rote Kurve)")
                                   .arg(labelText(f.Label9)));
    f.Edit10->setAccessibleName(QCoreApplication::translate("ui::accessibility", "%1 (blaue Kurve)")
                                    .arg(labelText(f.Label10)));

    f.PaintBox1->setAccessibleName(
        QCoreApplication::translate("ui::accessibility", "Temperaturverlauf über 40 Minuten"));
    f.Panel1->setAccessibleName(QCoreApplication::translate("ui::accessibility", "Modellgrößen"));
    f.Panel3->setAccessibleName(QCoreApplication::translate("ui::accessibility", "Ablesung"));
    f.Panel4->setAccessibleName(QCoreApplication::translate("ui::accessibility", "Bedienung"));
    f.Panel2->setAccessibleName(infopicture::infoStatement().title);
    f.Image2->setAccessibleName(infopicture::infoStatement().title);
    f.Image2->setAccessibleDescription(infopicture::infoStatementText());
}

// Reads the boxes as they stand, so they must already hold the new results when this runs.
void describeChart(Ui::TForm1& f) {
    f.PaintBox1->setAccessibleDescription(chartDescription(
        f.Edit7->text(), f.Edit4->text(), f.Edit8->text(), f.Edit9->text(), f.Edit10->text()));
}

} // namespace ui::accessibility
