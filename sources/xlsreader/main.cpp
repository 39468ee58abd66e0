// brauntrunk-xls FILE: reads the Excel 97–2003 workbook FILE with libfreexl and writes its sheets
// as text tables (sources/table.h) in the framing of xlsframing.h to standard output. The program
// runs it for every .xls file it opens (sources/xls.cpp), so that libfreexl works in a process of
// its own: libfreexl 1.0.6 reads beyond a stack buffer of its own while converting the strings of
// some damaged files (fuzz/read_measurement_file_fuzzer.cpp); files that Excel or LibreOffice
// wrote read well.
//
// freexl gives date, date-time and time cells as texts "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and
// "HH:MM:SS".
#include "sources/table.h"
#include "sources/xlsreader/xlsframing.h"

#include <freexl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace sources;
using namespace sources::xlsframing;

struct Handle {
    const void* xls = nullptr;
    ~Handle() {
        if (xls != nullptr)
            freexl_close(xls);
    }
};

std::string cellValue(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return std::to_string(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value != nullptr ? cellText(std::string_view(cell.value.text_value))
                                                : std::string();
    case FREEXL_CELL_DATE:
        return cell.value.text_value != nullptr
                   ? cellText(std::string_view(cell.value.text_value)) + " 00:00:00"
                   : std::string();
    default:
        return {};
    }
}

void putNumber(std::string& out, std::uint32_t number) {
    for (int byte = 0; byte < 4; ++byte)
        out.push_back(static_cast<char>((number >> (8 * byte)) & 0xff));
}

void putText(std::string& out, std::string_view text) {
    putNumber(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

/// A name cut to at most MaxXlsSheetNameBytes, not inside a UTF-8 sequence.
std::string_view sheetName(std::string_view name) {
    if (name.size() <= MaxXlsSheetNameBytes)
        return name;
    std::size_t end = MaxXlsSheetNameBytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80)
        --end;
    return name.substr(0, end);
}

/// The framing of the workbook at path, from its status on (without the magic).
std::string readWorkbook(const char* path) {
    std::string out;
    Handle handle;
    if (freexl_open(path, &handle.xls) != FREEXL_OK) {
        putNumber(out, static_cast<std::uint32_t>(XlsStatus::Unreadable));
        return out;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        putNumber(out, static_cast<std::uint32_t>(XlsStatus::Password));
        return out;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        putNumber(out, static_cast<std::uint32_t>(XlsStatus::Unreadable));
        return out;
    }
    count = static_cast<unsigned int>(std::min<std::size_t>(count, MaxXlsSheets));
    putNumber(out, static_cast<std::uint32_t>(XlsStatus::Read));
    putNumber(out, count);
    std::size_t tableBytes = 0; // of all sheets so far
    for (unsigned int index = 0; index < count; ++index) {
        const auto at = static_cast<unsigned short>(index);
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle.xls, at, &name) != FREEXL_OK || name == nullptr)
            name = "";
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle.xls, at) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.xls, &rows, &columns) != FREEXL_OK) {
            putNumber(out, static_cast<std::uint32_t>(XlsSheetState::Unreadable));
            putText(out, sheetName(name));
            putText(out, {});
            continue;
        }
        TableWriter table;
        bool tooLarge = false;
        for (unsigned int row = 0; row < rows && !tooLarge; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue cell{};
                if (freexl_get_cell_value(handle.xls, row, column, &cell) != FREEXL_OK)
                    continue;
                if (!table.put(row, column, cellValue(cell))) {
                    tooLarge = true;
                    break;
                }
            }
        }
        std::string text = tooLarge ? std::string() : table.finish();
        if (tooLarge || text.size() > model::measured::MaxInputBytes - tableBytes) {
            putNumber(out, static_cast<std::uint32_t>(XlsSheetState::TooLarge));
            putText(out, sheetName(name));
            putText(out, {});
            continue;
        }
        tableBytes += text.size();
        putNumber(out, static_cast<std::uint32_t>(XlsSheetState::Table));
        putText(out, sheetName(name));
        putText(out, text);
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: brauntrunk-xls FILE\n"
                   "Writes the sheets of the .xls workbook FILE in the framing Brauntrunk reads.\n",
                   stderr);
        return 2;
    }
    std::string out(Magic);
    out += readWorkbook(argv[1]);
    out += End;
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return 3;
    return 0;
}
