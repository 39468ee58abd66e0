/*
 * Installs Qt's German catalogue on the running application and keeps the translator in a static
 * that is set only on success, so a repeated call returns true at once.
 */
#include "ui/language/qttexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui::language {

bool installQtGermanTexts() {
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    // qt_de holds qtbase_de and the other modules' catalogues.
    if (!loaded->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(loaded)) {
        // Nothing is kept on failure, so the next call tries again.
        delete loaded;
        return false;
    }
    translator = loaded;
    return true;
}

} // namespace ui::language
