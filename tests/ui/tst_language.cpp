// The program's language: the choice at the start (--language, the remembered choice, German),
// switching while it runs, the number format that follows it, and the English catalogue built
// into the program, complete and matching its sources. The remembered choice shares the settings
// file with the view, through the same reader and writer, which nothing in the file's place
// blocks.
#include "settingsplaces.h"

#include "model/valuetable.h"
#include "ui/accessibility.h"
#include "ui/language/language.h"
#include "ui/numberformat.h"
#include "ui/slidertable.h"
#include "ui/view/settingsfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using ui::language::Language;

// Each test puts a known settings file in place or installs a language on the running application,
// then compares what the file, the translator lookup and the number format show afterwards. The
// tests share two pieces of state: the user's settings file and the application's installed
// language. init() clears the file before every test row, and cleanup() puts German back and
// clears it again, so no row depends on the one before. The catalogue tests take a second path:
// they parse the .ts source themselves and hold it against what QCoreApplication::translate()
// returns from the built-in catalogue.
Q_DECLARE_METATYPE(std::optional<Language>)

namespace {

/// One message of the catalogue i18n/brauntrunk_en.ts.
struct Message {
    // Comes from the name element at the head of a context and is the same for every message under
    // it.
    QString context;
    QString source;
    // Text of the comment element; empty when the message has none, which translated() turns into
    // a null pointer.
    QString disambiguation;
    QString translation;
    QString translationType; ///< "unfinished", "vanished", "obsolete" or empty
};

/// The messages of the catalogue; error tells why the file could not be read.
std::vector<Message> catalogueMessages(QString& error) {
    // Filled in document order. After a parse error the messages read so far are still returned,
    // so callers check error before they trust the list.
    std::vector<Message> messages;
    // QFINDTESTDATA gives an empty path when it finds nothing; opening that fails too, so a
    // missing file also ends in error.
    QFile file(QFINDTESTDATA("../../i18n/brauntrunk_en.ts"));
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("brauntrunk_en.ts not found");
        return messages;
    }
    QXmlStreamReader xml(&file);
    // Kept outside the loop because the name stands once per context, while many messages follow
    // it.
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A view into the reader's own data, good only until the reader moves on. Each branch
        // therefore compares first and reads afterwards.
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            // Starts from empty fields, so that a disambiguation of the previous message cannot
            // leak into one that has none.
            message = Message{context, {}, {}, {}, {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.disambiguation = xml.readElementText();
        } else if (name == u"translation") {
            // The attributes have to be read before readElementText(), which moves the reader on
            // to the end tag, where they are gone.
            message.translationType = xml.attributes().value(QStringLiteral("type")).toString();
            // Accepts plain text only: a child element inside the translation is an error for
            // readElementText() and reaches the caller through error.
            message.translation = xml.readElementText();
            // The message is complete here because source and comment stand before translation in
            // the file. A message without a translation element is not collected.
            messages.push_back(message);
        }
    }
    if (xml.hasError())
        error = xml.errorString();
    return messages;
}

// Looks a message up in the translators installed at this moment, by the same three keys the
// catalogue uses, so the result depends on the last install().
QString translated(const Message& m) {
    // A named variable, because its pointer is taken inside the conditional expression below; the
    // context and source temporaries live until the call returns.
    const QByteArray disambiguation = m.disambiguation.toUtf8();
    return QCoreApplication::translate(
        m.context.toUtf8().constData(), m.source.toUtf8().constData(),
        m.disambiguation.isEmpty() ? nullptr : disambiguation.constData());
}

/// The placeholders %1 … %99 of a text, each once.
std::set<QString> placeholders(const QString& text) {
    // The digits are matched greedily, so %12 is one placeholder and not %1 followed by a 2. The
    // expression is compiled once and reused for every message.
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    // A set, since a translation may change the order of its placeholders or repeat one: "%2 of
    // %1" and "%1: %2" both give {%1, %2}.
    std::set<QString> found;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// The path follows from the organization and application names, so it is right only after
// initTestCase() has set them.
QString settingsPath() {
    return QSettings().fileName();
}

/// Writes the user's settings file with exactly contents; no file for a null contents.
void writeSettingsFile(const QByteArray& contents) {
    const QString path = settingsPath();
    // Removing before writing means that the new contents go into a new file, whatever an earlier
    // test left at this path.
    QFile::remove(path);
    // Null and empty differ here: QByteArray() leaves no file at all, whereas QByteArray("") would
    // create an empty one.
    if (contents.isNull())
        return;
    // On a first run the directory for the settings does not exist yet, and QFile does not create
    // directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed check leaves only this helper: the calling test is recorded as failed but carries
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes may still be buffered at this point; they reach the disk when file is destroyed at
    // the end of the function, before the caller looks at the path.
    QCOMPARE(file.write(contents), contents.size());
}

/// Records what a widget would show when it retranslates itself on a LanguageChange; on the
/// application it sees every such event, also those sent while the translators change.
class LanguageChangeWatcher : public QObject {
public:
    // The watched object is not owned. Declare the watcher after it, so that the watcher goes
    // first when the scope ends.
    explicit LanguageChangeWatcher(QObject* watched) { watched->installEventFilter(this); }

    // One entry per LanguageChange seen, in the order of arrival.
    QStringList texts;
    // Runs parallel to texts: both entries of one event have the same index.
    QStringList separators;

protected:
    // Runs before the watched object handles the event, so it sees the translators and the number
    // format exactly as they are when a widget would retranslate itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            // The lookup has to happen here and not after the switch, when a wrong state in
            // between would no longer show. The source text suits this because it reads "Stop" in
            // English and comes back unchanged in German.
            texts << QCoreApplication::translate("ui::chart::ReadTimePlayer", "Anhalten");
            separators << ui::decimalSeparator();
        }
        // The base class returns false, so the event still reaches its receiver and is only
        // observed.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Qt Test calls a slot once for each row its _data() partner adds, with init() and cleanup()
// around every single row.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests; if a check fails here, none of the test functions is run.
    void initTestCase() {
        // Redirects the standard paths to a test location. It comes before any path is asked for,
        // so that the tests do not write over the user's own configuration.
        QStandardPaths::setTestModeEnabled(true);
        // Both names are part of the settings path and must be set before the first
        // default-constructed QSettings.
        QCoreApplication::setOrganizationName(QStringLiteral("Brauntrunk"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_language"));
        // Under a German locale the two languages write their numbers differently.
        QVERIFY2(QLocale::system().decimalPoint() == QLatin1String(","),
                 "run under a German locale (LC_ALL=de_DE.UTF-8)");
    }
    // The null array means no file, so every row begins as a first start does.
    void init() { writeSettingsFile(QByteArray()); }
    // Also runs after a failed check, so a test that stops halfway in English does not pass that
    // on to the next one.
    void cleanup() {
        ui::language::install(*QCoreApplication::instance(), Language::German);
        writeSettingsFile(QByteArray());
    }

    // Only the exact codes "de" and "en" give a language. Case, blanks and regions are not
    // forgiven: "DE", " en" and "en_GB" all give an empty optional.
    void codes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<Language>>("language");
        QTest::newRow("de") << QStringLiteral("de") << std::optional(Language::German);
        QTest::newRow("en") << QStringLiteral("en") << std::optional(Language::English);
        QTest::newRow("empty") << QString() << std::optional<Language>();
        QTest::newRow("upper case") << QStringLiteral("DE") << std::optional<Language>();
        QTest::newRow("with a space") << QStringLiteral(" en") << std::optional<Language>();
        QTest::newRow("with a region") << QStringLiteral("en_GB") << std::optional<Language>();
        QTest::newRow("a name") << QStringLiteral("English") << std::optional<Language>();
        QTest::newRow("another language") << QStringLiteral("fr") << std::optional<Language>();
    }
    // Checks both directions: "en" gives English, and English gives "en" again. For rows without a
    // language there is nothing to turn back.
    void codes() {
        QFETCH(QString, code);
        QFETCH(std::optional<Language>, language);
        QCOMPARE(ui::language::fromCode(code), language);
        if (language)
            QCOMPARE(ui::language::code(*language), code);
    }

    void menuNamesEachLanguageInItself() {
        const auto entries = ui::language::menuEntries();
        // Checked before the entries are indexed, which would be out of range in a shorter list.
        QCOMPARE(entries.size(), std::size_t(2));
        QCOMPARE(entries[0].first, Language::German);
        QCOMPARE(entries[0].second, QStringLiteral("Deutsch"));
        QCOMPARE(entries[1].first, Language::English);
        QCOMPARE(entries[1].second, QStringLiteral("English"));
        QCOMPARE(ui::language::MenuTitle, QStringLiteral("Sprache / Language"));
    }

    // Each row is a command line and a settings file, with the language expected from them and the
    // code the file should hold afterwards. A null QString in the last column means that the
    // choice must not touch the file.
    void choiceAtTheStart_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("settingsFile");
        QTest::addColumn<Language>("expected");
        // The remembered code afterwards; none where the settings file must stay untouched.
        QTest::addColumn<QString>("rememberedAfter");

        const QString program = QStringLiteral("brauntrunk");
        // A null array, so writeSettingsFile() creates no file for these rows.
        const QByteArray none;
        const QByteArray english = "[General]\nlanguage=en\n";
        QTest::newRow("nothing given or remembered")
            << QStringList{program} << none << Language::German << QString();
        QTest::newRow("--language en") << QStringList{program, "--language", "en"} << none
                                       << Language::English << QStringLiteral("en");
        QTest::newRow("--language=en") << QStringList{program, "--language=en"} << none
                                       << Language::English << QStringLiteral("en");
        QTest::newRow("remembered en")
            << QStringList{program} << english << Language::English << QString();
        QTest::newRow("remembered de")
            << QStringList{program} << QByteArray("language=de\n") << Language::German << QString();
        // The command line wins over the file, and its value replaces the remembered one: the file
        // goes from en to de.
        QTest::newRow("--language de over remembered en")
            << QStringList{program, "--language", "de"} << english << Language::German
            << QStringLiteral("de");
        QTest::newRow("--language=de over remembered en")
            << QStringList{program, "--language=de"} << english << Language::German
            << QStringLiteral("de");
        // With several options the later one wins, whichever of the two spellings it uses: de,
        // then en, gives English.
        QTest::newRow("last --language counts")
            << QStringList{program, "--language=de", "--language", "en"} << none
            << Language::English << QStringLiteral("en");
        // An unknown value counts as not given. The remembered en therefore still decides, and fr
        // is not written to the file.
        QTest::newRow("unknown --language value keeps remembered")
            << QStringList{program, "--language", "fr"} << english << Language::English
            << QString();
        QTest::newRow("--language without value keeps remembered")
            << QStringList{program, "--language"} << english << Language::English << QString();
        QTest::newRow("--language= without value")
            << QStringList{program, "--language="} << none << Language::German << QString();
        // The first argument is the program's own path and is skipped even when it looks like the
        // option.
        QTest::newRow("program path is no option") << QStringList{QStringLiteral("--language=en")}
                                                   << none << Language::German << QString();
        // A bare -- ends the options; what follows is a file name, whatever it looks like.
        QTest::newRow("file names after --")
            << QStringList{program, "--", "--language=en"} << none << Language::German << QString();
        // Options and file names that belong to others may stand before and after the language
        // without disturbing it.
        QTest::newRow("other arguments around it")
            << QStringList{program, "-style", "Fusion", "--language", "en", "file.csv"} << none
            << Language::English << QStringLiteral("en");
        QTest::newRow("remembered unknown code")
            << QStringList{program} << QByteArray("language=xx\n") << Language::German << QString();
        QTest::newRow("remembered upper case")
            << QStringList{program} << QByteArray("language=EN\n") << Language::German << QString();
        // QSettings itself would read an unquoted comma as a list of two strings. Neither en nor
        // de is picked from it; the choice falls back to German.
        QTest::newRow("remembered list") << QStringList{program} << QByteArray("language=en, de\n")
                                         << Language::German << QString();
        // This is how QSettings writes a byte array; it must not be unpacked into a valid en.
        QTest::newRow("remembered binary")
            << QStringList{program} << QByteArray("language=@ByteArray(en)\n") << Language::German
            << QString();
        // The length is passed because the literal contains a NUL byte: taken as a plain C string
        // it would end after two bytes.
        QTest::newRow("garbage file")
            << QStringList{program} << QByteArray("\xff\xfe\x00[[language\n=\x01en", 17)
            << Language::German << QString();
    }
    void choiceAtTheStart() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, settingsFile);
        QFETCH(Language, expected);
        QFETCH(QString, rememberedAfter);
        writeSettingsFile(settingsFile);
        {
            // The inner scope matters: destroying QSettings writes its pending changes, so the
            // checks below see the file in its final state.
            QSettings settings;
            QCOMPARE(ui::language::chosen(arguments, settings), expected);
        }
        // Null is the marker from the table for "not rewritten".
        if (rememberedAfter.isNull()) {
            // Nothing given on the command line: the file stays as it was.
            QFile file(settingsPath());
            if (settingsFile.isNull()) {
                // Asking for the language must not even leave an empty file behind.
                QVERIFY(!file.exists());
            } else {
                QVERIFY(file.open(QIODevice::ReadOnly));
                // Compared byte for byte, so rewriting the same setting in another form would fail
                // as well.
                QCOMPARE(file.readAll(), settingsFile);
            }
        } else {
            // What the next start finds in the file.
            const QSettings reread;
            // Compared by value, which leaves the layout of the written file open.
            QCOMPARE(reread.value(ui::language::SettingsKey).toString(), rememberedAfter);
        }
    }

    void rememberedChoiceReachesTheNextStart_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("German") << Language::German;
        QTest::newRow("English") << Language::English;
    }
    void rememberedChoiceReachesTheNextStart() {
        QFETCH(Language, language);
        {
            QSettings settings;
            // The scope ends right after this call, so the choice is written out before a second
            // QSettings reads it.
            ui::language::remember(settings, language);
        }
        QSettings settings;
        // Only the program name is passed, so no option can take part in the answer.
        QCOMPARE(ui::language::chosen({QStringLiteral("brauntrunk")}, settings), language);
    }

    // The kinds are a FIFO at the settings path itself, a link there that leads to a FIFO
    // elsewhere, and a regular file far larger than any settings.
    void nothingInPlaceOfTheSettingsBlocksTheStartOrIsReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("symlink to a FIFO") << QStringLiteral("symlink to a fifo");
        QTest::newRow("100 MB") << QStringLiteral("huge");
    }
    void nothingInPlaceOfTheSettingsBlocksTheStartOrIsReplaced() {
        QFETCH(QString, kind);
        using namespace settingsplaces;
        const QString program = QStringLiteral("brauntrunk");
        // Not settingsPath(): QSettings itself would block on the FIFO.
        const QString path = ui::view::settingsfile::userFile();
        // Declared first and therefore destroyed last, after the watch and the temporary
        // directory.
        const RemovedAtEnd removed(path);
        QTemporaryDir dir;
        // In the plain case the FIFO is the settings path; in the symlink case it lies in the
        // temporary directory and the settings path only points to it.
        const QString fifo = kind == QLatin1String("fifo") ? path : dir.filePath("fifo");
        // Stays null for the huge file, where there is no FIFO to watch.
        std::unique_ptr<FifoWatch> watch;
        if (kind == QLatin1String("huge")) {
            // The file begins with a valid choice of English, so the German answer below shows
            // that its contents were not used. Its size is 104,857,600 bytes.
            QVERIFY(makeSparseFile(path, "[General]\nlanguage=en\n", 100 * 1024 * 1024));
        } else {
            QVERIFY(makeFifo(fifo));
            if (fifo != path)
                QVERIFY(makeSymlink(fifo, path));
            // The watch has to exist before the first call to chosen(), so that it covers all of
            // them.
            watch = std::make_unique<FifoWatch>(fifo);
        }
        // Kind and stamp are taken after the setup and before the program's calls, so a difference
        // later can only come from those calls.
        const QString kindBefore = kindAt(path);
        const FileStamp before = stampOf(path);

        // As the program starts, and as the language menu remembers a choice.
        QCOMPARE(ui::language::chosen({program}), Language::German);
        // The command line still decides when the choice cannot be remembered.
        QCOMPARE(
            ui::language::chosen({program, QStringLiteral("--language"), QStringLiteral("en")}),
            Language::English);
        ui::language::remember(Language::English);

        // Nobody opened the FIFO, let alone waited on it; nothing was replaced or written.
        if (watch) {
            QCOMPARE(watch->freed(), 0);
            QCOMPARE(kindAt(fifo), QStringLiteral("fifo"));
        }
        QCOMPARE(kindAt(path), kindBefore);
        QCOMPARE(stampOf(path), before);
    }

    void theLanguageAndTheViewShareTheSettingsFile() {
        // Reads the raw file on each call and gives an empty array when it cannot be opened, which
        // then fails the comparison.
        const auto settingsFile = [] {
            QFile file(ui::view::settingsfile::userFile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Holds only settings of the view and no language, so the language is added to a file that
        // somebody else wrote.
        writeSettingsFile("[view]\nfullScreen=true\nzoomPercent=150\n");
        ui::language::remember(Language::English);
        // The expected bytes come from the view's own serializer with zoom 150 and full screen
        // kept: remember() may change the language but must carry the other two values over.
        QCOMPARE(settingsFile(),
                 ui::view::settingsfile::serialize({150, true, QStringLiteral("en")}));
        // Not only the menu writes to the shared file: a language on the command line takes the
        // same way and has to keep the view's values too.
        QCOMPARE(
            ui::language::chosen({QStringLiteral("brauntrunk"), QStringLiteral("--language=de")}),
            Language::German);
        QCOMPARE(settingsFile(),
                 ui::view::settingsfile::serialize({150, true, QStringLiteral("de")}));
        QCOMPARE(ui::language::chosen({QStringLiteral("brauntrunk")}), Language::German);
    }

    // The columns are byte arrays because translate() takes UTF-8 char pointers.
    void installedLanguageTranslates_data() {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("disambiguation");
        QTest::addColumn<QString>("english");
        QTest::newRow("player") << QByteArray("ui::chart::ReadTimePlayer")
                                << QByteArray("Ablesezeit abspielen") << QByteArray()
                                << QStringLiteral("Play reading time");
        QTest::newRow("panel name") << QByteArray("ui::accessibility") << QByteArray("Modellgrößen")
                                    << QByteArray() << QStringLiteral("Model quantities");
        // This row and the next share context and source; only the disambiguation tells "degrees"
        // from "degree", as the German is "Grad Celsius" for both.
        QTest::newRow("unit, plural")
            << QByteArray("ui::Sliders") << QByteArray("Grad Celsius") << QByteArray("other values")
            << QStringLiteral("degrees Celsius");
        QTest::newRow("unit, singular")
            << QByteArray("ui::Sliders") << QByteArray("Grad Celsius") << QByteArray("the value 1")
            << QStringLiteral("degree Celsius");
        QTest::newRow("form label") << QByteArray("TForm1") << QByteArray("Infobox schließen")
                                    << QByteArray() << QStringLiteral("Close info box");
    }
    void installedLanguageTranslates() {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, disambiguation);
        QFETCH(QString, english);
        QCoreApplication& app = *QCoreApplication::instance();
        // Points into disambiguation, which lives until the end of the test. An absent one is
        // passed as nullptr.
        const char* comment = disambiguation.isEmpty() ? nullptr : disambiguation.constData();
        // A lambda, so that the same lookup can be repeated after each install().
        const auto text = [&] { return QCoreApplication::translate(context, source, comment); };

        ui::language::install(app, Language::English);
        QCOMPARE(ui::language::current(), Language::English);
        QCOMPARE(text(), english);
        // Installed twice, still English, and one switch back is enough.
        ui::language::install(app, Language::English);
        QCOMPARE(text(), english);

        ui::language::install(app, Language::German);
        QCOMPARE(ui::language::current(), Language::German);
        // The sources are German themselves: with no translation in effect, translate() hands the
        // source text back.
        QCOMPARE(text(), QString::fromUtf8(source));
    }

    void composedTextsFollowTheLanguage() {
        QCoreApplication& app = *QCoreApplication::instance();
        // The arguments are already formatted numbers: read after 1 minute, mixed after 5, then
        // the temperatures of the three curves. 1 and 5 are chosen so that singular and plural
        // both occur in one text.
        const auto description = [] {
            return ui::accessibility::chartDescription(QStringLiteral("1"), QStringLiteral("5"),
                                                       QStringLiteral("80"), QStringLiteral("70"),
                                                       QStringLiteral("60"));
        };
        // Taken before this test installs anything, and used at the end to show that switching
        // back restores the whole text.
        const QString german = description();
        QVERIFY2(german.startsWith(QStringLiteral("Nach 1 Minute hat der schwarze Kaffee 80 °C")),
                 qPrintable(german));
        QVERIFY2(german.contains(QStringLiteral("nach 5 Minuten gemischte")), qPrintable(german));

        ui::language::install(app, Language::English);
        QCOMPARE(description(),
                 QStringLiteral("After 1 minute the black coffee is at 80 °C (grey curve), the "
                                "coffee mixed at once and then cooled at 70 °C (red curve), and "
                                "the coffee cooled first and mixed after 5 minutes at 60 °C "
                                "(blue curve)."));
        // The second argument asks for the singular: false gives "minutes", true gives "minute".
        QCOMPARE(ui::spokenUnit(ui::Sliders[3], false), QStringLiteral("minutes"));
        QCOMPARE(ui::spokenUnit(ui::Sliders[3], true), QStringLiteral("minute"));

        ui::language::install(app, Language::German);
        QCOMPARE(description(), german);
        QCOMPARE(ui::spokenUnit(ui::Sliders[3], false), QStringLiteral("Minuten"));
        QCOMPARE(ui::spokenUnit(ui::Sliders[3], true), QStringLiteral("Minute"));
    }

    void numbersFollowTheLanguage() {
        QCoreApplication& app = *QCoreApplication::instance();
        // Before any install() in this test the separator is that of the system locale, which
        // initTestCase() has made sure is a comma.
        QCOMPARE(ui::decimalSeparator(), QLocale::system().decimalPoint());
        ui::language::install(app, Language::English);
        QCOMPARE(ui::decimalSeparator(), QStringLiteral("."));
        // The same separator exists as QString and as std::string; both have to follow the switch.
        QCOMPARE(ui::decimalSeparatorText(), std::string("."));
        ui::language::install(app, Language::German);
        QCOMPARE(ui::decimalSeparator(), QStringLiteral(","));
        QCOMPARE(ui::decimalSeparatorText(), std::string(","));
    }

    void qtSpeaksGermanOnlyInGerman() {
        QCoreApplication& app = *QCoreApplication::instance();
        const auto ctrlS = [] {
            // The native text takes the name of the modifier key from Qt's own translations and
            // not from the program's catalogue, so it shows whether Qt's German is loaded.
            return QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText);
        };
        ui::language::install(app, Language::German);
        // Those translations are a separate package, so without them the test is skipped and does
        // not fail.
        if (ctrlS() != QLatin1String("Strg+S"))
            QSKIP("Qt's German translations are not installed (qt6-translations-l10n)");
        ui::language::install(app, Language::English);
        QCOMPARE(ctrlS(), QStringLiteral("Ctrl+S"));
        ui::language::install(app, Language::German);
        // The way back is checked as well: Qt's German must be loaded again after English had
        // removed it.
        QCOMPARE(ctrlS(), QStringLiteral("Strg+S"));
    }

    void switchingTellsTheWidgetsTheNewLanguage_data() {
        QTest::addColumn<Language>("from");
        QTest::addColumn<Language>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::newRow("to English") << Language::German << Language::English
                                    << QStringLiteral("Stop") << QStringLiteral(".");
        QTest::newRow("to German") << Language::English << Language::German
                                   << QStringLiteral("Anhalten") << QStringLiteral(",");
    }
    void switchingTellsTheWidgetsTheNewLanguage() {
        QFETCH(Language, from);
        QFETCH(Language, to);
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QCoreApplication& app = *QCoreApplication::instance();
        // Done before the widgets and watchers exist, so this first change is not counted below.
        ui::language::install(app, from);
        QWidget window;
        // The child is watched and not the window: the event goes to the window, which passes it
        // on to its children.
        QWidget child(&window);
        const LanguageChangeWatcher widgetWatcher(&child);
        const LanguageChangeWatcher appWatcher(&app);
        ui::language::install(app, to);
        // QApplication posts the event to the windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // One switch, one retranslation.
        QCOMPARE(widgetWatcher.texts.size(), 1);
        // Every LanguageChange already finds the new language: nothing retranslates into the
        // old one, or into German halfway.
        for (const LanguageChangeWatcher* watcher : {&widgetWatcher, &appWatcher}) {
            // The watcher on the application sees the events to several receivers, so every entry
            // is compared and their number is left open.
            for (const QString& seen : watcher->texts)
                QCOMPARE(seen, text);
            for (const QString& seen : watcher->separators)
                QCOMPARE(seen, separator);
        }
    }

    void catalogueIsComplete() {
        QString error;
        const std::vector<Message> messages = catalogueMessages(error);
        // Comes before the other checks, since a broken file would otherwise show up as a
        // catalogue that is merely short.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Without a lower bound an empty list would pass, because the loop would check nothing.
        QVERIFY(messages.size() >= 30);
        ui::language::install(*QCoreApplication::instance(), Language::English);
        for (const Message& m : messages) {
            const QString where = m.context + QStringLiteral(": ") + m.source;
            // An unfinished, vanished or obsolete entry carries a type; a finished one has none.
            QVERIFY2(m.translationType.isEmpty(), qPrintable(m.translationType + u' ' + where));
            QVERIFY2(!m.translation.isEmpty(), qPrintable(where));
            // A placeholder lost in the translation would drop a value from the shown text, and an
            // extra one would stay visible as %n.
            QVERIFY2(placeholders(m.translation) == placeholders(m.source), qPrintable(where));
            // The catalogue built into the program is this one.
            QCOMPARE(translated(m), m.translation);
        }
    }

    void sharedWordsHaveOneHome_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("context");
        QTest::newRow("quotation marks") << QStringLiteral("„%1“") << QStringLiteral("ui::quoted");
        QTest::newRow("fit report heading") << QStringLiteral("Angepasst an „%s“ (%n Messpunkte):")
                                            << QStringLiteral("model::measured::FitReport");
        QTest::newRow("fit report at edge")
            << QStringLiteral("; der Regler steht am Ende seines Bereichs (%v)")
            << QStringLiteral("model::measured::FitReport");
        QTest::newRow("curve name")
            << QStringLiteral("später gemischt") << QStringLiteral("model::Curves");
        QTest::newRow("colour name") << QStringLiteral("grau") << QStringLiteral("model::Curves");
        QTest::newRow("CSV spelling")
            << QStringLiteral("CSV (Komma, Dezimalpunkt)") << QStringLiteral("model::CsvSpelling");
    }

    void sharedWordsHaveOneHome() {
        // A word every part of the window uses is one entry of the catalogue, so that it is
        // translated once and reads the same everywhere.
        QFETCH(QString, source);
        QFETCH(QString, context);
        QString error;
        const std::vector<Message> messages = catalogueMessages(error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Gets one entry for each occurrence, so a source that stands twice in the right context
        // fails just as one in a wrong context or in none.
        QStringList contexts;
        for (const Message& m : messages) {
            if (m.source == source)
                contexts << m.context;
        }
        QCOMPARE(contexts, QStringList{context});
    }

    void modelTextsAreInTheCatalogue() {
        // The colour names come from the model, which knows no Qt: each must be in the catalogue.
        ui::language::install(*QCoreApplication::instance(), Language::English);
        // In the order of model::Curves, as the two are compared index by index.
        const QStringList english{QStringLiteral("grey"), QStringLiteral("red"),
                                  QStringLiteral("blue")};
        // The sizes must agree before the loop uses the index of one list on the other. The cast
        // gives QCOMPARE two operands of the same type.
        QCOMPARE(qsizetype(model::Curves.size()), english.size());
        for (std::size_t i = 0; i < model::Curves.size(); ++i) {
            // Copied into a std::string because translate() needs text that ends in a NUL.
            const std::string colour(model::Curves[i].colour);
            QCOMPARE(QCoreApplication::translate("model::Curves", colour.c_str()),
                     english[qsizetype(i)]);
        }
    }
};

// Creates the QApplication that the widgets and QCoreApplication::instance() above rely on.
QTEST_MAIN(LanguageTest)
#include "tst_language.moc"
