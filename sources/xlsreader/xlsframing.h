// What the .xls reader (brauntrunk-xls, sources/xlsreader/) writes to its standard output and
// sources/xls.cpp reads back: the sheets of one workbook in a simple length-prefixed framing.
// libfreexl reads the workbook in that process of its own, so that a damaged file that makes the
// library misbehave ends that process, never the program.
//
// Every number is an unsigned 32-bit integer, little-endian ("u32"); texts are UTF-8, not ended
// by a NUL.
//
//     "BTXLS001"                 8 bytes, the magic and version of the framing
//     u32 status                 XlsStatus: Read, or why the workbook was not read
//     if status is Read:
//         u32 sheets             at most MaxXlsSheets
//         for each sheet, in the workbook's order:
//             u32 state          XlsSheetState
//             u32 length, bytes  the sheet's name, at most MaxXlsSheetNameBytes
//             u32 length, bytes  its table (sources/table.h), empty unless state is Table
//     "END."                     4 bytes: the output is complete
//
// The tables together hold at most model::measured::MaxInputBytes; a sheet that would go beyond
// that (or is itself too large for the text reader) is sent as TooLarge. The reader exits with 0
// after writing the framing, also for a workbook it could not read; with 2 when called wrongly
// (brauntrunk-xls FILE) and 3 when its output could not be written.
#pragma once

#include "model/measured/measurements.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sources::xlsframing {

inline constexpr std::string_view Magic = "BTXLS001";
inline constexpr std::string_view End = "END.";

enum class XlsStatus : std::uint32_t {
    Read = 0,       ///< the sheets follow
    Unreadable = 1, ///< damaged or in a form libfreexl does not read
    Password = 2,   ///< protected by a password (BIFF obfuscation)
};

enum class XlsSheetState : std::uint32_t {
    Table = 0,      ///< the table follows
    Unreadable = 1, ///< libfreexl could not select the sheet or give its size
    TooLarge = 2,   ///< beyond the rows or bytes the text reader takes
};

/// Sheets of a workbook: a sheet's index in BIFF is 16 bits.
inline constexpr std::size_t MaxXlsSheets = 0xffff;
/// A sheet's name: BIFF allows 255 characters (Excel 31), at most 3 UTF-8 bytes each.
inline constexpr std::size_t MaxXlsSheetNameBytes = 1024;
/// The most the reader may write: anything longer is not its honest output.
inline constexpr std::size_t MaxXlsOutputBytes = Magic.size() + 2 * 4 +
                                                 MaxXlsSheets * (3 * 4 + MaxXlsSheetNameBytes) +
                                                 model::measured::MaxInputBytes + End.size();

} // namespace sources::xlsframing
