// Typing an exact value over a slider's box: a double-click on the box, or F2 or Enter on the
// focused slider, opens a small editor over the box, at the box's place and in its font. Enter
// moves the slider to the typed value (to its nearest position, within its range), Esc leaves
// everything as it was; either way the slider has the focus again. The boxes themselves stay
// read-only displays of the model's values.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;
namespace Ui {
class TForm1;
}
namespace model {
struct QuantityScale;
}

namespace ui {

class SliderKeys;
struct SliderRow;

/// What a typed text sets a slider to.
struct TypedValue {
    enum class Outcome {
        NotANumber, ///< the text is no number: nothing moves
        Exact,      ///< the number is a position of the slider
        Rounded,    ///< within the range, between two positions: the nearest one
        Clamped,    ///< beyond the range: its nearer end
    };
    Outcome outcome = Outcome::NotANumber;
    int position = 0; ///< the slider position, within the range (unless NotANumber)
};

/// Reads a number typed in the unit and with the sign of scale's box: "10,5", "10.5", "22 °C",
/// "33 %", "-0,05". Either decimal mark is taken when the text holds only one mark; a text with
/// both is no number. A unit after the number may be the box's own ("°C", "min", "%", "1/min")
/// or "°" for degrees. The coefficient's box shows the rate with a minus sign; typed without it
/// the number means the same rate. The number is read exactly (no binary rounding), so a value
/// halfway between two positions always goes to the one further from zero.
TypedValue readTypedValue(const QString& text, const model::QuantityScale& scale);

/// The short German message for a typed text's outcome, with numbers in decimalSeparator:
/// "Auf 50 °C begrenzt (Bereich 50 … 100 °C)", "Auf 10,1 min gerundet (Schritt 0,1 min)",
/// "„abc“ ist keine Zahl."; empty for an exact value.
QString typedValueMessage(const QString& text, const TypedValue& value,
                          const model::QuantityScale& scale, const QString& decimalSeparator);

class ValueEditor : public QObject {
    Q_OBJECT

public:
    /// Watches the boxes of form's sliders for double-clicks (and F2 or Enter when a box has the
    /// focus), and keys for the sliders' F2 and Enter.
    ValueEditor(QWidget* window, Ui::TForm1& form, SliderKeys& keys);
    ~ValueEditor() override;

    /// Opens the editor over the box of slider, holding the box's text, all selected; an editor
    /// open for another slider is cancelled first.
    void open(QScrollBar* slider);
    /// The open editor, or nullptr.
    QLineEdit* editor() const { return m_editor; }
    /// The message last shown (a value rounded or limited, or a text that is no number), empty
    /// after an exact value or when the editor opens.
    QString message() const { return m_message; }
    /// The small window that shows the message beside the box while it is to be read, or nullptr
    /// before the first message.
    QLabel* messageTip() const { return m_messageTip; }

signals:
    /// A message was shown.
    void messageShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const SliderRow* rowOfBox(const QObject* box) const;
    QLineEdit* boxOf(const SliderRow& row) const;
    QScrollBar* sliderOf(const SliderRow& row) const;
    bool editorEvent(QEvent* event);
    /// Enter: moves the slider, or says why it cannot and stays open.
    void commit();
    /// Closes the editor; with backToSlider the slider takes the focus.
    void close(bool backToSlider);
    /// "Wert eingeben: " and the slider's caption, for a screen reader.
    void nameEditor();
    /// The editor at the box's place and in its font, after the layout changed.
    void followBox();
    void showMessage(const QString& text, const QWidget* below);
    void hideMessage();

    QWidget* m_window;
    Ui::TForm1& m_form;
    const SliderRow* m_row = nullptr; ///< the row the editor is open for
    QPointer<QLineEdit> m_editor;
    QObject* m_editorObject = nullptr; ///< the editor as the event filter compares it
    QString m_message;
    QPointer<QLabel> m_messageTip;
    QTimer m_messageTimer;
};

} // namespace ui
