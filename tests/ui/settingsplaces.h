// Things found in place of the user's settings file that the program must neither block on nor
// damage (a FIFO, a symlink to one, a symlink that leads nowhere, a huge file), and a watch that
// frees a reader stuck on such a FIFO, so that a test of it fails instead of hanging.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settingsplaces {

/// What is at path itself, a symlink not followed: "missing", "file", "folder", "fifo",
/// "symlink" or "other".
inline QString kindAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("missing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("symlink");
    if (S_ISREG(info.st_mode))
        return QStringLiteral("file");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    return QStringLiteral("other");
}

/// Makes a FIFO at path, and the folder it is in.
inline bool makeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

/// Makes a symlink at link that leads to target, and the folder it is in.
inline bool makeSymlink(const QString& target, const QString& link) {
    QDir().mkpath(QFileInfo(link).absolutePath());
    return QFile::link(target, link);
}

/// Makes a file of size bytes at path that begins with head; the rest is a hole, so that a file
/// of 100 MB costs no time to make.
inline bool makeSparseFile(const QString& path, const QByteArray& head, qint64 size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(head) == head.size() && file.resize(size);
}

/// The identity and state of the file at path (symlinks followed): its inode, size and
/// modification time in nanoseconds; equal before and after means it was neither replaced nor
/// written.
struct FileStamp {
    qint64 inode = -1;
    qint64 size = -1;
    qint64 modified = -1;
    bool operator==(const FileStamp&) const = default;
};

inline FileStamp stampOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

/// Removes whatever path holds when the scope ends, also when a test fails early: a FIFO left
/// behind would block the next QSettings opened on it.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(QString path)
        : m_path(std::move(path)) {}
    ~RemovedAtEnd() {
        if (kindAt(m_path) == QLatin1String("folder"))
            QDir(m_path).removeRecursively();
        else
            QFile::remove(m_path);
    }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    QString m_path;
};

/// While it lives, frees every reader that blocks opening the FIFO at path, by opening it for
/// writing twice a second (which succeeds only while a reader waits) and closing it at once, so
/// that the reader sees an empty file. freed() counts the readers freed; a program that never
/// opens the FIFO leaves it at 0.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path)
        : m_path(QFile::encodeName(path)) {
        m_thread = std::thread([this] {
            std::unique_lock lock(m_mutex);
            while (
                !m_stop.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_done; })) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ++m_freed;
                    ::close(fd);
                }
            }
        });
    }
    ~FifoWatch() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_stop.notify_all();
        m_thread.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    int freed() const { return m_freed; }

private:
    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_done = false;
    std::atomic<int> m_freed = 0;
    std::thread m_thread;
};

} // namespace settingsplaces
