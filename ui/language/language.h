// The language the program speaks: German, in which every text is written, or English from the
// program's catalogue (i18n/brauntrunk_en.ts, built into the program as a resource). Chosen at
// the start by --language or the remembered choice, and switchable while the program runs.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class QSettings;

namespace ui::language {

enum class Language { German, English };

/// The title of the menu that switches the language, the same in both languages so that it can
/// be found in either.
inline const QString MenuTitle = QStringLiteral("Sprache / Language");

/// The key of the remembered language in the user's settings.
inline const QString SettingsKey = QStringLiteral("language");

/// "de" and "en"; anything else (also "DE" or " en") is none.
std::optional<Language> fromCode(QStringView code);
QString code(Language language);

/// The entries of the language menu, each named in its own language: Deutsch, English.
std::vector<std::pair<Language, QString>> menuEntries();

/// The language to start in. "--language de|en" or "--language=de|en" among arguments (as
/// QCoreApplication::arguments() gives them, the program first, up to a "--" after which all are
/// file names) wins and is remembered in the user's settings file (ui/view/settingsfile.h); an
/// unknown or missing value after --language counts as not given. Else the remembered language;
/// else, and for a remembered value that is none of the two, German.
Language chosen(const QStringList& arguments);
/// The same with the settings file settings was opened on; the file is read and written by the
/// program's own reader and writer, never through settings.
Language chosen(const QStringList& arguments, QSettings& settings);

/// Remembers language in the user's settings file for the next start.
void remember(Language language);
/// The same in the settings file settings was opened on.
void remember(QSettings& settings, Language language);

/// Makes app speak language: English installs the program's English catalogue and leaves Qt's
/// own dialogs English; German installs Qt's German texts for its dialogs and key names (when
/// they are installed on the system) and no catalogue of the program's. The translators of an
/// earlier call are replaced, and then the application gets one LanguageChange event, which Qt
/// hands on to every widget; the texts and current() give the new language by then.
void install(QCoreApplication& app, Language language);

/// The name of the application's property that holds the code of the installed language.
inline constexpr char CurrentProperty[] = "brauntrunkLanguage";

/// The language install() installed last; German before any. It is kept on the application
/// object, so that the printing and SVG module, with a copy of this code of its own, sees it too.
inline Language current() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && app->property(CurrentProperty).toString() == QLatin1String("en"))
        return Language::English;
    return Language::German;
}

} // namespace ui::language
