// The remembered view: zoom and full screen come back at the next start; a missing, unreadable
// or nonsensical settings file gives the 100 % default. The settings file is read and written by
// the program's own reader and writer: only its own entries in the form it writes them count, and
// nothing in the file's place (a FIFO, a symlink to one, a huge file) blocks the start, slows a
// zoom step or is replaced. Never touches the user's own settings.
#include "formfixture.h"
#include "settingsplaces.h"

#include "ui/view/settingsfile.h"
#include "ui/view/viewsettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using ui::view::settingsfile::Values;

// QTest::addColumn<Values>() and QFETCH(Values, ...) pass the rows through Qt's meta-type system,
// so the type has to be declared to it. The macro has to stand outside any namespace and before
// the first table that uses the type.
Q_DECLARE_METATYPE(ui::view::settingsfile::Values)

namespace settingsfile {

/// How QCOMPARE shows a Values.
char* toString(const Values& values) {
    // One generic lambda serves all three optionals. Each show function has to return a
    // QByteArray, since both branches of the conditional need one type. An unset zoom with full
    // screen false and "en" comes out as "zoom none, full screen false, language en", so unset and
    // false stay apart in a failure message.
    const auto shown = [](const auto& value, auto show) {
        return value ? show(*value) : QByteArray("none");
    };
    const QByteArray text =
        "zoom " + shown(values.zoomPercent, [](int v) { return QByteArray::number(v); }) +
        ", full screen " +
        shown(values.fullScreen, [](bool v) { return QByteArray(v ? "true" : "false"); }) +
        ", language " + shown(values.language, [](const QString& v) { return v.toUtf8(); });
    // text dies with this call, so the caller gets a copy of its own. qstrdup allocates with
    // new[], and the caller has to release the result with delete[].
    return qstrdup(text.constData());
}

} // namespace settingsfile

namespace {

// An empty optional, written {} in the tables, stands for an entry that is absent or refused. That
// is not the same as a default: entries({}, false, "de") demands that full screen was read as
// false, while {} demands that nothing was read.
Values entries(std::optional<int> zoomPercent, std::optional<bool> fullScreen,
               std::optional<QString> language) {
    return {zoomPercent, fullScreen, std::move(language)};
}

// All three entries unset: what a parse has to give when it accepts nothing.
const Values none;

/// The file a program that remembered 150 % in presentation mode and English leaves.
const QByteArray written = "[General]\nlanguage=en\n\n[view]\nfullScreen=true\nzoomPercent=150\n";

// A file that is missing or cannot be opened gives the same empty array as an empty file. The
// "nothing" row of theProgramWritesWhatQSettingsWrites depends on that: no value is set there, so
// it does not matter whether QSettings made a file.
QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folder first, because the place of the user's settings file need not exist yet. A
// failing mkpath shows up as a failing open. The destructor of the QFile flushes and closes on
// return, so a caller can read the path straight away.
bool writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

/// A window that is not the program's: all the remembered view may use of it is its zoom, its
/// presentation mode and word of their changes.
class PlainView final : public ui::view::viewsettings::RememberedView {
public:
    QWidget window;
    int zoom = 100;
    bool presentation = false;

    QWidget& viewWindow() override { return window; }
    int zoomPercent() const override { return zoom; }
    // The new value is stored before the listeners run, because they ask the view itself for its
    // state. There is no range check and no test for an unchanged value: each call tells the
    // listeners.
    void setZoomPercent(int percent) override {
        zoom = percent;
        tell();
    }
    bool isPresentation() const override { return presentation; }
    void setPresentation(bool on) override {
        presentation = on;
        // Only switching on touches the window. Switching off leaves it full screen, so the state
        // that is saved then has to come from isPresentation() and not from the window.
        if (on)
            window.showFullScreen();
        tell();
    }
    // Listeners are added, never replaced or removed, and live as long as the view. Whatever they
    // capture must live as long too.
    void onViewChanged(std::function<void()> changed) override {
        m_listeners.push_back(std::move(changed));
    }

private:
    // Calls the listeners in the order they were added. A listener must not call onViewChanged()
    // from here, as push_back may move the vector that the loop is walking.
    void tell() {
        for (const auto& listener : m_listeners)
            listener();
    }
    std::vector<std::function<void()>> m_listeners;
};

} // namespace

// Qt Test calls the private slots in the order of declaration. A slot ending in _data fills a
// table, and the slot of the same name then runs once for each row. initTestCase, init and
// cleanupTestCase are reserved names: the first and last run once, init before each test and each
// row.
class ViewSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode and the two names decide which file a QSettings without arguments opens. They have
    // to be set before the first such object exists, or the tests would clear and write the
    // settings of a real user.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("BrauntrunkTest"));
        QCoreApplication::setApplicationName(QStringLiteral("BrauntrunkTest"));
    }

    // Empties the shared settings file before each test and each row, so that a zoom remembered by
    // one row is not what the next one starts with. Tests that use a path in a QTemporaryDir do
    // not depend on it.
    void init() { QSettings().clear(); }
    void cleanupTestCase() { QSettings().clear(); }

    void aMissingFileGivesTheDefault() {
        QTemporaryDir dir;
        // The folder is new and empty, so the file cannot exist. Opening a QSettings for reading
        // does not create it.
        const QSettings settings(dir.filePath("none.conf"), QSettings::IniFormat);
        const ui::view::viewsettings::ViewState state = ui::view::viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 100);
        QCOMPARE(state.fullScreen, false);
    }

    void unreadableOrNonsensicalEntriesGiveTheDefault_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("\x01\x02[[[not ini\xff\xfe\n=\n");
        // 137 is a proper number between the accepted 125 and 150, so converting the text is not
        // enough: the value has to be one of the zoom steps.
        QTest::newRow("zoom not a step") << QByteArray("[view]\nzoomPercent=137\n");
        QTest::newRow("zoom not a number") << QByteArray("[view]\nzoomPercent=gross\n");
        QTest::newRow("negative zoom") << QByteArray("[view]\nzoomPercent=-100\n");
    }

    void unreadableOrNonsensicalEntriesGiveTheDefault() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("view.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out the buffer. QSettings opens the path on its own and might otherwise
        // see an empty file, which would give 100 for the wrong reason.
        file.close();
        const QSettings settings(file.fileName(), QSettings::IniFormat);
        QCOMPARE(ui::view::viewsettings::load(settings).zoomPercent, 100);
    }

    void aFileQtFlagsAsBrokenGivesTheDefault_data() {
        QTest::addColumn<QByteArray>("content");
        // Qt reads what it can of a malformed INI file and reports FormatError; here what it
        // could read is a zoom step and full screen. (Most broken lines Qt skips without a
        // word, as the garbage above: an unclosed section header is one it flags.)
        QTest::newRow("section header not closed, before the entries")
            << QByteArray("[view\nzoomPercent=150\nfullScreen=true\n");
        // The flaw comes after both entries have been read in good order, so only the status of
        // the QSettings tells that this file is broken.
        QTest::newRow("section header not closed, after the entries")
            << QByteArray("[view]\nzoomPercent=150\nfullScreen=true\n[other\n");
    }

    void aFileQtFlagsAsBrokenGivesTheDefault() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        QFile file(dir.filePath("view.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QSettings settings(file.fileName(), QSettings::IniFormat);
        // What the file is about: Qt calls it broken, yet hands out the values it read.
        QCOMPARE(settings.status(), QSettings::FormatError);
        // These two checks guard the test itself: without usable values in the broken file, the
        // defaults further down would prove nothing.
        QCOMPARE(settings.value(QStringLiteral("view/zoomPercent")).toInt(), 150);
        QCOMPARE(settings.value(QStringLiteral("view/fullScreen")).toBool(), true);
        // A view read from a broken file is not trusted, not even in part.
        const ui::view::viewsettings::ViewState state = ui::view::viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 100);
        QCOMPARE(state.fullScreen, false);
    }

    void aFolderInPlaceOfTheFileGivesTheDefault() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("view.conf")));
        const QSettings settings(dir.filePath("view.conf"), QSettings::IniFormat);
        // Unlike a missing file, which is no error to QSettings, a folder cannot be opened as a
        // file and sets the status.
        QCOMPARE(settings.status(), QSettings::AccessError);
        const ui::view::viewsettings::ViewState state = ui::view::viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 100);
        QCOMPARE(state.fullScreen, false);
    }

    void savedStateLoadsBack() {
        QTemporaryDir dir;
        {
            // The inner scope ends this QSettings, and its destructor writes the pending changes,
            // before the second object opens the file. Both saved values differ from the defaults
            // of 100 and false, so a load that fell back to them would fail.
            QSettings settings(dir.filePath("view.conf"), QSettings::IniFormat);
            ui::view::viewsettings::save(settings, {175, true});
        }
        const QSettings settings(dir.filePath("view.conf"), QSettings::IniFormat);
        const ui::view::viewsettings::ViewState state = ui::view::viewsettings::load(settings);
        QCOMPARE(state.zoomPercent, 175);
        QCOMPARE(state.fullScreen, true);
    }

    void theWindowComesBackInTheViewItWasLeftIn() {
        // The user's settings location is the test one here.
        QVERIFY(QSettings().fileName().contains(QStringLiteral(".qttest")));
        {
            // init() has emptied the settings, so the first form starts with the default. Nothing
            // here calls save: the two changes are remembered as they are made, because
            // showRemembered() has to run before them. The scope destroys the first form before
            // the second one reads the file.
            TForm1 form;
            ui::view::viewsettings::showRemembered(form);
            QCOMPARE(form.zoomPercent(), 100);
            QVERIFY(!form.isPresentation());
            form.setZoomPercent(150);
            form.setPresentation(true);
        }
        TForm1 form;
        ui::view::viewsettings::showRemembered(form);
        QCOMPARE(form.zoomPercent(), 150);
        QVERIFY(form.isPresentation());
        // Full screen is presentation mode.
        QVERIFY(form.isPresentation());
        // Presentation mode also changes the look of the chart, so a form that merely filled the
        // screen would not pass.
        QVERIFY(form.chartStyle() != diagram::ChartStyle{});
        // The window system may grant full screen only after some events have been handled, so
        // this check is repeated until it holds or times out.
        QTRY_VERIFY(form.isFullScreen());
        // The form is still alive when the file is read, so the change must have been saved at
        // once and not on closing. The zoom of 150 must survive it.
        form.setPresentation(false);
        QCOMPARE(ui::view::viewsettings::load(QSettings()).fullScreen, false);
        QCOMPARE(ui::view::viewsettings::load(QSettings()).zoomPercent, 150);
    }
    void anyWindowComesBackInTheViewItWasLeftIn_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("zoomPercent");
        QTest::addColumn<bool>("presentation");
        QTest::newRow("nothing remembered") << QByteArray() << 100 << false;
        QTest::newRow("150 % in presentation mode") << written << 150 << true;
        QTest::newRow("125 %") << QByteArray("[view]\nzoomPercent=125\nfullScreen=false\n") << 125
                               << false;
    }

    void anyWindowComesBackInTheViewItWasLeftIn() {
        QFETCH(QByteArray, text);
        QFETCH(int, zoomPercent);
        QFETCH(bool, presentation);
        const QString path = ui::view::settingsfile::userFile();
        const settingsplaces::RemovedAtEnd removed(path);
        // For the row without text no file is written, so the view meets the settings as init()
        // left them, without entries.
        if (!text.isEmpty())
            QVERIFY(writeFile(path, text));
        PlainView view;
        // 90 is neither the default nor a value in the table. If showRemembered() left the zoom
        // alone when nothing is remembered, the first row would find 90 instead of 100.
        view.zoom = 90;
        ui::view::viewsettings::showRemembered(view);
        QCOMPARE(view.zoom, zoomPercent);
        QCOMPARE(view.presentation, presentation);
        // Shown full screen in presentation mode, else maximised.
        QCOMPARE(view.window.isFullScreen(), presentation);
        QCOMPARE(view.window.isMaximized(), !presentation);
        // Every change from then on is remembered, with the other half of the view as it stands.
        view.setPresentation(!presentation);
        // Take the 150 % row: presentation goes from true to false, and the file must then hold
        // false with 150. The zoom change that follows must give 175, still with false. Saving one
        // half must not reset the other.
        QCOMPARE(ui::view::viewsettings::load(path).fullScreen, !presentation);
        QCOMPARE(ui::view::viewsettings::load(path).zoomPercent, zoomPercent);
        view.setZoomPercent(175);
        QCOMPARE(ui::view::viewsettings::load(path).zoomPercent, 175);
        QCOMPARE(ui::view::viewsettings::load(path).fullScreen, !presentation);
    }

    // The rows hold parse() to a stricter form than QSettings. 4294967446 is 2^32 + 150 and would
    // pass as 150 if it were cut to 32 bits. The escape in e\x6e makes QSettings read "en", yet
    // the entry is refused because the program does not write it that way.
    void theProgramReadsOnlyItsOwnEntries_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Values>("expected");
        const QByteArray view = "[view]\nzoomPercent=150\n";

        QTest::newRow("as the program writes them") << written << entries(150, true, "en");
        QTest::newRow("not full screen, German")
            << QByteArray("[General]\nlanguage=de\n\n[view]\nfullScreen=false\n")
            << entries({}, false, "de");
        QTest::newRow("smallest and largest zoom")
            << QByteArray("[view]\nzoomPercent=75\n[view]\nzoomPercent=300\n")
            << entries(300, {}, {});
        QTest::newRow("empty") << QByteArray() << none;

        // Full screen is "true" or "false", as QSettings writes a bool; nothing else.
        for (const char* value : {"garbage", "1", "0", "TRUE", "yes", "", "true false", "\"\""})
            QTest::addRow("full screen %s", value)
                << QByteArray("[view]\nfullScreen=") + value + '\n'
                << none;
        // The zoom is a step, written as QSettings writes an int.
        for (const char* value : {"137", "+150", "0150", "150.0", "150%", "-100", "1e2",
                                  "4294967446", "150, 200", "@Variant(150)", "gross"})
            QTest::addRow("zoom %s", value) << QByteArray("[view]\nzoomPercent=") + value + '\n'
                                            << none;
        // The language is a code the program knows, a string.
        for (const char* value :
             {"EN", "en_GB", "fr", "English", "en, de", "@ByteArray(en)", "e\\x6e", "@@en"})
            QTest::addRow("language %s", value) << QByteArray("language=") + value + '\n' << none;

        QTest::newRow("in double quotes")
            << QByteArray("language=\"en\"\n[view]\nzoomPercent=\"150\"\n")
            << entries(150, {}, "en");
        QTest::newRow("blanks and comments")
            << QByteArray("; the view\n  [ view ]  \n\t zoomPercent =  150 ; remembered\n")
            << entries(150, {}, {});
        QTest::newRow("the last of repeated entries counts")
            << QByteArray("[view]\nzoomPercent=150\nzoomPercent=200\n") << entries(200, {}, {});
        // A bad repetition also wipes out the good value before it: 137 is no step, and the result
        // is unset rather than 150.
        QTest::newRow("also when it is bad")
            << QByteArray("[view]\nzoomPercent=150\nzoomPercent=137\n") << none;
        // A section that comes again continues the earlier one. The zoom goes from 150 to 175,
        // full screen comes from the second [view] and the language from [General], so the result
        // draws on three of the four sections.
        QTest::newRow("repeated sections")
            << QByteArray("[view]\nzoomPercent=150\n[General]\nlanguage=en\n[view]\n"
                          "fullScreen=true\n[view]\nzoomPercent=175\n")
            << entries(175, true, "en");

        QTest::newRow("CR LF") << QByteArray(written).replace("\n", "\r\n")
                               << entries(150, true, "en");
        QTest::newRow("CR") << QByteArray(written).replace('\n', '\r') << entries(150, true, "en");
        // The three bytes are the UTF-8 byte order mark. If they were not skipped, the first line
        // would not begin with a bracket and [General] would not be seen as a section.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF") + written << entries(150, true, "en");

        // Entries before any section header belong to the general group. Their keys are then
        // zoomPercent and fullScreen without "view/", which are not the ones the program looks up.
        QTest::newRow("view entries without their group")
            << QByteArray("zoomPercent=150\nfullScreen=true\n") << none;
        QTest::newRow("the language in a group")
            << QByteArray("[view]\nlanguage=en\n[Sprache]\nlanguage=en\n") << none;
        // QSettings finds "view/zoomPercent" only in the section [view].
        QTest::newRow("group in the key")
            << QByteArray("[General]\nview/zoomPercent=150\nview\\fullScreen=true\n") << none;
        QTest::newRow("[general] in small letters")
            << QByteArray("[general]\nlanguage=en\n") << entries({}, {}, "en");
        QTest::newRow("[View] is another group") << QByteArray("[View]\nzoomPercent=150\n") << none;
        QTest::newRow("[%General] is another group")
            << QByteArray("[%General]\nlanguage=en\n") << none;
        QTest::newRow("keys in other case or other groups")
            << QByteArray("[view]\nZoomPercent=150\nfullscreen=true\nzoom=150\n[other]\n"
                          "zoomPercent=150\n")
            << none;
        QTest::newRow("other entries around")
            << QByteArray("[other]\nkey=1\n\n") + written + "[more]\nkey=2\n"
            << entries(150, true, "en");

        // QSettings calls such a file broken; nothing of it is trusted.
        QTest::newRow("section header without ]")
            << QByteArray("[General]\nlanguage=en\n[view\nzoomPercent=150\n") << none;
        // Here the flaw is the very last line, after three good entries. The parser can therefore
        // hand out nothing before it has gone through the whole text.
        QTest::newRow("section header without ] at the end")
            << QByteArray(written) + "[other" << none;
        QTest::newRow("binary garbage") << QByteArray("\x01\x02[[[not ini\xff\xfe\n=\n") << none;

        // The length has to be given, because a QByteArray made from a plain literal ends at the
        // first NUL. It is 7 bytes for the header line, 15 for the entry, then the NUL and the
        // line end: 24.
        QTest::newRow("a NUL in the value")
            << QByteArray("[view]\nzoomPercent=150\0\n", 24) << none;
        QTest::newRow("NULs on another line")
            << QByteArray("\0\0\0\n[view]\nzoomPercent=150\n", 28) << entries(150, {}, {});
        QTest::newRow("a long line before")
            << QByteArray(12000, 'x') + '\n' + view << entries(150, {}, {});
        QTest::newRow("a long line without an end after")
            << view + "junk=" + QByteArray(15000, 'x') << entries(150, {}, {});
        // The semicolon turns the filling into a comment, so the size is the only thing being
        // tested. The text is filled up to exactly MaxBytes, which is still accepted. One more
        // line end, harmless in itself, makes the whole text count for nothing.
        QByteArray full = view + ';';
        full += QByteArray(ui::view::settingsfile::MaxBytes - full.size(), 'x');
        QTest::newRow("as large as a settings file may be") << full << entries(150, {}, {});
        QTest::newRow("one byte larger") << full + '\n' << none;
    }

    void theProgramReadsOnlyItsOwnEntries() {
        QFETCH(QByteArray, text);
        QFETCH(Values, expected);
        QCOMPARE(ui::view::settingsfile::parse(text), expected);

        // What the program takes from a file, QSettings reads the same way.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("view.conf"));
        QVERIFY(writeFile(path, text));
        const QSettings settings(path, QSettings::IniFormat);
        // The comparison goes one way only. For an entry that parse() refuses, such as
        // fullScreen=1, QSettings may well hand out a value, and that is not checked. Comparing as
        // text keeps "1" from passing for true.
        if (expected.zoomPercent)
            QCOMPARE(settings.value(QStringLiteral("view/zoomPercent")).toString(),
                     QString::number(*expected.zoomPercent));
        if (expected.fullScreen)
            QCOMPARE(settings.value(QStringLiteral("view/fullScreen")).toString(),
                     QLatin1String(*expected.fullScreen ? "true" : "false"));
        if (expected.language)
            QCOMPARE(settings.value(QStringLiteral("language")).toString(), *expected.language);
    }

    void theProgramWritesWhatQSettingsWrites_data() {
        QTest::addColumn<Values>("values");
        QTest::newRow("all") << entries(150, true, "en");
        // False is written as an entry of its own, while an unset value leaves no line at all.
        QTest::newRow("the view") << entries(75, false, {});
        QTest::newRow("the zoom") << entries(300, {}, {});
        QTest::newRow("full screen") << entries({}, true, {});
        QTest::newRow("the language") << entries({}, {}, "de");
        QTest::newRow("the language and the zoom") << entries(100, {}, "en");
        QTest::newRow("nothing") << none;
    }

    void theProgramWritesWhatQSettingsWrites() {
        QFETCH(Values, values);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("view.conf"));
        {
            // The destructor at the end of this scope writes the file, so the scope must close
            // before fileText() reads it. Only values that are set are passed on, so QSettings
            // writes no group without entries.
            QSettings settings(path, QSettings::IniFormat);
            if (values.zoomPercent)
                settings.setValue(QStringLiteral("view/zoomPercent"), *values.zoomPercent);
            if (values.fullScreen)
                settings.setValue(QStringLiteral("view/fullScreen"), *values.fullScreen);
            if (values.language)
                settings.setValue(QStringLiteral("language"), *values.language);
        }
        const QByteArray text = ui::view::settingsfile::serialize(values);
        // Compared byte for byte: the order of the groups and keys and the blank line between
        // groups have to match too, not just the values.
        QCOMPARE(text, fileText(path));
        QCOMPARE(ui::view::settingsfile::parse(text), values);
    }

    void theProgramWritesNothingItWouldNotRead_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<Values>("readBack");
        // One bad value costs only its own entry: 137 is left out, while full screen and the
        // language are still written.
        QTest::newRow("zoom no step") << entries(137, true, "en") << entries({}, true, "en");
        QTest::newRow("unknown language") << entries(150, {}, "EN") << entries(150, {}, {});
        // Written out as it stands, this value would end its line and add a [view] section with a
        // zoom of 300. It has to be dropped whole, not cut down to "en".
        QTest::newRow("a language that would add entries")
            << entries({}, {}, "en\n[view]\nzoomPercent=300") << none;
    }

    void theProgramWritesNothingItWouldNotRead() {
        QFETCH(Values, values);
        QFETCH(Values, readBack);
        const QByteArray text = ui::view::settingsfile::serialize(values);
        QCOMPARE(ui::view::settingsfile::parse(text), readBack);
        // The text must equal the one made from the surviving values alone. This rules out
        // leftovers that parse() would pass over, such as a key without a value or an empty
        // section.
        QCOMPARE(text, ui::view::settingsfile::serialize(readBack));
    }

    void theSettingsFileIsWhereQSettingsKeepsIt() {
        QCOMPARE(ui::view::settingsfile::userFile(), QSettings().fileName());
        // Also for names with blanks and umlauts.
        const QString organisation = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Kaffee Küche"));
        QCoreApplication::setApplicationName(QStringLiteral("Braun trunk"));
        const QString file = ui::view::settingsfile::userFile();
        const QString qtFile = QSettings().fileName();
        // The names go back before the comparison, because a failing QCOMPARE leaves the function
        // at once. The tests after it would then work on the settings file of the other names.
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
        QCOMPARE(file, qtFile);
    }

    void theStartTakesOnlyWhatTheProgramWrote_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("zoomPercent");
        QTest::addColumn<bool>("presenting");
        QTest::newRow("as the program writes it") << written << 150 << true;
        // A bad entry does not spoil its neighbours: the zoom of 150 counts, and full screen falls
        // back to false. A broken section header, by contrast, voids the whole file.
        QTest::newRow("full screen garbage")
            << QByteArray("[view]\nzoomPercent=150\nfullScreen=garbage\n") << 150 << false;
        QTest::newRow("full screen 1")
            << QByteArray("[view]\nzoomPercent=150\nfullScreen=1\n") << 150 << false;
        // The text begins with valid entries for 150 and full screen, so 100 and false show that
        // an oversized file is ignored as a whole and not read up to the limit.
        QTest::newRow("larger than a settings file may be")
            << written + ';' + QByteArray(ui::view::settingsfile::MaxBytes, 'x') << 100 << false;
    }

    void theStartTakesOnlyWhatTheProgramWrote() {
        QFETCH(QByteArray, text);
        QFETCH(int, zoomPercent);
        QFETCH(bool, presenting);
        const QString path = ui::view::settingsfile::userFile();
        const settingsplaces::RemovedAtEnd removed(path);
        QVERIFY(writeFile(path, text));
        TForm1 form;
        ui::view::viewsettings::showRemembered(form);
        QCOMPARE(form.zoomPercent(), zoomPercent);
        QCOMPARE(form.isPresentation(), presenting);
    }

    void nothingInPlaceOfTheFileBlocksTheStartOrIsReplaced_data() {
        // In place of the settings file; the FIFO is made at fifo.
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("symlink to a FIFO") << QStringLiteral("symlink to a fifo");
        QTest::newRow("symlink that leads nowhere") << QStringLiteral("symlink to nothing");
    }

    void nothingInPlaceOfTheFileBlocksTheStartOrIsReplaced() {
        QFETCH(QString, kind);
        using namespace settingsplaces;
        QTemporaryDir dir;
        const QString path = ui::view::settingsfile::userFile();
        const RemovedAtEnd removed(path);
        // For the plain FIFO it stands at the settings path itself. Otherwise it lies in the
        // temporary folder and the settings path becomes a link to it. For "symlink to nothing"
        // this path is never created, which leaves the link dangling.
        const QString fifo = kind == QLatin1String("fifo") ? path : dir.filePath("fifo");
        if (kind != QLatin1String("symlink to nothing"))
            QVERIFY(makeFifo(fifo));
        if (kind != QLatin1String("fifo"))
            QVERIFY(makeSymlink(fifo, path));
        const QString before = kindAt(path);
        const FifoWatch watch(fifo);
        {
            TForm1 form;
            ui::view::viewsettings::showRemembered(form);
            QCOMPARE(form.zoomPercent(), 100);
            QVERIFY(!form.isPresentation());
            // Each of the three changes is an occasion to save, so the writing side meets the odd
            // file as well as the reading side at the start.
            form.setZoomPercent(150);
            form.setPresentation(true);
            form.setPresentation(false);
        }
        // Nobody opened the FIFO, let alone waited on it.
        QCOMPARE(watch.freed(), 0);
        // Both are still in place.
        QCOMPARE(kindAt(path), before);
        // symLinkTarget() is empty for anything but a link, so one comparison covers the FIFO at
        // the path itself and both links.
        QCOMPARE(QFileInfo(path).symLinkTarget(),
                 before == QLatin1String("symlink") ? fifo : QString());
        // A write through the dangling link would have created its target, so that has to be
        // missing still.
        QCOMPARE(kindAt(fifo), kind == QLatin1String("symlink to nothing")
                                   ? QStringLiteral("missing")
                                   : QStringLiteral("fifo"));
    }

    void aHugeFileIsNeitherReadNorRewritten() {
        using namespace settingsplaces;
        const QString path = ui::view::settingsfile::userFile();
        const RemovedAtEnd removed(path);
        // 100 MB, as a settings file that something else filled.
        QVERIFY(makeSparseFile(path, written, 100 * 1024 * 1024));
        // Taken after the file has been made and before the form starts, so that any write by the
        // program shows up as a difference.
        const FileStamp before = stampOf(path);
        {
            TForm1 form;
            ui::view::viewsettings::showRemembered(form);
            QCOMPARE(form.zoomPercent(), 100);
            QVERIFY(!form.isPresentation());
            // Six changes in all, counting the two of the presentation mode, and none may touch
            // the file. They end at 100 and not presenting, while the file still says 150 and full
            // screen.
            for (const int percent : {110, 125, 150, 100})
                form.setZoomPercent(percent);
            form.setPresentation(true);
            form.setPresentation(false);
        }
        QCOMPARE(stampOf(path), before);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the beginning is compared, which spares the test from reading the 100 MB itself.
        QCOMPARE(file.read(written.size()), written);
    }

    void aSymlinkToARegularFileWritesThatFile() {
        using namespace settingsplaces;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("brauntrunk.conf"));
        const QString path = ui::view::settingsfile::userFile();
        const RemovedAtEnd removed(path);
        // The target holds an entry foreign to the program and a language, but no view. This way
        // the test can tell what a save carries over from the old file and what it drops.
        QVERIFY(writeFile(target, "[other]\nkey=1\n\n[General]\nlanguage=en\n"));
        QVERIFY(makeSymlink(target, path));
        {
            TForm1 form;
            ui::view::viewsettings::showRemembered(form);
            // One zoom change has to write the complete view: full screen goes into the file as
            // false although it was never set here.
            form.setZoomPercent(150);
        }
        // Replacing the path with a new file would turn the link into a regular file and leave the
        // target as it was. The save has to go through the link.
        QCOMPARE(kindAt(path), QStringLiteral("symlink"));
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        // The program's own entries, the language among them; nothing else.
        QCOMPARE(fileText(target), ui::view::settingsfile::serialize(entries(150, false, "en")));
    }
};

// The tests create widgets, so an application object has to exist before the first of them; this
// macro supplies a main() that makes one and runs the class. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ViewSettingsTest)
#include "tst_viewsettings.moc"
