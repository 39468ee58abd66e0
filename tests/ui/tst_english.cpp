// The window in English: after the language is switched no control, menu entry, window title,
// accessible name or description, chart caption, table header or legend is left German (only
// proper names and texts without words stay as they are), no text is cut off at any zoom or in
// presentation mode, and the choice made in the menu is remembered for the next start.
#include "clipping.h"
#include "formfixture.h"

#include "ui/chartcommands/chartcommands.h"
#include "ui/language/language.h"
#include "ui/language/modelwording.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/view/zoom.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>

namespace {

/// Every text of the window a person sees or hears, by where it stands.
std::map<QString, QString> windowTexts(TForm1& form) {
    std::map<QString, QString> texts;
    texts[QStringLiteral("window title")] = form.windowTitle();
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty())
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            texts[name + QStringLiteral(" text")] = label->text();
        if (auto* button = qobject_cast<QPushButton*>(w))
            texts[name + QStringLiteral(" text")] = button->text();
        texts[name + QStringLiteral(" accessible name")] = w->accessibleName();
        texts[name + QStringLiteral(" accessible description")] = w->accessibleDescription();
    }
    // Entries are keyed by position, so that the German and the English one are compared.
    int i = 0;
    for (QAction* action : form.chartMenu()->actions()) {
        if (action->isSeparator())
            continue;
        texts[QStringLiteral("menu entry %1").arg(i++)] = action->text();
        texts[QStringLiteral("menu entry %1 tip").arg(i)] = action->toolTip();
    }
    return texts;
}

/// Texts that are the same in both languages: proper names, the language menu, which names
/// itself in both, and texts without a word (numbers, units, signs).
bool staysAsItIs(const QString& text) {
    static const QStringList names{QStringLiteral("Brauntrunk"), QStringLiteral("Info"),
                                   QStringLiteral("Sprache / Language"), QStringLiteral("Deutsch"),
                                   QStringLiteral("English")};
    if (names.contains(text.trimmed()))
        return true;
    // Letters only in units: °C, min, 1/min.
    QString rest = text;
    rest.remove(QRegularExpression(QStringLiteral("\\b(min|C)\\b")));
    return !rest.contains(QRegularExpression(QStringLiteral("[A-Za-zÄÖÜäöüß]")));
}

/// Switches the language as the menu does; the window renames itself when the change reaches it
/// through the event loop.
void switchTo(ui::language::Language choice) {
    ui::language::install(*QCoreApplication::instance(), choice);
    QCoreApplication::processEvents();
}

} // namespace

class EnglishTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;

private slots:
    void initTestCase() {
        // The settings as the program keeps them, in the test mode's own folder.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("Brauntrunk"));
        QCoreApplication::setApplicationName(QStringLiteral("Brauntrunk"));
        QSettings().clear();
    }
    void init() {
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        m_form = makeActivatedForm();
    }
    void cleanup() {
        m_form.reset();
        ui::language::install(*QCoreApplication::instance(), ui::language::Language::German);
        QSettings().clear();
    }

    void noTextIsLeftGerman() {
        const auto german = windowTexts(*m_form);
        switchTo(ui::language::Language::English);
        const auto english = windowTexts(*m_form);
        QStringList leftGerman;
        for (const auto& [where, text] : german) {
            const auto it = english.find(where);
            QVERIFY2(it != english.end(), qPrintable(where));
            if (!text.isEmpty() && !staysAsItIs(text) && it->second == text)
                leftGerman << where + QStringLiteral(": ") + text;
        }
        QVERIFY2(leftGerman.isEmpty(), qPrintable(leftGerman.join(QLatin1Char('\n'))));
        QCOMPARE(m_form->Button3->text(), QStringLiteral("Exit"));

        // And back: German exactly as before.
        switchTo(ui::language::Language::German);
        QCOMPARE(windowTexts(*m_form), german);
    }

    void theCatalogueKnowsTheModelsWords() {
        // Each word of the model's German wording is one the catalogue lists, so that each has
        // its translation.
        QStringList listed;
        for (const char* word : ui::language::modelwording::detail::WordingTexts)
            listed << QString::fromUtf8(word);
        const model::Wording& german = model::GermanWording;
        QStringList words;
        for (const auto& word : german.parameterNames)
            words << QString::fromUtf8(word.data(), qsizetype(word.size()));
        for (const auto& word : german.settingsWords)
            words << QString::fromUtf8(word.data(), qsizetype(word.size()));
        for (const auto& curve : german.curves)
            words << QString::fromUtf8(curve.name.data(), qsizetype(curve.name.size()));
        for (const std::string_view word : {german.readTimeName, german.time, german.captionTitle})
            words << QString::fromUtf8(word.data(), qsizetype(word.size()));
        for (const QString& word : words)
            QVERIFY2(listed.contains(word), qPrintable(word));
        // And each is translated.
        switchTo(ui::language::Language::English);
        const model::Wording& english = ui::language::modelwording::current();
        for (std::size_t i = 0; i < 6; ++i) {
            QVERIFY(english.parameterNames[i] != german.parameterNames[i]);
            QVERIFY(english.settingsWords[i] != german.settingsWords[i]);
        }
        for (std::size_t i = 0; i < 3; ++i) {
            QVERIFY(english.curves[i].name != german.curves[i].name);
            QVERIFY(english.curves[i].colour != german.curves[i].colour);
        }
        QVERIFY(english.readTimeName != german.readTimeName);
        QVERIFY(english.time != german.time);
        QVERIFY(english.captionTitle != german.captionTitle);
    }

    void numbersTakeTheDecimalPoint() {
        switchTo(ui::language::Language::English);
        QCOMPARE(boxTexts(*m_form), expectedTexts(positionsOf(*m_form)).replaceInStrings(",", "."));
        QVERIFY(!m_form->Edit5->text().contains(QLatin1Char(',')));
    }

    void theTableAndTheLegendAreEnglish() {
        switchTo(ui::language::Language::English);
        m_form->chartCommands()->copyValuesAction()->trigger();
        const QString table = QGuiApplication::clipboard()->text();
        const QString header = table.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(
            header.startsWith(QStringLiteral("Time [min]\tBlack coffee [\u00b0C]\t"
                                             "Mixed at once [\u00b0C]\tMixed later [\u00b0C]")),
            qPrintable(header));
        QVERIFY2(header.contains(QStringLiteral("Cooling coefficient [1/min]")),
                 qPrintable(header));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("m.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Time (min),Cup\n5,30\n20,80\n");
        file.close();
        QVERIFY(m_form->measuredCommands()->openFile(file.fileName()));
        const auto overlay = m_form->measuredData().overlay();
        QCOMPARE(overlay->title, QStringLiteral("Measurements: m.csv"));
        QCOMPARE(overlay->entries.at(0).text, QStringLiteral("Cup (Black coffee)"));
        // Switching back names the series in German again.
        switchTo(ui::language::Language::German);
        QCOMPARE(m_form->measuredData().overlay()->entries.at(0).text,
                 QStringLiteral("Cup (Kaffee schwarz)"));
    }

    void noTextIsCutOff_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("presentation");
        for (const int step : ui::view::zoom::Steps)
            QTest::addRow("%d %%", step) << step << false;
        QTest::newRow("presentation") << 100 << true;
    }
    void noTextIsCutOff() {
        QFETCH(int, zoom);
        QFETCH(bool, presentation);
        if (presentation)
            m_form->setPresentation(true);
        else
            m_form->setZoomPercent(zoom);
        QTRY_COMPARE(m_form->isPresentation(), presentation);
        if (!presentation && m_form->zoomPercent() != zoom)
            QSKIP("this step does not fit the screen");
        const QStringList germanClipped = clippedTexts(*m_form);
        switchTo(ui::language::Language::English);
        QCoreApplication::processEvents();
        QStringList englishClipped;
        for (const QString& name : clippedTexts(*m_form)) {
            if (!germanClipped.contains(name))
                englishClipped << name;
        }
        QVERIFY2(englishClipped.isEmpty(), qPrintable(englishClipped.join(", ")));
    }

    void theMenuChoiceIsRemembered() {
        QMenu* menu = nullptr;
        for (QAction* action : m_form->chartMenu()->actions()) {
            if (action->menu() && action->text() == ui::language::MenuTitle)
                menu = action->menu();
        }
        QVERIFY(menu);
        QAction* english = nullptr;
        for (QAction* entry : menu->actions()) {
            if (entry->text() == QStringLiteral("English"))
                english = entry;
        }
        QVERIFY(english);
        english->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(ui::language::current(), ui::language::Language::English);
        QVERIFY(english->isChecked());
        QCOMPARE(m_form->Button1->text(), QStringLiteral("Reset - start values"));
        // The next start takes it.
        QSettings settings;
        QCOMPARE(ui::language::chosen({QStringLiteral("brauntrunk")}, settings),
                 ui::language::Language::English);
    }
};

QTEST_MAIN(EnglishTest)
#include "tst_english.moc"
