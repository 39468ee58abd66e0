// libFuzzer target for the reader of lesson files (sources/lessonfile, Qt Core only).
//
// Besides crashes, hangs and sanitizer reports it checks the reader's promises: a lesson or a
// message, never both and never neither; every slider position within its range; every series'
// times rising and its two lists of one length; and what is written for a lesson read reads
// back as a lesson that is written the same way again.
#include "sources/lessonfile.h"

#include <cstddef>
#include <cstdint>

namespace lf = sources::lessonfile;

namespace {

bool withinRanges(const model::SliderPositions& positions) {
    for (const model::QuantityScale& q : model::Quantities) {
        const int p = positions.*q.position;
        if (p < q.min || p > q.max)
            return false;
    }
    return true;
}

bool seriesHold(const lf::Lesson& lesson) {
    if (!lesson.measurements)
        return true;
    for (const model::measured::Series& s : lesson.measurements->series) {
        if (s.minutes.size() != s.celsius.size())
            return false;
        for (std::size_t i = 1; i < s.minutes.size(); ++i) {
            if (!(s.minutes[i - 1] <= s.minutes[i]))
                return false;
        }
    }
    for (const int index : lesson.measurements->assignment) {
        if (index < -1 || index >= int(lesson.measurements->series.size()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const lf::ReadResult read = lf::read(bytes);
    if (read.ok() == !read.error.isEmpty())
        __builtin_trap();
    if (!read.ok())
        return 0;
    if (!withinRanges(read.lesson->sliders) || !seriesHold(*read.lesson))
        __builtin_trap();

    const QByteArray written = lf::write(*read.lesson);
    const lf::ReadResult again = lf::read(written);
    if (!again.ok() || !again.notes.isEmpty() || !lf::looksLikeLesson(written) ||
        lf::write(*again.lesson) != written)
        __builtin_trap();
    return 0;
}
