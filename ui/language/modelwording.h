// The model's words (the value table's header, the caption, the settings line, the curves'
// names, the fit report's words) in the language the program speaks. The model knows no Qt and
// writes German; its words are translated here.
#pragma once

#include "model/measured/fitreport.h"
#include "model/valuetable.h"
#include "ui/language/language.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace ui::language::modelwording {

namespace detail {

/// Every German word of model::Wording, as the catalogue lists them: in model::WordingContext
/// the settings' names and words, the reading time's name, the time and the caption's title; in
/// model::CurvesContext the curves' names and colours. The model marks each for the catalogue
/// where it defines it (model::Quantities, model::Wording, model::Curves).
inline constexpr auto WordingTexts = [] {
    const model::Wording& german = model::GermanWording;
    std::array<const char*, 2 * model::ParameterCount + 3 + 2 * model::Curves.size()> texts{};
    std::size_t n = 0;
    // Each view is a whole string literal of the model, so its data ends in a null.
    for (const std::string_view word : german.parameterNames)
        texts[n++] = word.data();
    for (const std::string_view word : german.settingsWords)
        texts[n++] = word.data();
    for (const std::string_view word : {german.readTimeName, german.time, german.captionTitle})
        texts[n++] = word.data();
    for (const model::Curve& curve : german.curves) {
        texts[n++] = curve.name.data();
        texts[n++] = curve.colour.data();
    }
    return texts;
}();

inline std::string translated(const char* context, std::string_view german) {
    return QCoreApplication::translate(context, std::string(german).c_str()).toStdString();
}

/// A wording that owns the texts its views point into.
struct TranslatedWording {
    std::array<std::string, model::ParameterCount> parameterNames;
    std::array<std::string, model::ParameterCount> settingsWords;
    std::string readTimeName;
    std::string time;
    std::string captionTitle;
    std::array<std::string, model::Curves.size()> curveNames;
    std::array<std::string, model::Curves.size()> colourNames;
    model::Wording wording;

    TranslatedWording() {
        const model::Wording& german = model::GermanWording;
        const char* const context = model::WordingContext;
        for (std::size_t i = 0; i < parameterNames.size(); ++i) {
            parameterNames[i] = translated(context, german.parameterNames[i]);
            settingsWords[i] = translated(context, german.settingsWords[i]);
            wording.parameterNames[i] = parameterNames[i];
            wording.settingsWords[i] = settingsWords[i];
        }
        readTimeName = translated(context, german.readTimeName);
        time = translated(context, german.time);
        captionTitle = translated(context, german.captionTitle);
        wording.readTimeName = readTimeName;
        wording.time = time;
        wording.captionTitle = captionTitle;
        for (std::size_t i = 0; i < curveNames.size(); ++i) {
            curveNames[i] = translated(model::CurvesContext, german.curves[i].name);
            colourNames[i] = translated(model::CurvesContext, german.curves[i].colour);
            wording.curves[i] = {curveNames[i], colourNames[i]};
        }
    }
};

/// The fit report's words translated in model::measured::FitReportContext, owning the texts its
/// views point into.
struct TranslatedFitReportWording {
    std::array<std::string, std::size(model::measured::FitReportWords)> texts;
    model::measured::FitReportWording wording;

    TranslatedFitReportWording() {
        const model::measured::FitReportWording german;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto word = model::measured::FitReportWords[i];
            texts[i] = translated(model::measured::FitReportContext, german.*word);
            wording.*word = texts[i];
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

/// The fit report's words in the current language: model::measured::FitReportWording's German
/// ones in German, the catalogue's translation of each otherwise. Valid until the program ends.
inline const model::measured::FitReportWording& fitReportWording() {
    static const model::measured::FitReportWording german;
    if (language::current() == language::Language::German)
        return german;
    static const detail::TranslatedFitReportWording english;
    return english.wording;
}

} // namespace ui::language::modelwording
