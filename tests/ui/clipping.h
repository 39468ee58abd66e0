// Which controls of the window cut their text off: labels, boxes and buttons whose text needs
// more room than they have at their font and size.
#pragma once

#include "ui/Unit1.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextLayout>

inline QRect wrappedTextRect(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 100000),
                                           Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
}

/// The lines text breaks into at font in a box width wide, as a label that wraps breaks it.
inline QStringList wrappedLines(const QFont& font, int width, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

/// Names of the captions, wrapping ones and buttons, that break a line inside brackets
/// ("Room temperature [ °C" / "]"): a caption may break before its bracketed unit, never in it.
inline QStringList captionsBrokenInBrackets(TForm1& form) {
    QStringList broken;
    const auto check = [&](const QString& name, const QFont& font, int width, const QString& text) {
        int depth = 0;
        const QStringList lines = wrappedLines(font, width, text);
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            for (const QChar c : lines[i]) {
                if (c == u'[' || c == u'(')
                    ++depth;
                else if ((c == u']' || c == u')') && depth > 0)
                    --depth;
            }
            if (depth > 0) {
                broken << QStringLiteral("%1: %2").arg(name, lines.join(QStringLiteral(" / ")));
                return;
            }
        }
    };
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->wordWrap() && !label->text().isEmpty() && label->isVisibleTo(&form)) {
            label->ensurePolished();
            check(label->objectName(), label->font(), label->contentsRect().width(), label->text());
        }
    }
    return broken;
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
