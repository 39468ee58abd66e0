/*
 * Gathers the window's state into a lesson, writes it to a file, and puts a lesson read from a
 * file back into the window. A successful save or open ends in remember(), which rewrites the
 * settings file of recent lessons; the menu is then rebuilt from that file, the only store of the
 * list. Opening reads and checks first, then cancels a running fit, then applies. Dialogs and
 * reports go through replaceable functions. The window needs its measured commands before this
 * object is built, because the constructor registers the lesson opener with them.
 */
#include "ui/lesson/lessoncommands.h"

#include "ui/Unit1.h"
#include "ui/language/language.h"
#include "ui/live/livecommands.h"
#include "ui/measured/measuredcommands.h"
#include "ui/measured/measureddata.h"
#include "ui/plainmessage.h"
#include "ui/quoted.h"
#include "ui/slidertable.h"
#include "ui/view/settingsfile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace ui::lesson {

namespace lf = sources::lessonfile;

namespace {

/// The key of the recent lessons in their settings file.
const QString RecentKey = QStringLiteral("recent/lessons");
/// The largest file of recent lessons that is read: five paths take well under this.
constexpr qint64 MaxRecentBytes = 64 * 1024;

/// Whether the file of recent lessons at path may be read and replaced: a regular file (a
/// symlink to one counts) of a size the program writes, or nothing yet. A FIFO or a device in
/// its place is never opened, so that it cannot hang the start.
bool usableRecentFile(const QString& path) {
    const QFileInfo info(path);
    // exists() follows a symlink, so a dangling link looks like a missing file; the second test
    // keeps it from being taken for one.
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isFile() && info.size() <= MaxRecentBytes;
}

// Only the part after the last dot counts, in upper or lower case, so a name typed with a
// capitalised suffix gets no second one.
bool hasLessonSuffix(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String(lf::Suffix), Qt::CaseInsensitive) == 0;
}

} // namespace

LessonCommands::LessonCommands(TForm1& window)
    : QObject(&window)
    , m_window(window) {
    m_save = new QAction(&window);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Added to the window itself, so that the shortcut works without the action standing in a
    // visible menu.
    window.addAction(m_save);
    // Ctrl+O is the measurements' open command, whose dialog offers lessons too.
    m_open = new QAction(&window);
    m_recentMenu = new QMenu(&window);
    m_recentFile = QFileInfo(ui::view::settingsfile::userFile()).absolutePath() +
                   QStringLiteral("/lessons.conf");
    retranslate();

    m_saveDialog = [this] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(
            &m_window, tr("Unterricht speichern"),
            QDir(folder).filePath(tr("Unterricht") + QLatin1Char('.') + QLatin1String(lf::Suffix)),
            tr("Unterricht (*.%1)").arg(QLatin1String(lf::Suffix)));
    };
    m_errorReport = [this](const QString& caption, const QString& text) {
        ui::plainMessage(&m_window, QMessageBox::Warning, caption, text);
    };
    m_noteReport = [this](const QString& caption, const QString& text) {
        ui::plainMessage(&m_window, QMessageBox::Information, caption, text);
    };

    connect(m_save, &QAction::triggered, this, &LessonCommands::saveWithDialog);
    connect(m_open, &QAction::triggered, this,
            [this] { m_window.measuredCommands()->openWithDialog(); });
    // The measured commands choose the file in their dialog and hand a lesson back through this
    // function, so both ways of opening end in open().
    m_window.measuredCommands()->setLessonOpener(
        [this](const QString& path) { return open(path); });
    // This object is no widget and gets no changeEvent; it learns of a new language by watching
    // the window's events.
    window.installEventFilter(this);
    updateRecentMenu();
}

QList<QAction*> LessonCommands::actions() const {
    return {m_open, m_save};
}

void LessonCommands::retranslate() {
    m_save->setText(tr("Unterricht speichern …"));
    m_open->setText(tr("Unterricht öffnen …"));
    m_recentMenu->setTitle(tr("Zuletzt geöffnet"));
}

bool LessonCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

QString LessonCommands::title() const {
    return tr("Unterricht");
}

// Measurements and fit stay unset when the window has none; apply() then clears the data and
// passes on an empty fit.
lf::Lesson LessonCommands::current() const {
    lf::Lesson lesson;
    lesson.sliders = ui::readPositions(m_window);
    const measured::MeasuredData& data = m_window.measuredData();
    if (!data.isEmpty()) {
        lf::Measurements m;
        m.source = data.source();
        m.series = data.series();
        m.assignment = data.assignment();
        m.timeUnitAssumed = data.lastRead().timeUnitAssumed;
        m.windows1252 = data.windows1252();
        m.skippedLines = data.lastRead().skippedLines;
        lesson.measurements = std::move(m);
    }
    if (const auto& fit = m_window.measuredCommands()->lastFit())
        lesson.fit = lf::Fit{fit->span, fit->result, fit->series, fit->report};
    lesson.language = ui::language::code(ui::language::current());
    lesson.presentation = m_window.isPresentation();
    return lesson;
}

bool LessonCommands::save(const QString& path) {
    QString target = path;
    // "stunde" becomes "stunde.brauntrunk" and "stunde.txt" becomes "stunde.txt.brauntrunk":
    // another suffix is kept, not replaced.
    if (!hasLessonSuffix(target))
        target += QLatin1Char('.') + QLatin1String(lf::Suffix);
    const QByteArray bytes = lf::write(current());
    // Atomically, as every file the program writes: a failure leaves the old file as it was.
    QSaveFile file(target);
    // A short write counts as a failure too. commit() comes last because it is what puts the new
    // file in the old one's place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        m_errorReport(title(), tr("Der Unterricht ließ sich nicht als %1 speichern: %2")
                                   .arg(ui::quotedPath(target), reason));
        return false;
    }
    remember(target);
    return true;
}

bool LessonCommands::saveWithDialog() {
    const QString path = m_saveDialog();
    // An empty path means the dialog was cancelled: nothing is saved and nothing is reported.
    return !path.isEmpty() && save(path);
}

bool LessonCommands::open(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Only a vanished file that the recent list names is handled here, by taking it off the list;
    // any other missing path goes on to readFile().
    if (!QFileInfo::exists(path) && recentLessons().contains(absolute)) {
        forget(absolute);
        m_noteReport(title(), tr("Die Datei %1 gibt es nicht mehr; sie steht nicht mehr unter "
                                 "„Zuletzt geöffnet“.")
                                  .arg(ui::quotedPath(absolute)));
        return false;
    }
    // A paused recording counts as recording too. The window may have no live commands, hence the
    // test for null.
    if (ui::live::LiveCommands* live = m_window.liveCommands(); live && live->isRecording()) {
        m_errorReport(title(), tr("Während einer Messung live lässt sich kein Unterricht öffnen. "
                                  "Beenden Sie zuerst die Messung."));
        return false;
    }
    // Read and checked in full before anything on screen changes.
    const lf::ReadResult read = lf::readFile(path);
    if (!read.ok()) {
        m_errorReport(title(), tr("Der Unterricht %1 lässt sich nicht öffnen; am Bildschirm "
                                  "bleibt alles, wie es war.\n\n%2")
                                   .arg(ui::quoted(name), read.error));
        return false;
    }
    // Cancelled only now that the lesson is known to be readable, so that a refused file does not
    // cost the user a running fit.
    m_window.measuredCommands()->cancelFit();
    apply(*read.lesson);
    remember(absolute);
    if (!read.notes.isEmpty())
        m_noteReport(title(), read.notes.join(QLatin1String("\n\n")));
    return true;
}

void LessonCommands::apply(const lf::Lesson& lesson) {
    // The language first: it renews the chart's raster, which the rest then draws on.
    if (const auto language = ui::language::fromCode(lesson.language);
        language && *language != ui::language::current())
        ui::language::install(*QCoreApplication::instance(), *language);
    m_window.setPresentation(lesson.presentation);

    measured::MeasuredData& data = m_window.measuredData();
    if (lesson.measurements) {
        const lf::Measurements& m = *lesson.measurements;
        model::measured::ReadResult result;
        result.series = m.series;
        result.timeUnitAssumed = m.timeUnitAssumed;
        result.windows1252 = m.windows1252;
        result.skippedLines = m.skippedLines;
        data.take(std::move(result), std::string(), m.source, {});
        // Set after take(), so that it applies to the lesson's series and not to those they
        // replace.
        data.setAssignment(m.assignment);
    } else {
        data.clear();
    }
    ui::setPositions(m_window, lesson.sliders);

    std::optional<measured::MeasuredCommands::FitRecord> fit;
    if (lesson.fit)
        fit = measured::MeasuredCommands::FitRecord{lesson.fit->span, lesson.fit->result,
                                                    lesson.fit->series, lesson.fit->report};
    // Last, when data and sliders are in place, and called even without a fit, so that the
    // measured commands learn that this lesson has none.
    m_window.measuredCommands()->restoreFit(std::move(fit));
}

void LessonCommands::setRecentFile(const QString& path) {
    m_recentFile = path;
    updateRecentMenu();
}

QStringList LessonCommands::recentLessons() const {
    // usableRecentFile() also accepts a file that does not exist yet; the second test returns an
    // empty list for it.
    if (!usableRecentFile(m_recentFile) || !QFileInfo(m_recentFile).isFile())
        return {};
    const QSettings settings(m_recentFile, QSettings::IniFormat);
    QStringList paths = settings.value(RecentKey).toStringList();
    // Blank and repeated entries go before the list is cut, so that they take none of the five
    // places.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, RecentCount);
}

void LessonCommands::storeRecent(const QStringList& paths) {
    if (!usableRecentFile(m_recentFile))
        return;
    QSettings settings(m_recentFile, QSettings::IniFormat);
    settings.setValue(RecentKey, paths);
    // Written out at once: recentLessons() wants an existing file, so without this the first
    // lesson ever stored would be missing from the menu rebuilt next.
    settings.sync();
    updateRecentMenu();
}

// With A, B, C, D, E stored, remembering C gives C, A, B, D, E, and remembering F gives F, A, B,
// C, D. Paths are made absolute first, so that one file named in two ways from the working folder
// is listed once.
void LessonCommands::remember(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = recentLessons();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    storeRecent(paths.mid(0, RecentCount));
}

// Compares the text exactly, so path must be absolute, as remember() stored it.
void LessonCommands::forget(const QString& path) {
    QStringList paths = recentLessons();
    paths.removeAll(path);
    storeRecent(paths);
}

void LessonCommands::updateRecentMenu() {
    m_recentMenu->clear();
    const QStringList paths = recentLessons();
    int number = 0;
    for (const QString& path : paths) {
        QString name = QFileInfo(path).fileName();
        // A single ampersand would mark a shortcut letter; doubled, it is shown as itself.
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The number goes in first and the name last, so that a "%1" within a file name is not
        // filled in. The leading ampersand makes the digit the entry's key.
        QAction* entry = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(name));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        entry->setData(path);
        // Queued: opening renews this menu, which deletes the entry.
        connect(
            entry, &QAction::triggered, this, [this, path] { open(path); }, Qt::QueuedConnection);
    }
    m_recentMenu->setEnabled(!paths.isEmpty());
}

} // namespace ui::lesson
