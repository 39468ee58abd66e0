// Excel 97–2003 workbooks, read with libfreexl. freexl opens files by path only, so the bytes are
// written to a temporary file first. freexl gives date, date-time and time cells as texts
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" and "HH:MM:SS".
//
// libfreexl 1.0.6 reads beyond a stack buffer of its own while converting the strings of some
// damaged files (fuzz/read_measurement_file_fuzzer.cpp); files that Excel or LibreOffice wrote
// read well.
#include "sources/workbooks.h"

#include <QTemporaryFile>

#include <freexl.h>

#include <algorithm>
#include <string>

namespace sources {

using model::measured::literal;
using model::measured::Message;
using model::measured::message;

namespace {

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

Message unreadable() {
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Excel-Datei (.xls) ist beschädigt oder in einer Form "
                                      "gespeichert, die das Programm nicht lesen kann."));
}

} // namespace

Workbook readXls(const QByteArray& bytes) {
    Workbook workbook;
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
        workbook.error = message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                                    "Die Excel-Datei (.xls) konnte nicht "
                                                    "zwischengespeichert werden: %1"),
                                 {literal(file.errorString().toStdString())});
        return workbook;
    }
    Handle handle;
    if (freexl_open(QFile::encodeName(file.fileName()).constData(), &handle.xls) != FREEXL_OK) {
        workbook.error = unreadable();
        return workbook;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        workbook.error = message(BRAUNTRUNK_TR_NOOP(
            "model::measured::Messages", "Die Excel-Datei (.xls) ist mit einem Kennwort "
                                         "geschützt; das Programm kann sie nicht lesen."));
        return workbook;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        workbook.error = unreadable();
        return workbook;
    }
    count = std::min(count, 0xffffu);
    for (unsigned int index = 0; index < count; ++index) {
        Sheet sheet;
        const auto at = static_cast<unsigned short>(index);
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle.xls, at, &name) == FREEXL_OK && name != nullptr)
            sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle.xls, at) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.xls, &rows, &columns) != FREEXL_OK) {
            sheet.error = unreadable();
            workbook.sheets.push_back(std::move(sheet));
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
        if (tooLarge)
            sheet.error = sheetTooLarge();
        else
            sheet.table = table.finish();
        workbook.sheets.push_back(std::move(sheet));
    }
    return workbook;
}

} // namespace sources
