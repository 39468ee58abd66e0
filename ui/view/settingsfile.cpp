#include "ui/view/settingsfile.h"

#include "ui/view/zoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui::view::settingsfile {

namespace {

// The keys as QSettings names them in the file: [General] language, [view] zoomPercent and
// [view] fullScreen. QSettings finds an entry only there (not, say, as "view/zoomPercent" under
// [General]), so the program does not either.
constexpr QByteArrayView ViewSection = "view";
constexpr QByteArrayView ZoomKey = "zoomPercent";
constexpr QByteArrayView FullScreenKey = "fullScreen";
constexpr QByteArrayView LanguageKey = "language";

/// zoom::isStep, from the header alone: the reader links with Qt Core only (fuzz/).
bool isZoomStep(int percent) {
    return std::find(view::zoom::Steps.begin(), view::zoom::Steps.end(), percent) !=
           view::zoom::Steps.end();
}

std::optional<int> zoomValue(QByteArrayView text) {
    for (const int step : view::zoom::Steps) {
        if (text == QByteArray::number(step))
            return step;
    }
    return std::nullopt;
}

std::optional<bool> fullScreenValue(QByteArrayView text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

std::optional<QString> languageValue(QByteArrayView text) {
    if (text == "de" || text == "en")
        return QString::fromLatin1(text);
    return std::nullopt;
}

/// A value as QSettings reads one that is no list: up to a comment, trimmed, out of its quotes.
/// Escapes are left as they are, so that a value with one is none of the program's.
QByteArrayView plainValue(QByteArrayView text) {
    if (const qsizetype comment = text.indexOf(';'); comment >= 0)
        text = text.first(comment);
    text = text.trimmed();
    if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
        text = text.sliced(1, text.size() - 2);
    return text;
}

/// What is found at a settings file's place.
enum class Place {
    Missing,  ///< nothing: the file can be made
    Regular,  ///< a regular file of at most MaxBytes, read
    Forbidden ///< anything else: neither read nor written
};

struct Found {
    Place place = Place::Forbidden;
    QByteArray text;
    /// The regular file's name with every symlink resolved, and its modification time.
    QString target;
    timespec modified{};
};

/// Reads the regular file at path. A FIFO or a device is only looked at (stat), never opened:
/// opening a FIFO blocks until someone writes into it, and opening a device may do anything.
Found look(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        // A symlink that leads nowhere is no place to write either.
        struct stat link {};
        if (errno == ENOENT && ::lstat(name.constData(), &link) != 0)
            return {Place::Missing, {}, {}, {}};
        return {};
    }
    if (!S_ISREG(info.st_mode) || info.st_size > MaxBytes)
        return {};
    // The name may have been given to something else since: what is opened is checked again.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    Found found;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxBytes) {
        // One byte more than allowed tells a file that has grown meanwhile.
        QByteArray text(MaxBytes + 1, Qt::Uninitialized);
        qsizetype size = 0;
        bool failed = false;
        while (size < text.size()) {
            const ssize_t n = ::read(fd, text.data() + size, std::size_t(text.size() - size));
            if (n < 0 && errno == EINTR)
                continue;
            failed = n < 0;
            if (n <= 0)
                break;
            size += n;
        }
        // The name to replace, every symlink resolved; it must still name the file read.
        const QString target = QFileInfo(path).canonicalFilePath();
        struct stat named {};
        if (!failed && size <= MaxBytes && !target.isEmpty() &&
            ::stat(QFile::encodeName(target).constData(), &named) == 0 &&
            named.st_dev == info.st_dev && named.st_ino == info.st_ino) {
            text.truncate(size);
            found = {Place::Regular, text, target, info.st_mtim};
        }
    }
    ::close(fd);
    return found;
}

/// A modification time for the new file that differs, in milliseconds, from the replaced one's.
/// File times advance with a coarse clock (a few milliseconds), and readers that take a file of
/// the same size and time for unchanged (QSettings does) would miss a quick rewrite such as
/// "language=en" becoming "language=de".
timespec laterThan(const timespec& replaced) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto milliseconds = [](const timespec& t) {
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
    };
    const qint64 next = milliseconds(replaced) + 1;
    if (milliseconds(now) >= next)
        return now;
    return {time_t(next / 1000), long(next % 1000) * 1'000'000};
}

} // namespace

Values parse(QByteArrayView text) {
    if (text.size() > MaxBytes)
        return {};
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    // The section the lines belong to: none for [General] and before any section.
    std::optional<QByteArrayView> section;
    std::optional<QByteArrayView> zoom;
    std::optional<QByteArrayView> fullScreen;
    std::optional<QByteArrayView> language;
    while (!text.isEmpty()) {
        const auto end =
            std::find_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype length = end - text.begin();
        const QByteArrayView line = text.first(length).trimmed();
        text = text.sliced(std::min(length + 1, text.size()));

        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            if (close < 0)
                return {};
            const QByteArrayView name = line.sliced(1, close - 1).trimmed();
            if (name.compare("General", Qt::CaseInsensitive) == 0)
                section.reset();
            else
                section = name;
            continue;
        }
        // A line without "=" is a comment or something QSettings skips.
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArrayView key = line.first(equals).trimmed();
        const QByteArrayView value = line.sliced(equals + 1);
        if (!section && key == LanguageKey)
            language = value;
        else if (section == ViewSection && key == ZoomKey)
            zoom = value;
        else if (section == ViewSection && key == FullScreenKey)
            fullScreen = value;
    }

    Values values;
    if (zoom)
        values.zoomPercent = zoomValue(plainValue(*zoom));
    if (fullScreen)
        values.fullScreen = fullScreenValue(plainValue(*fullScreen));
    if (language)
        values.language = languageValue(plainValue(*language));
    return values;
}

QByteArray serialize(const Values& values) {
    QByteArray text;
    if (values.language && languageValue(values.language->toLatin1()))
        text += "[General]\nlanguage=" + values.language->toLatin1() + '\n';
    QByteArray view;
    if (values.fullScreen)
        view += QByteArray("fullScreen=") + (*values.fullScreen ? "true" : "false") + '\n';
    if (values.zoomPercent && isZoomStep(*values.zoomPercent))
        view += "zoomPercent=" + QByteArray::number(*values.zoomPercent) + '\n';
    if (!view.isEmpty()) {
        // QSettings leaves a blank line between sections.
        if (!text.isEmpty())
            text += '\n';
        text += "[view]\n" + view;
    }
    return text;
}

QString userFile() {
    // As QSettings names it: "Unknown Organization" stands in for a missing organisation name,
    // and a missing application name leaves the organisation's file.
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty())
        organisation = QStringLiteral("Unknown Organization");
    const QString application = QCoreApplication::applicationName();
    const QString name = application.isEmpty()
                             ? organisation + QStringLiteral(".conf")
                             : organisation + u'/' + application + QStringLiteral(".conf");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::cleanPath(QFileInfo(folder + u'/' + name).absoluteFilePath());
}

Values read(const QString& path) {
    const Found found = look(path);
    return found.place == Place::Regular ? parse(found.text) : Values{};
}

bool store(const QString& path, const Values& changes) {
    const Found found = look(path);
    if (found.place == Place::Forbidden)
        return false;
    Values values = parse(found.text);
    if (changes.zoomPercent)
        values.zoomPercent = changes.zoomPercent;
    if (changes.fullScreen)
        values.fullScreen = changes.fullScreen;
    if (changes.language)
        values.language = changes.language;
    const QByteArray text = serialize(values);
    if (found.place == Place::Regular && text == found.text)
        return true;

    // Written under the resolved name, so that the file a symlink leads to is replaced and
    // the symlink stays.
    QString target = found.target;
    if (found.place == Place::Missing) {
        target = path;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        return false;
    if (found.place == Place::Regular) {
        const timespec times[2] = {{0, UTIME_OMIT}, laterThan(found.modified)};
        ::futimens(file.handle(), times);
    }
    return file.commit();
}

} // namespace ui::view::settingsfile
