// A lesson file (.brauntrunk): the state a teacher prepares at home and opens in class. JSON,
// written and read through QJsonDocument; docs/lesson-format.md describes every field with an
// example.
//
// The reader checks everything before anything is taken: a file that is no lesson, a field of a
// wrong type, a slider position outside its range or between two steps, a field this version does
// not know, a series whose times go back, a number that is no finite number, a file larger than
// MaxBytes. It clamps nothing: a failure is one German sentence that names the field
// ("„sliders.milk“ ist keine ganze Zahl."). A file of a newer format version opens with a note that
// says so and names what was left out.
#pragma once

#include "model/cooling.h"
#include "model/measured/coolingfit.h"
#include "model/measured/measurements.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace sources::lessonfile {

/// The value of the field "format".
inline constexpr char FormatName[] = "brauntrunk-lesson";
/// The format version this program writes; files of a higher one are read as far as understood.
inline constexpr int Version = 1;
/// The file name suffix, without the dot.
inline constexpr char Suffix[] = "brauntrunk";
/// The largest lesson file that is read, in bytes; a larger file is refused before it is parsed.
inline constexpr qint64 MaxBytes = qint64(64) * 1024 * 1024;

/// The field names of the seven slider positions in the file, in the order of model::Quantities.
inline constexpr std::array<const char*, 7> SliderKeys = {
    "coffee", "milk", "room", "mixTime", "milkShare", "coefficient", "readTime"};

/// The measured series a lesson shows, with what the legend says about how they were read.
struct Measurements {
    QString source; ///< the file name the series came from, or "Zwischenablage"
    std::vector<model::measured::Series> series;
    /// For each curve (black coffee, mixed first, cooled first) the index of its series, or -1.
    std::array<int, 3> assignment = {-1, -1, -1};
    bool timeUnitAssumed = false; ///< the times had no unit and were read as minutes
    bool windows1252 = false;     ///< the file was read as Windows-1252
    /// Lines skipped above the table, first and last; {0, 0} for none.
    std::pair<std::size_t, std::size_t> skippedLines{0, 0};
};

/// A fit of the cooling law that was made: its span, its result and the report shown then.
struct Fit {
    model::measured::FitSpan span;
    model::measured::CoolingFit result; ///< a successful fit: result.ok()
    QString series;                     ///< the name of the series fitted, as the report gives it
    QString report;                     ///< the report as it was shown
};

/// Everything a lesson holds.
struct Lesson {
    model::SliderPositions sliders;
    std::optional<Measurements> measurements;
    std::optional<Fit> fit;
    QString language = QStringLiteral("de"); ///< "de" or "en"
    bool presentation = false;               ///< opens in presentation mode
};

/// What the reader made of a file: the lesson, or the German sentence saying why there is none.
struct ReadResult {
    std::optional<Lesson> lesson;
    QString error;
    /// The file came from a newer version: the format version it names.
    int newerVersion = 0;
    /// German notes on what was left out (a newer version's fields); empty for a file of this
    /// version.
    QStringList notes;

    bool ok() const { return lesson.has_value(); }
};

/// The file's text: indented JSON, "format" and "version" first, every double with as many
/// digits as it takes to read back the same double.
QByteArray write(const Lesson& lesson);

/// Reads a lesson from the bytes of a file (at most MaxBytes; larger bytes are refused unread).
ReadResult read(QByteArrayView bytes);

/// Reads the lesson file at path: refuses one larger than MaxBytes before reading it.
ReadResult readFile(const QString& path);

/// Whether bytes look like a lesson file: a JSON object whose "format" is FormatName, near its
/// start (as the program writes it). For a file chosen without the suffix.
bool looksLikeLesson(QByteArrayView bytes);

} // namespace sources::lessonfile
