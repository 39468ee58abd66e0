/*
 * Picks the start language, stores it and swaps the translators at run time. chosen scans the
 * arguments and reads the settings file only when they hold no valid choice; its overloads, like
 * those of remember, differ just in the file name they pass on. install replaces what an earlier
 * call left in programTexts and qtTexts, which all calls share, and records the code on the
 * application, where current() reads it. The steps are separate: choosing installs nothing, and
 * installing stores nothing in the settings file.
 */
#include "ui/language/language.h"

#include "ui/view/settingsfile.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include <utility>

namespace ui::language {

namespace {

const QString Option = QStringLiteral("--language");

/// The translators install() put in, owned by the application they were installed into.
QPointer<QTranslator> programTexts;
QPointer<QTranslator> qtTexts;

/// A translator loaded by load, installed into app; none when it cannot be loaded.
template <typename Load> QPointer<QTranslator> installed(QCoreApplication& app, Load load) {
    // With the application as parent, the translator is freed with it at the latest; the QPointers
    // then turn null instead of dangling.
    auto* translator = new QTranslator(&app);
    if (!load(*translator) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

/// Holds back the application's LanguageChange events while the translators change, so that the
/// widgets hear of the change once, with every translator in place.
class LanguageChangeHold : public QObject {
public:
    explicit LanguageChangeHold(QCoreApplication& app)
        : m_app(app) {
        m_app.installEventFilter(this);
    }
    ~LanguageChangeHold() override {
        // The filter must go first, or it would swallow the very event sent here.
        m_app.removeEventFilter(this);
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&m_app, &changed);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application sees the events of other objects too; only those addressed
        // to the application itself are held.
        return watched == &m_app && event->type() == QEvent::LanguageChange;
    }

private:
    QCoreApplication& m_app;
};

void rememberIn(const QString& settingsFile, Language language) {
    view::settingsfile::Values values;
    values.language = code(language);
    view::settingsfile::store(settingsFile, values);
}

void removeInstalled(QTranslator* translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace

std::optional<Language> fromCode(QStringView code) {
    if (code == u"de")
        return Language::German;
    if (code == u"en")
        return Language::English;
    return std::nullopt;
}

QString code(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}

std::vector<std::pair<Language, QString>> menuEntries() {
    return {{Language::German, QStringLiteral("Deutsch")},
            {Language::English, QStringLiteral("English")}};
}

namespace {

Language chosenWith(const QStringList& arguments, const QString& settingsFile) {
    std::optional<Language> given;
    // A later valid value replaces an earlier one, while an invalid one leaves it: --language=en
    // --language=xx gives English.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" every argument is a file name.
        if (argument == QLatin1String("--"))
            break;
        // As the last argument, a bare --language has no value and matches neither branch. With
        // --language=en, Option has 10 characters, so sliced(11) leaves en.
        std::optional<Language> value;
        if (argument == Option && i + 1 < arguments.size())
            value = fromCode(arguments[++i]);
        else if (argument.startsWith(Option + QLatin1Char('=')))
            value = fromCode(QStringView(argument).sliced(Option.size() + 1));
        if (value)
            given = value;
    }
    if (given) {
        rememberIn(settingsFile, *given);
        return *given;
    }
    const std::optional<QString> remembered = view::settingsfile::read(settingsFile).language;
    return remembered ? fromCode(*remembered).value_or(Language::German) : Language::German;
}

} // namespace

Language chosen(const QStringList& arguments) {
    return chosenWith(arguments, view::settingsfile::userFile());
}

Language chosen(const QStringList& arguments, QSettings& settings) {
    return chosenWith(arguments, settings.fileName());
}

void remember(Language language) {
    rememberIn(view::settingsfile::userFile(), language);
}

void remember(QSettings& settings, Language language) {
    rememberIn(settings.fileName(), language);
}

void install(QCoreApplication& app, Language language) {
    // Declared first so that it is destroyed last: the single LanguageChange goes out when the
    // property and both translators are final.
    const LanguageChangeHold hold(app);
    app.setProperty(CurrentProperty, code(language));
    // exchange also empties the pointer whose branch below is not taken, so after a switch to
    // English qtTexts is null.
    removeInstalled(std::exchange(programTexts, nullptr));
    removeInstalled(std::exchange(qtTexts, nullptr));
    if (language == Language::English) {
        programTexts = installed(app, [](QTranslator& t) {
            return t.load(QStringLiteral("brauntrunk_en"), QStringLiteral(":/i18n"));
        });
        if (!programTexts)
            qWarning("Brauntrunk: the English texts are missing from the program");
    } else {
        // qt_de holds qtbase_de and the other modules' catalogues; without them Qt's dialogs
        // stay English.
        qtTexts = installed(app, [](QTranslator& t) {
            return t.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        });
    }
}

} // namespace ui::language
