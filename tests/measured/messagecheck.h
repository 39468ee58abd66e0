// Checks of the messages of the reader and the fit: a template's placeholders and arguments
// agree, and the template filled with its arguments gives the German string the model hands out.
// The filling here is the test's own, one pass over the template, so that a fault in the model's
// german() does not hide itself.
#pragma once

#include "model/measured/messagetext.h"

#include <QString>
#include <QStringList>

#include <set>

namespace messagecheck {

/// The German text of message, filled by the test.
inline QString filled(const model::measured::Message& message) {
    if (!message.text)
        return QString::fromStdString(message.literal);
    QStringList args;
    for (const model::measured::Message& arg : message.args)
        args << filled(arg);
    const QString text = QString::fromUtf8(message.text);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype index = i + 1 < text.size() ? text[i + 1].digitValue() - 1 : -1;
        if (text[i] == QLatin1Char('%') && index >= 0 && index < args.size()) {
            out += args[index];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// Why message is not well formed, or an empty string: a template must use each of its
/// arguments and have one for each placeholder (%1 … %n, none left out), a literal has no
/// arguments; the same for every argument.
inline QString flaw(const model::measured::Message& message) {
    if (!message.text)
        return message.args.empty() ? QString() : QStringLiteral("a literal with arguments");
    const QString text = QString::fromUtf8(message.text);
    std::set<int> used;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && text[i + 1].digitValue() >= 1)
            used.insert(text[i + 1].digitValue());
    }
    std::set<int> given;
    for (int n = 1; n <= int(message.args.size()); ++n)
        given.insert(n);
    if (used != given)
        return QStringLiteral("\"%1\" has %2 arguments").arg(text).arg(message.args.size());
    for (const model::measured::Message& arg : message.args) {
        if (const QString why = flaw(arg); !why.isEmpty())
            return why;
    }
    return {};
}

} // namespace messagecheck
