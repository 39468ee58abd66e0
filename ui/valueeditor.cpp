#include "ui/valueeditor.h"

#include "model/cooling.h"
#include "model/numbertext.h"
#include "ui/numberformat.h"
#include "ui/quoted.h"
#include "ui/sliderkeys.h"
#include "ui/slidertable.h"
#include "ui_Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

/// How long a message stays beside the box unless a key or a click comes first.
constexpr int MessageTime = 8000; // ms

/// A box's number in slider positions is the number with its decimal point moved: the positions
/// per box unit (divisor / boxFactor) are a power of ten for every quantity.
constexpr int decimalShift(const model::QuantityScale& q) {
    int shift = 0;
    for (int ratio = q.divisor / q.boxFactor; ratio > 1; ratio /= 10)
        ++shift;
    return shift;
}

constexpr bool positionsAreDecimal() {
    for (const model::QuantityScale& q : model::Quantities) {
        int power = 1;
        for (int i = 0; i < decimalShift(q); ++i)
            power *= 10;
        if (q.boxFactor * power != q.divisor || q.singleStep != 1)
            return false;
    }
    return true;
}
static_assert(positionsAreDecimal(),
              "a typed number is read exactly only where a position is a power of ten of the "
              "box's unit and each step one position");

/// A typed number as it was written: its digits and how many of them stand before the mark.
struct Decimal {
    bool negative = false;
    QString digits;
    qsizetype point = -1;
};

/// The text without the unit typed after the number: the box's own, or "°" for degrees.
QString withoutUnit(const QString& typed, const model::QuantityScale& scale) {
    const QString text = typed.trimmed();
    const QString unit = QString::fromUtf8(scale.unit);
    QStringList units{unit};
    if (unit == QStringLiteral("\u00b0C"))
        units << QStringLiteral("\u00b0 C") << QStringLiteral("\u00b0");
    for (const QString& u : units) {
        if (text.endsWith(u, Qt::CaseInsensitive))
            return text.chopped(u.size()).trimmed();
    }
    return text;
}

bool isMinus(QChar c) {
    // The hyphen, and the minus sign and dash that a text copied from a document may hold.
    return c == u'-' || c == u'\u2212' || c == u'\u2013';
}

/// The number of text: a sign, digits and at most one decimal mark, a comma or a point.
std::optional<Decimal> parseDecimal(QString text) {
    Decimal number;
    if (!text.isEmpty() && (isMinus(text.front()) || text.front() == u'+')) {
        number.negative = isMinus(text.front());
        text = text.mid(1).trimmed();
    }
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            number.digits += c;
        else if ((c == u',' || c == u'.') && number.point < 0)
            number.point = number.digits.size();
        else
            return std::nullopt;
    }
    if (number.digits.isEmpty())
        return std::nullopt;
    if (number.point < 0)
        number.point = number.digits.size();
    return number;
}

/// Selects the whole text with the cursor at its start: a number as wide as a small box is not
/// scrolled aside for the cursor at its end.
void selectWhole(QLineEdit* editor) {
    const int length = int(editor->text().size());
    editor->setSelection(length, -length);
}

bool hasModifiers(const QKeyEvent* key) {
    return (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
}

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !hasModifiers(key);
}

bool isEscape(const QKeyEvent* key) {
    return key->key() == Qt::Key_Escape && !hasModifiers(key);
}

/// The box's font as the editor's own style sheet, which outranks the window's rule for every
/// box of the panel (and so keeps the size the box has in presentation mode).
QString fontSheet(const QFont& font) {
    const QString size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                              : QStringLiteral("%1pt").arg(font.pointSizeF());
    return QStringLiteral("QLineEdit { font: %1 %2 %3 \"%4\"; }")
        .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
             font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"), size, font.family());
}

} // namespace

TypedValue readTypedValue(const QString& text, const model::QuantityScale& scale) {
    const std::optional<Decimal> number = parseDecimal(withoutUnit(text, scale));
    if (!number)
        return {};

    // The number in slider positions: its decimal mark moved to the right, the positions it
    // lies between (truncated and truncated + 1) and whether it lies between two at all.
    QString digits = number->digits;
    const qsizetype point = number->point + decimalShift(scale);
    if (digits.size() < point)
        digits += QString(point - digits.size(), u'0');
    QStringView whole = QStringView(digits).left(point);
    const QStringView dropped = QStringView(digits).mid(point);
    while (!whole.isEmpty() && whole.front() == u'0')
        whole = whole.mid(1);
    const bool between =
        std::any_of(dropped.begin(), dropped.end(), [](QChar c) { return c != u'0'; });
    const bool huge = whole.size() > 9;
    const long long truncated = huge || whole.isEmpty() ? 0 : whole.toLongLong();

    // The coefficient's box shows the rate with a minus sign: typed with or without it, the
    // number means the rate, since the box shows no other sign.
    int sign = (number->negative ? -1 : 1) * scale.boxSign;
    if (scale.boxSign < 0 && scale.min > 0)
        sign = 1;

    bool below = false;
    bool above = false;
    if (huge) {
        below = sign < 0;
        above = sign > 0;
    } else if (!between) {
        below = sign * truncated < scale.min;
        above = sign * truncated > scale.max;
    } else if (sign > 0) {
        // Between truncated and truncated + 1.
        below = truncated < scale.min;
        above = truncated >= scale.max;
    } else {
        // Between -truncated - 1 and -truncated.
        below = -truncated <= scale.min;
        above = -truncated > scale.max;
    }

    if (below)
        return {TypedValue::Outcome::Clamped, scale.min};
    if (above)
        return {TypedValue::Outcome::Clamped, scale.max};
    if (!between)
        return {TypedValue::Outcome::Exact, static_cast<int>(sign * truncated)};
    // The nearer position; halfway, the one further from zero.
    const long long nearest = truncated + (dropped.front() >= u'5' ? 1 : 0);
    return {TypedValue::Outcome::Rounded, static_cast<int>(sign * nearest)};
}

QString typedValueMessage(const QString& text, const TypedValue& value,
                          const model::QuantityScale& scale, const QString& decimalSeparator) {
    const std::string separator = decimalSeparator.toStdString();
    const auto number = [&separator](long double v) {
        return QString::fromStdString(model::formatGeneral(v, separator));
    };
    const QString unit = QString::fromUtf8(scale.unit);
    switch (value.outcome) {
    case TypedValue::Outcome::NotANumber:
        if (text.trimmed().isEmpty())
            return QCoreApplication::translate("ui::ValueEditor", "Bitte eine Zahl eingeben.");
        return QCoreApplication::translate("ui::ValueEditor", "%1 ist keine Zahl.")
            .arg(quoted(text.trimmed()));
    case TypedValue::Outcome::Exact:
        return {};
    case TypedValue::Outcome::Rounded: {
        const long double step =
            static_cast<long double>(scale.boxFactor) * scale.singleStep / scale.divisor;
        return QCoreApplication::translate("ui::ValueEditor", "Auf %1 %2 gerundet (Schritt %3 %2)",
                                           "a typed value set to the slider's nearest position")
            .arg(number(scale.boxValue(value.position)), unit, number(step));
    }
    case TypedValue::Outcome::Clamped: {
        const long double first = scale.boxValue(scale.min);
        const long double last = scale.boxValue(scale.max);
        return QCoreApplication::translate("ui::ValueEditor",
                                           "Auf %1 %2 begrenzt (Bereich %3 … %4 %2)",
                                           "a typed value beyond the slider's range")
            .arg(number(scale.boxValue(value.position)), unit, number(std::min(first, last)),
                 number(std::max(first, last)));
    }
    }
    return {};
}

ValueEditor::ValueEditor(QWidget* window, Ui::TForm1& form, SliderKeys& keys)
    : QObject(window)
    , m_window(window)
    , m_form(form) {
    for (const SliderRow& row : Sliders)
        boxOf(row)->installEventFilter(this);
    connect(&keys, &SliderKeys::valueEntryRequested, this, &ValueEditor::open);
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(MessageTime);
    connect(&m_messageTimer, &QTimer::timeout, this, &ValueEditor::hideMessage);
}

ValueEditor::~ValueEditor() {
    QCoreApplication::instance()->removeEventFilter(this);
}

QLineEdit* ValueEditor::boxOf(const SliderRow& row) const {
    return m_form.*row.box;
}

QScrollBar* ValueEditor::sliderOf(const SliderRow& row) const {
    return m_form.*row.slider;
}

const SliderRow* ValueEditor::rowOfBox(const QObject* box) const {
    for (const SliderRow& row : Sliders) {
        if (boxOf(row) == box)
            return &row;
    }
    return nullptr;
}

void ValueEditor::open(QScrollBar* slider) {
    const SliderRow* row = rowOf(m_form, slider);
    if (!row)
        return;
    close(false);
    hideMessage();
    m_message.clear();
    m_row = row;

    const QLineEdit* box = boxOf(*row);
    auto* editor = new QLineEdit(box->parentWidget());
    editor->setObjectName(QStringLiteral("valueEditor"));
    editor->setPalette(box->palette());
    editor->setAlignment(box->alignment());
    editor->setInputMethodHints(Qt::ImhPreferNumbers);
    editor->setText(box->text());
    selectWhole(editor);
    m_editor = editor;
    m_editorObject = editor;
    nameEditor();
    followBox();
    editor->installEventFilter(this);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void ValueEditor::nameEditor() {
    if (m_editor)
        m_editor->setAccessibleName(
            tr("Wert eingeben: %1").arg(sliderOf(*m_row)->accessibleName()));
}

void ValueEditor::followBox() {
    if (!m_editor)
        return;
    const QLineEdit* box = boxOf(*m_row);
    m_editor->setGeometry(box->geometry());
    const QString sheet = fontSheet(box->font());
    if (m_editor->styleSheet() != sheet)
        m_editor->setStyleSheet(sheet);
}

void ValueEditor::close(bool backToSlider) {
    const QPointer<QLineEdit> editor = m_editor;
    if (!editor)
        return;
    m_editor = nullptr;
    m_editorObject = nullptr;
    editor->removeEventFilter(this);
    // The slider first: the editor gives up the focus to it, not to the next control.
    if (backToSlider)
        sliderOf(*m_row)->setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
}

void ValueEditor::commit() {
    const model::QuantityScale& scale = *m_row->scale;
    const QString text = m_editor->text();
    const TypedValue value = readTypedValue(text, scale);
    if (value.outcome == TypedValue::Outcome::NotANumber) {
        // The editor stays open with the text selected, to be typed over.
        const QString message = typedValueMessage(text, value, scale, decimalSeparator());
        m_editor->setAccessibleDescription(message);
        selectWhole(m_editor);
        showMessage(message, m_editor);
        return;
    }
    QScrollBar* slider = sliderOf(*m_row);
    close(true);
    // The slider's own path, as a drag takes it: its handler redraws once if it moves.
    slider->setValue(value.position);
    if (value.outcome == TypedValue::Outcome::Exact)
        m_message.clear();
    else
        showMessage(typedValueMessage(text, value, scale, decimalSeparator()), boxOf(*m_row));
}

void ValueEditor::showMessage(const QString& text, const QWidget* below) {
    m_message = text;
    if (!m_messageTip) {
        // A small window of its own, as a tooltip: it covers nothing of the window's pixels and
        // needs no room in the layout.
        m_messageTip = new QLabel(m_window, Qt::ToolTip);
        m_messageTip->setObjectName(QStringLiteral("valueMessage"));
        m_messageTip->setTextFormat(Qt::PlainText);
        m_messageTip->setPalette(QToolTip::palette());
        m_messageTip->setAutoFillBackground(true);
        m_messageTip->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_messageTip->setMargin(3);
    }
    // As large as the box's numbers: in presentation mode too.
    QFont font = below->font();
    font.setBold(false);
    m_messageTip->setFont(font);
    m_messageTip->setText(text);
    m_messageTip->adjustSize();

    // Under the box, or above it where the screen ends.
    QPoint at = below->mapToGlobal(QPoint(0, below->height() + 2));
    if (const QScreen* screen = below->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + m_messageTip->height() > room.bottom() + 1)
            at.setY(below->mapToGlobal(QPoint(0, 0)).y() - 2 - m_messageTip->height());
        at.setX(std::clamp(at.x(), room.left(),
                           std::max(room.left(), room.right() + 1 - m_messageTip->width())));
    }
    m_messageTip->move(at);
    m_messageTip->show();
    QAccessibleEvent alert(m_messageTip, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);

    // The next key or click anywhere puts it away.
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    m_messageTimer.start();
    emit messageShown(text);
}

void ValueEditor::hideMessage() {
    m_messageTimer.stop();
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_messageTip)
        m_messageTip->hide();
}

bool ValueEditor::editorEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Esc and Enter are the editor's: Esc must not also leave full screen.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (isEscape(key) || isEnter(key)) {
            e->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (isEscape(key)) {
            hideMessage();
            close(true);
            return true;
        }
        if (isEnter(key)) {
            // Once per press: a held key does not close the editor and open it again.
            if (!key->isAutoRepeat())
                commit();
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Clicked or tabbed elsewhere: nothing typed is taken. A menu or another window taking
        // the focus for a while leaves the editor open.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            close(false);
        break;
    }
    default:
        break;
    }
    return false;
}

bool ValueEditor::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress ||
        e->type() == QEvent::MouseButtonDblClick) {
        // Only watched for while a message shows, which any key or click puts away.
        if (m_messageTip && m_messageTip->isVisible() && watched->isWidgetType())
            hideMessage();
    }
    // Compared as objects, never cast: the editor's own destructor sends events through here.
    if (!m_editor.isNull() && watched == m_editorObject)
        return editorEvent(e);
    const SliderRow* row = rowOfBox(watched);
    if (!row)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            open(sliderOf(*row));
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // F2 and Enter on a box that has the focus, as on its slider.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F2 || isEnter(key)) {
            if (!hasModifiers(key) && !key->isAutoRepeat())
                open(sliderOf(*row));
            if (!hasModifiers(key))
                return true;
        }
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::FontChange:
        if (!m_editor.isNull() && row == m_row)
            followBox();
        break;
    case QEvent::LanguageChange:
        // The window has named its sliders in the new language by now.
        if (!m_editor.isNull() && row == m_row)
            nameEditor();
        break;
    default:
        break;
    }
    return false;
}

} // namespace ui
