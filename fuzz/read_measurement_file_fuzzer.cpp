// libFuzzer target for opening files of measurements (sources/): workbooks (.xlsx, .ods, .xls)
// and ZIP archives of CSV files, with libarchive, QXmlStreamReader and libfreexl under them.
//
// Besides crashes, hangs and sanitizer reports it checks the promises of readMeasurementFile: the
// kind is the one fileKind gives; a failure yields a message and no series, and the message is its
// template filled in; a success yields series whose times and temperatures pair up, with a name
// each, and notes that are their templates filled in; the sheet read is one of the sheets listed.
// The first byte chooses the sheet to read (-1, 0 or 1), the rest is the file.
//
// Excel 97–2003 files (the OLE2 signature) are not given to the reader: the program reads them
// with libfreexl in a process of its own (brauntrunk-xls, sources/xlsreader/), started for every
// file, which would make each input slow and whose code libFuzzer does not see from here.
// libfreexl 1.0.6, the system's library, reads beyond a stack buffer of its own when it converts
// the strings of some damaged .xls files (found here within seconds); that fault now ends at most
// the reader's process, and the program gives a German message (tests/sources/tst_xlsreader.cpp
// reads such a file).
#include "model/measured/messagetext.h"
#include "sources/measurementfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int sheet = data[0] % 3 - 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    const sources::MeasurementFile file = sources::readMeasurementFile(bytes, {}, sheet);
    if (file.kind != sources::fileKind(bytes))
        __builtin_trap();
    const model::measured::ReadResult& result = file.result;
    if (!result.ok()) {
        if (!result.series.empty() || model::measured::german(result.message) != result.error)
            __builtin_trap();
        return 0;
    }
    if (result.series.empty() || result.notes.size() != result.noteMessages.size())
        __builtin_trap();
    for (std::size_t i = 0; i < result.notes.size(); ++i) {
        if (model::measured::german(result.noteMessages[i]) != result.notes[i])
            __builtin_trap();
    }
    for (const model::measured::Series& series : result.series) {
        if (series.minutes.empty() || series.minutes.size() != series.celsius.size() ||
            series.name.empty())
            __builtin_trap();
    }
    if (file.sheet >= file.sheets.size() ||
        (file.sheet < 0 && file.kind != sources::FileKind::Text &&
         file.kind != sources::FileKind::Zip))
        __builtin_trap();
    return 0;
}
