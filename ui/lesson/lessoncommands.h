// The commands for lessons: "Unterricht speichern …" (Ctrl+Shift+S) writes the window's state to
// a lesson file (sources/lessonfile.h), "Unterricht öffnen …" and Ctrl+O open one, and "Zuletzt
// geöffnet" lists the last five. A lesson file chosen, dropped or named on the command line
// opens through MeasuredCommands::openFile, which hands it here.
#pragma once

#include "sources/lessonfile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class TForm1;

namespace ui::lesson {

class LessonCommands : public QObject {
    Q_OBJECT

public:
    /// Asks for the file to save to; empty when cancelled. The default shows a QFileDialog.
    using SaveDialog = std::function<QString()>;
    /// Shows a failure (a warning) or a note (information). The defaults show message boxes.
    using Message = std::function<void(const QString& title, const QString& text)>;

    /// The number of lessons "Zuletzt geöffnet" lists.
    static constexpr int RecentCount = 5;

    /// Adds the commands to window and becomes the opener of its lesson files.
    explicit LessonCommands(TForm1& window);

    QAction* saveAction() const { return m_save; }
    QAction* openAction() const { return m_open; }
    /// "Zuletzt geöffnet": the last lessons opened or saved, newest first.
    QMenu* recentMenu() const { return m_recentMenu; }
    /// The save and open actions in menu order (the recent menu goes after them).
    QList<QAction*> actions() const;

    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void setErrorReport(Message report) { m_errorReport = std::move(report); }
    void setNoteReport(Message report) { m_noteReport = std::move(report); }
    /// The file the recent lessons are kept in: by default lessons.conf beside the user's
    /// settings file (which keeps only its own entries). Only a regular file of at most 64 KiB
    /// is read or replaced; anything else in its place is left alone and the list stays empty.
    void setRecentFile(const QString& path);
    QString recentFile() const { return m_recentFile; }

    /// The window's state as a lesson: the sliders, the measurements, the last fit, the language
    /// and presentation mode.
    sources::lessonfile::Lesson current() const;
    /// Writes the lesson to path atomically (the suffix .brauntrunk is added when missing); a
    /// failure is reported and leaves any file there as it was. Returns true on success.
    bool save(const QString& path);
    /// "Unterricht speichern …": asks for the file and saves.
    bool saveWithDialog();
    /// Opens the lesson at path: read and checked in full first, so that a file that cannot be
    /// read or is damaged is reported with what is wrong and changes nothing on screen. A newer
    /// version's file is opened with a note. Returns true when the lesson was opened.
    bool open(const QString& path);
    /// Makes the window show lesson.
    void apply(const sources::lessonfile::Lesson& lesson);

    /// The lessons of "Zuletzt geöffnet", newest first.
    QStringList recentLessons() const;
    /// Gives the actions and the menu their texts in the current language.
    void retranslate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remember(const QString& path);
    void forget(const QString& path);
    void storeRecent(const QStringList& paths);
    void updateRecentMenu();
    QString title() const;

    TForm1& m_window;
    QAction* m_save = nullptr;
    QAction* m_open = nullptr;
    QMenu* m_recentMenu = nullptr;
    SaveDialog m_saveDialog;
    Message m_errorReport;
    Message m_noteReport;
    QString m_recentFile;
};

} // namespace ui::lesson
