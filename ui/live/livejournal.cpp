#include "ui/live/livejournal.h"

#include "sources/live/recording.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

namespace ui::live {

namespace {

constexpr char FirstLine[] = "Brauntrunk-Aufnahme";
constexpr char StartedKey[] = "begonnen";
constexpr char SourceKey[] = "quelle";
constexpr char NamesKey[] = "namen";
constexpr char Suffix[] = ".journal";

QString lockPath(const QString& path) {
    return path + QLatin1String(".lock");
}

/// A lock that never counts as stale by its age: a recording may run for hours. A lock whose
/// program is gone counts as stale all the same.
std::unique_ptr<QLockFile> makeLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(lockPath(path));
    lock->setStaleLockTime(0);
    return lock;
}

/// A name or source on one line of its own field: tabs and line breaks become spaces.
QByteArray field(const QString& text) {
    QString plain = text;
    for (QChar& c : plain)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return plain.toUtf8();
}

void appendNumber(QByteArray& line, double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    line.append(buffer, result.ptr - buffer);
}

std::optional<double> number(QByteArrayView text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<JournalContents> parseJournal(QByteArrayView text) {
    JournalContents contents;
    bool first = true;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype end = text.indexOf('\n', at);
        // A line without its end was cut short: left out.
        if (end < 0)
            break;
        QByteArrayView line = text.sliced(at, end - at);
        at = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (first) {
            if (line != QByteArrayView(FirstLine))
                return std::nullopt;
            first = false;
            continue;
        }
        const QList<QByteArray> fields = line.toByteArray().split('\t');
        const QByteArray& key = fields.front();
        if (key == StartedKey && fields.size() == 2) {
            contents.started =
                QDateTime::fromString(QString::fromUtf8(fields[1]), Qt::ISODateWithMs);
        } else if (key == SourceKey && fields.size() == 2) {
            contents.source = QString::fromUtf8(fields[1]);
        } else if (key == NamesKey) {
            contents.names.clear();
            for (qsizetype i = 1; i < fields.size(); ++i)
                contents.names << QString::fromUtf8(fields[i]);
        } else if (const std::optional<double> minutes = number(key)) {
            std::vector<std::optional<double>> row;
            bool readable = true;
            for (qsizetype i = 1; i < fields.size() && readable; ++i) {
                if (fields[i].isEmpty()) {
                    row.emplace_back();
                } else if (const std::optional<double> celsius = number(fields[i])) {
                    row.push_back(celsius);
                } else {
                    readable = false;
                }
            }
            if (readable) {
                contents.times.push_back(*minutes);
                contents.rows.push_back(std::move(row));
            }
        }
    }
    if (first)
        return std::nullopt;
    return contents;
}

UnfinishedJournal::UnfinishedJournal() = default;
UnfinishedJournal::UnfinishedJournal(UnfinishedJournal&&) noexcept = default;
UnfinishedJournal& UnfinishedJournal::operator=(UnfinishedJournal&&) noexcept = default;
UnfinishedJournal::~UnfinishedJournal() = default;

void UnfinishedJournal::remove() {
    if (!path.isEmpty())
        QFile::remove(path);
    // Unlocking removes the lock file.
    lock.reset();
    path.clear();
}

std::vector<UnfinishedJournal> unfinishedJournals(const QString& folder) {
    std::vector<UnfinishedJournal> found;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QLatin1String("*") + QLatin1String(Suffix)}, QDir::Files);
    for (const QString& name : names) {
        UnfinishedJournal journal;
        journal.path = dir.filePath(name);
        journal.lock = makeLock(journal.path);
        // A journal whose program still runs is that program's.
        if (!journal.lock->tryLock(0))
            continue;
        QFile file(journal.path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::optional<JournalContents> contents = parseJournal(file.readAll());
        if (!contents)
            continue;
        journal.contents = std::move(*contents);
        found.push_back(std::move(journal));
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.contents.started > b.contents.started;
    });
    return found;
}

LiveJournal::LiveJournal(QString folder)
    : m_folder(std::move(folder)) {}

LiveJournal::~LiveJournal() {
    close();
}

QString LiveJournal::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void LiveJournal::close() {
    m_file.close();
    m_lock.reset();
    m_path.clear();
    m_names.clear();
    m_written = 0;
}

void LiveJournal::discard() {
    const QString path = m_path;
    m_file.close();
    if (!path.isEmpty())
        QFile::remove(path);
    close();
}

bool LiveJournal::begin(const QDateTime& started, const QString& source) {
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder)) {
        discard();
        return false;
    }
    const QString base = QDir(m_folder).filePath(
        QStringLiteral("aufnahme-%1-%2")
            .arg(started.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")))
            .arg(QCoreApplication::applicationPid()));
    QString path = base + QLatin1String(Suffix);
    for (int i = 2; QFileInfo::exists(path) || QFileInfo::exists(lockPath(path)); ++i)
        path = base + QStringLiteral("-%1").arg(i) + QLatin1String(Suffix);
    // The name is chosen while the journal before still exists: never the same file again.
    discard();
    auto lock = makeLock(path);
    if (!lock->tryLock(0))
        return false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        lock.reset();
        return false;
    }
    m_lock = std::move(lock);
    m_path = path;
    QByteArray head = FirstLine;
    head += '\n';
    head += StartedKey;
    head += '\t';
    head += started.toUTC().toString(Qt::ISODateWithMs).toUtf8();
    head += '\n';
    head += SourceKey;
    head += '\t';
    head += field(source);
    head += '\n';
    m_file.write(head);
    m_file.flush();
    return true;
}

void LiveJournal::append(const sources::live::Recording& recording) {
    if (!m_file.isOpen())
        return;
    QByteArray text;
    QStringList names;
    for (const model::measured::Series& series : recording.series())
        names << QString::fromStdString(series.name);
    if (names != m_names) {
        text += NamesKey;
        for (const QString& name : names) {
            text += '\t';
            text += field(name);
        }
        text += '\n';
        m_names = names;
    }
    const auto& times = recording.times();
    const auto& rows = recording.rows();
    const std::size_t count = std::min(times.size(), rows.size());
    for (; m_written < count; ++m_written) {
        appendNumber(text, times[m_written]);
        for (const std::optional<double>& celsius : rows[m_written]) {
            text += '\t';
            if (celsius)
                appendNumber(text, *celsius);
        }
        text += '\n';
    }
    if (!text.isEmpty()) {
        m_file.write(text);
        m_file.flush();
    }
}

void LiveJournal::adopt(UnfinishedJournal journal) {
    discard();
    m_path = std::exchange(journal.path, QString());
    m_lock = std::move(journal.lock);
    m_written = journal.contents.times.size();
}

} // namespace ui::live
