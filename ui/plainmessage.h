// Message boxes that show their text as written. Names of files, folders and measured series come
// from outside and may hold '<' or '&'; a QMessageBox takes a text whose first line looks like a
// tag for markup, which would make a header "<a href=…>" a live link.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace ui {

/// Shows a modal message box with text as plain text and returns the button pressed.
inline QMessageBox::StandardButton
plainMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace ui
