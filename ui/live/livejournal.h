// A recording written to disk as it grows, so that a program that is killed, crashes or loses
// its power keeps the readings taken: each reading is appended to the journal and handed to the
// system at once. A lock file beside the journal tells which program writes it, so that two
// programs running at the same time never share a journal, and the next start finds the
// journals of recordings that were never ended (their lock is gone or stale) and offers them.
//
// The journal is plain UTF-8 text, one entry a line, fields separated by tabs:
//
//     Brauntrunk-Aufnahme
//     begonnen	2026-12-18T09:15:00.000Z
//     quelle	/dev/ttyACM0
//     namen	Kaffee	Raum
//     0	85.25	21.5
//     0.016666666666666666	85.125
//
// The names line comes again when the columns change; number lines hold the time, min, and a
// temperature per column (empty for a gap), written exactly (the shortest decimal that reads back
// as the same double). Only complete lines count: a line cut short by the end of the program is
// left out, and so is any line that cannot be read.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace sources::live {
class Recording;
}

namespace ui::live {

/// What a journal holds.
struct JournalContents {
    QDateTime started; ///< the start of the recording, UTC; invalid when not given
    QString source;    ///< the source's name
    QStringList names; ///< the temperature columns' names as last written
    std::vector<double> times;
    std::vector<std::vector<std::optional<double>>> rows;
};

/// The entries of a journal's text; nullopt when it does not begin with the journal's first line.
std::optional<JournalContents> parseJournal(QByteArrayView text);

/// A journal found at start that no running program writes, locked now by this program.
struct UnfinishedJournal {
    QString path;
    std::unique_ptr<QLockFile> lock;
    JournalContents contents;

    UnfinishedJournal();
    UnfinishedJournal(UnfinishedJournal&&) noexcept;
    UnfinishedJournal& operator=(UnfinishedJournal&&) noexcept;
    ~UnfinishedJournal();
    /// Removes the journal and its lock file.
    void remove();
};

/// The journals in folder that no running program writes, the newest recording first. Each one
/// returned is locked by this program until it is removed or let go.
std::vector<UnfinishedJournal> unfinishedJournals(const QString& folder);

class LiveJournal {
public:
    /// Journals are written in folder (made when needed).
    explicit LiveJournal(QString folder = defaultFolder());
    /// Closes the journal and lets go of its lock; the file stays, for the next start.
    ~LiveJournal();
    LiveJournal(const LiveJournal&) = delete;
    LiveJournal& operator=(const LiveJournal&) = delete;

    /// The application's data folder (QStandardPaths::AppDataLocation).
    static QString defaultFolder();
    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder) { m_folder = folder; }

    /// Removes the journal of the moment and begins a new one for a recording from source begun
    /// at started; false where the folder or the file cannot be written (no journal then).
    bool begin(const QDateTime& started, const QString& source);
    /// Writes what recording took since the last call: the columns' names where they changed,
    /// then each new reading; hands them to the system at once.
    void append(const sources::live::Recording& recording);
    /// Takes over a journal found at start as the journal of the moment (nothing more is written
    /// to it).
    void adopt(UnfinishedJournal journal);
    /// Removes the journal of the moment and its lock file.
    void discard();
    /// Lets go of the journal of the moment and leaves it for the next start.
    void release() { close(); }
    /// The journal of the moment; empty without one.
    const QString& path() const { return m_path; }
    /// Readings written to the journal of the moment.
    std::size_t written() const { return m_written; }

private:
    void close();

    QString m_folder;
    QString m_path;
    QFile m_file;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_names;
    std::size_t m_written = 0;
};

} // namespace ui::live
