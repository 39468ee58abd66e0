// The model's words (the value table's header, the caption, the settings line, the curves'
// names) in the language the program speaks. The model knows no Qt and writes German; its words
// are translated here.
#pragma once

#include "model/valuetable.h"
#include "ui/language.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <string>

namespace modelwording {

namespace detail {

// The model's German words, for the catalogue. The model keeps them (model::Wording); these
// lines only tell the translation tools about them, and a test checks that they agree.
[[maybe_unused]] inline constexpr const char* WordingTexts[] = {
    QT_TRANSLATE_NOOP("model::Wording", "Start-Temperatur Kaffee (schwarz)"),
    QT_TRANSLATE_NOOP("model::Wording", "Milchtemperatur"),
    QT_TRANSLATE_NOOP("model::Wording", "Raumtemperatur"),
    QT_TRANSLATE_NOOP("model::Wording", "Zeitpunkt der Mischung"),
    QT_TRANSLATE_NOOP("model::Wording", "Milchanteil"),
    QT_TRANSLATE_NOOP("model::Wording", "Abkühlungskoeffizient"),
    QT_TRANSLATE_NOOP("model::Wording", "Kaffee"),
    QT_TRANSLATE_NOOP("model::Wording", "Milch"),
    QT_TRANSLATE_NOOP("model::Wording", "Mischung nach"),
    QT_TRANSLATE_NOOP("model::Wording", "Ablesezeitpunkt"),
    QT_TRANSLATE_NOOP("model::Wording", "Zeit"),
    QT_TRANSLATE_NOOP("model::Wording", "Brauntrunk – Kaffee mit Milch"),
    QT_TRANSLATE_NOOP("model::Curves", "Kaffee schwarz"),
    QT_TRANSLATE_NOOP("model::Curves", "sofort gemischt"),
    QT_TRANSLATE_NOOP("model::Curves", "später gemischt"),
};

inline std::string translated(const char* context, std::string_view german) {
    return QCoreApplication::translate(context, std::string(german).c_str()).toStdString();
}

/// A wording that owns the texts its views point into.
struct TranslatedWording {
    std::array<std::string, 6> parameterNames;
    std::array<std::string, 6> settingsWords;
    std::string readTimeName;
    std::string time;
    std::string captionTitle;
    std::array<std::string, 3> curveNames;
    std::array<std::string, 3> colourNames;
    model::Wording wording;

    TranslatedWording() {
        const model::Wording& german = model::GermanWording;
        for (std::size_t i = 0; i < 6; ++i) {
            parameterNames[i] = translated("model::Wording", german.parameterNames[i]);
            settingsWords[i] = translated("model::Wording", german.settingsWords[i]);
            wording.parameterNames[i] = parameterNames[i];
            wording.settingsWords[i] = settingsWords[i];
        }
        readTimeName = translated("model::Wording", german.readTimeName);
        time = translated("model::Wording", german.time);
        captionTitle = translated("model::Wording", german.captionTitle);
        wording.readTimeName = readTimeName;
        wording.time = time;
        wording.captionTitle = captionTitle;
        for (std::size_t i = 0; i < 3; ++i) {
            curveNames[i] = translated("model::Curves", german.curves[i].name);
            colourNames[i] = translated("model::Curves", german.curves[i].colour);
            wording.curves[i] = {curveNames[i], colourNames[i]};
        }
    }
};

} // namespace detail

/// The wording of the current language: model::GermanWording in German, the catalogue's
/// translation of each of its words otherwise. Valid until the program ends.
inline const model::Wording& current() {
    if (language::current() == language::Language::German)
        return model::GermanWording;
    // Made at the first use in English; the catalogue does not change while the program runs.
    static const detail::TranslatedWording english;
    return english.wording;
}

/// The name of curve 0, 1 or 2 in the current language: "Kaffee schwarz" …
inline QString curveName(int curve) {
    const std::string_view name = current().curves[std::size_t(curve)].name;
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace modelwording
