#include "ui/buttonkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace ui {

void ButtonKeys::watch(QPushButton* button) {
    button->installEventFilter(this);
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Once per press: holding the key does not press the button again and again.
        if (!key->isAutoRepeat())
            static_cast<QPushButton*>(watched)->click();
        return true;
    }
    return false;
}

} // namespace ui
