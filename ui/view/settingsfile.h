// The user's settings file, ~/.config/Brauntrunk/Brauntrunk.conf: the remembered zoom, full screen
// (presentation mode) and language, in the INI format QSettings reads and writes:
//
//     [General]
//     language=en
//
//     [view]
//     fullScreen=true
//     zoomPercent=150
//
// The program reads and writes it itself, so that nothing found in its place can hang the start,
// make a zoom step slow or be damaged: only a regular file (a symlink to one counts) of at most
// MaxBytes is read or replaced, and of it only the program's own three entries count.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace ui::view::settingsfile {

/// The largest settings file that is read or replaced, in bytes. The program's own entries take
/// fewer than 100; a larger file is no file of the program's, and is left alone.
inline constexpr qsizetype MaxBytes = 16 * 1024;

/// The program's own entries; each is empty where the file has none, or none in the form the
/// program writes it ("fullScreen=1", "zoomPercent=137", "language=EN").
struct Values {
    std::optional<int> zoomPercent;  ///< [view] zoomPercent: a zoom step (view::zoom::Steps)
    std::optional<bool> fullScreen;  ///< [view] fullScreen: "true" or "false"
    std::optional<QString> language; ///< [General] language: the code "de" or "en"

    bool operator==(const Values&) const = default;
};

/// The entries of a settings file's text, read as QSettings reads them where the program's
/// entries are concerned: lines end in LF, CR LF or CR; keys before any section and in a section
/// [General] (in any case) belong to no group; a section's name and a key are trimmed and
/// compared exactly; a value is trimmed, ends at a ";" (a comment) and may be in double quotes;
/// of an entry given more than once the last counts, also when it is not one of the program's
/// values. Anything else is ignored. A file QSettings calls broken (a section header without its
/// "]") and a text larger than MaxBytes give no entries at all.
Values parse(QByteArrayView text);

/// The file's text with the entries of values that parse() accepts, exactly as QSettings writes
/// them (see above); empty for no entries.
QByteArray serialize(const Values& values);

/// The user's settings file: where QSettings keeps the settings of the application's organisation
/// and application name (QStandardPaths' GenericConfigLocation, so XDG_CONFIG_HOME and the test
/// mode count).
QString userFile();

/// The entries of the settings file at path; none where it is missing, unreadable, larger than
/// MaxBytes or no regular file after following symlinks (a folder, a FIFO, a device). Never
/// blocks: a FIFO or a device is never opened.
Values read(const QString& path);

/// Sets the entries changes holds in the file at path, keeps the program's other entries there
/// and drops everything else. Writes only where path names a regular file of at most MaxBytes
/// (through a symlink: the file it leads to) or nothing (the folder is made then), and there
/// atomically: a new file replaces the old one once it is complete (QSaveFile). False where
/// nothing could be or was written; true also where the file holds these entries already.
bool store(const QString& path, const Values& changes);

} // namespace ui::view::settingsfile
