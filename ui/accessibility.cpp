#include "ui/accessibility.h"

#include "model/numbertext.h"
#include "ui/Unit1.h"
#include "ui/infopicture/infopicture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLocale>

#include <optional>

namespace accessibility {

namespace {

/// How a slider's position becomes the quantity it sets.
struct SliderQuantity {
    int divisor;
    int scale; ///< the box shows position / divisor · scale
    const char* unit;
    const char* unitSingular;
};

std::optional<SliderQuantity> quantityOf(const QScrollBar* slider) {
    const QString name = slider->objectName();
    if (name == QLatin1String("Zeitpkt") || name == QLatin1String("ScrollBar1"))
        return SliderQuantity{model::TimeDivisor, 1, "Minuten", "Minute"};
    if (name == QLatin1String("milchanteil"))
        return SliderQuantity{model::FractionDivisor, 100, "Prozent", "Prozent"};
    if (name == QLatin1String("koeff"))
        return SliderQuantity{model::FractionDivisor, 1, "pro Minute", "pro Minute"};
    if (name == QLatin1String("kaffeeschwarz") || name == QLatin1String("Milchtemp") ||
        name == QLatin1String("Raumtemp"))
        return SliderQuantity{1, 1, "Grad Celsius", "Grad Celsius"};
    return std::nullopt;
}

QString minutes(const QString& amount) {
    return amount +
           (amount == QLatin1String("1") ? QStringLiteral(" Minute") : QStringLiteral(" Minuten"));
}

/// A scroll bar that speaks as a slider whose value carries its unit.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QScrollBar* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return sliderValueText(slider(), QLocale::system().decimalPoint());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QScrollBar* slider() const { return static_cast<QScrollBar*>(widget()); }
};

QAccessibleInterface* sliderFactory(const QString&, QObject* object) {
    auto* slider = qobject_cast<QScrollBar*>(object);
    if (slider && quantityOf(slider))
        return new SliderAccessible(slider);
    return nullptr;
}

QString labelText(const QLabel* label) {
    return label->text().simplified();
}

} // namespace

QString sliderValueText(const QScrollBar* slider, const QString& decimalSeparator) {
    const SliderQuantity q = quantityOf(slider).value_or(SliderQuantity{1, 1, "", ""});
    const long double value =
        static_cast<long double>(model::positionValue(slider->value(), q.divisor)) * q.scale;
    const QString amount =
        QString::fromStdString(model::formatGeneral(value, decimalSeparator.toStdString()));
    const char* unit = amount == QLatin1String("1") ? q.unitSingular : q.unit;
    return (amount + QLatin1Char(' ') + QString::fromUtf8(unit)).trimmed();
}

QString chartDescription(const QString& readTime, const QString& mixTime, const QString& black,
                         const QString& mixFirst, const QString& coolFirst) {
    return QStringLiteral("Nach %1 hat der schwarze Kaffee %2 °C (graue Kurve), der sofort "
                          "gemischte und dann abgekühlte Milchkaffee %3 °C (rote Kurve) und der "
                          "erst abgekühlte und nach %4 gemischte Milchkaffee %5 °C (blaue Kurve).")
        .arg(minutes(readTime), black, mixFirst, minutes(mixTime), coolFirst);
}

void installSliderInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(sliderFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void setUpAccessibility(TForm1& f) {
    const struct {
        QScrollBar* slider;
        QLineEdit* box;
        QLabel* label;
    } rows[] = {{f.kaffeeschwarz, f.Edit1, f.Label1}, {f.Milchtemp, f.Edit2, f.Label6},
                {f.Raumtemp, f.Edit3, f.Label4},      {f.Zeitpkt, f.Edit4, f.Label2},
                {f.milchanteil, f.Edit5, f.Label5},   {f.koeff, f.Edit6, f.Label3},
                {f.ScrollBar1, f.Edit7, f.Label7}};
    for (const auto& row : rows) {
        row.slider->setAccessibleName(labelText(row.label));
        row.box->setAccessibleName(labelText(row.label));
    }
    f.Edit8->setAccessibleName(labelText(f.Label8) + QStringLiteral(" (graue Kurve)"));
    f.Edit9->setAccessibleName(labelText(f.Label9) + QStringLiteral(" (rote Kurve)"));
    f.Edit10->setAccessibleName(labelText(f.Label10) + QStringLiteral(" (blaue Kurve)"));

    f.PaintBox1->setAccessibleName(QStringLiteral("Temperaturverlauf über 40 Minuten"));
    f.Image2->setAccessibleName(infopicture::infoStatement().title);
    f.Image2->setAccessibleDescription(infopicture::infoStatementText());
}

void describeChart(TForm1& f) {
    f.PaintBox1->setAccessibleDescription(chartDescription(
        f.Edit7->text(), f.Edit4->text(), f.Edit8->text(), f.Edit9->text(), f.Edit10->text()));
}

} // namespace accessibility
