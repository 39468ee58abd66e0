// The program's English catalogue read straight from i18n/brauntrunk_en.ts, for tests that link no
// window: the English words the window would use, found the way the catalogue states them.
#pragma once

#include "model/valuetable.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <array>
#include <deque>
#include <string>
#include <string_view>

namespace catalogue {

/// The translations of a .ts file by context and German source (messages with a disambiguation
/// left out). Empty when the file cannot be read.
inline QHash<QString, QString> read(const QString& path) {
    QHash<QString, QString> translations;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return translations;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString translation;
    bool disambiguated = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                source.clear();
                translation.clear();
                disambiguated = false;
            } else if (name == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                disambiguated = true;
            } else if (name == QLatin1String("translation")) {
                translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !disambiguated) {
            translations.insert(context + QLatin1Char('\x04') + source, translation);
        }
    }
    return translations;
}

/// A model::Wording in the catalogue's language, owning its texts.
class TranslatedWording {
public:
    /// Every word of model::GermanWording translated by translations; a word the catalogue lacks
    /// stays German, which the tests then notice.
    explicit TranslatedWording(const QHash<QString, QString>& translations) {
        const model::Wording& german = model::GermanWording;
        const auto tr = [&](const char* context, std::string_view word) -> std::string_view {
            const QString key = QLatin1String(context) + QLatin1Char('\x04') +
                                QString::fromUtf8(word.data(), qsizetype(word.size()));
            const auto it = translations.find(key);
            return m_texts.emplace_back(it == translations.end() ? std::string(word)
                                                                 : it->toStdString());
        };
        for (std::size_t i = 0; i < german.parameterNames.size(); ++i) {
            m_wording.parameterNames[i] = tr(model::WordingContext, german.parameterNames[i]);
            m_wording.settingsWords[i] = tr(model::WordingContext, german.settingsWords[i]);
        }
        m_wording.readTimeName = tr(model::WordingContext, german.readTimeName);
        m_wording.time = tr(model::WordingContext, german.time);
        m_wording.captionTitle = tr(model::WordingContext, german.captionTitle);
        for (std::size_t i = 0; i < german.curves.size(); ++i)
            m_wording.curves[i] = {tr(model::CurvesContext, german.curves[i].name),
                                   tr(model::CurvesContext, german.curves[i].colour)};
    }
    TranslatedWording(const TranslatedWording&) = delete;
    TranslatedWording& operator=(const TranslatedWording&) = delete;

    const model::Wording& wording() const { return m_wording; }

private:
    std::deque<std::string> m_texts; // a deque keeps the texts where they are as it grows
    model::Wording m_wording;
};

} // namespace catalogue
