// Which controls of the window cut their text off: labels, boxes and buttons whose text needs
// more room than they have at their font and size.
#pragma once

#include "ui/Unit1.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

inline QRect wrappedTextRect(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000),
                                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

/// Names of controls whose text does not fit.
inline QStringList clippedTexts(TForm1& form) {
    QStringList clipped;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        label->ensurePolished();
        const QRect room = label->contentsRect();
        const QRect needed = wrappedTextRect(label->font(), room.width(), label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            clipped << label->objectName();
    }
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        box->ensurePolished();
        const int room = box->contentsRect().width() - box->textMargins().left() -
                         box->textMargins().right() - 4;
        const QFontMetrics metrics(box->font());
        // The widest texts a box can show, with a wide digit.
        for (const char* text : {"100.00", "-0.8888", "88.88"}) {
            const bool fits = metrics.horizontalAdvance(QString::fromLatin1(text)) <= room;
            const bool matters = box->width() >= 49 * form.contentScale() - 1 ||
                                 QString::fromLatin1(text).size() <= 5;
            if (!fits && matters)
                clipped << box->objectName() + ": " + text;
        }
        if (QFontMetrics(box->font()).height() > box->contentsRect().height())
            clipped << box->objectName() + " (height)";
    }
    for (QPushButton* button : form.findChildren<QPushButton*>()) {
        button->ensurePolished();
        const QRect room = button->rect().adjusted(4, 3, -4, -3);
        const QRect needed = wrappedTextRect(button->font(), room.width(), button->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            clipped << button->objectName();
    }
    return clipped;
}
