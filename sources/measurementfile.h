// Opening the files that hold measurements: besides the text tables that model/measured reads,
// the spreadsheets a class keeps its measurements in (.xlsx, .ods, .xls) and ZIP archives of CSV
// files, as phyphox exports a whole experiment (one CSV per data set and a meta/ folder).
//
// Each table of a spreadsheet is turned into tab-separated text (numbers in the C locale with the
// fewest digits that give the same double, at most 17 significant; date-time cells as
// "2022-12-15 13:38:19.250", time cells as "13:38:19"; tabs and line ends in texts as spaces) and
// read by model::measured::readMeasurements, so that everything the text reader finds out (header,
// time column and unit, temperature units, notes) holds for spreadsheets too. Line n of that text
// is row n of the sheet.
//
// Every input is harmless: a damaged, truncated or encrypted archive, a ZIP bomb or a sheet of a
// million rows ends in a German message in the result (model/measured/messagetext.h), never in a
// crash or a hang.
#pragma once

#include "model/measured/measurements.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <string>

namespace sources {

/// What a file is, judged by its content (magic bytes and the entries of a ZIP), not its name.
enum class FileKind {
    Text, ///< anything else: CSV, TSV, plain text, also bytes the text reader will refuse
    Xlsx, ///< Office Open XML workbook (Excel 2007 and later, LibreOffice "Excel 2007-365")
    Ods,  ///< OpenDocument spreadsheet (LibreOffice Calc)
    Xls,  ///< Excel 97–2003 workbook (BIFF in an OLE2 compound file)
    Zip,  ///< a ZIP archive of CSV or text files (phyphox's CSV export), or a damaged ZIP
};

FileKind fileKind(QByteArrayView bytes);

/// What readMeasurementFile found.
struct MeasurementFile {
    /// As from the text reader: the series, notes, and error and message when nothing was read.
    /// A message about one part of the file names it ("Tabellenblatt „Messung“: …").
    model::measured::ReadResult result;
    /// The names of a workbook's sheets, or of the data sets of a ZIP archive (its CSV files
    /// without ".csv"); empty for a text file.
    QStringList sheets;
    /// The index in sheets of the sheet or data set read; -1 for a text file and for a ZIP
    /// archive of several data sets read whole (an archive of one data set reads as sheet 0).
    int sheet = -1;
    FileKind kind = FileKind::Text;
    /// The text the result was read from: the file itself, the tab-separated text of the sheet,
    /// or the CSV of the data set. Empty when a ZIP archive of several data sets was read whole
    /// (there is no single table to re-read) or when the file part could not be turned into text.
    /// Reading it with model::measured::readMeasurements and the same options gives result again
    /// (without the notes and names this function adds).
    std::string tableText;
};

/// Reads measured curves from the bytes of a file of any FileKind.
///
/// sheet selects a workbook's sheet (0 the first). With −1 the first sheet whose table reads
/// without error is taken, and a note names it when the workbook has several; when none reads, the
/// first sheet's error is returned, naming the sheet.
///
/// A ZIP archive: with sheet −1 every data set (each CSV or text file outside meta/) is read and
/// all their series are returned together, each with its own times and its name after the data
/// set's ("Temperature: Temperatur" — just the data set's name when both are the same); a data set
/// that does not read is left out with a note, as long as one reads. With sheet ≥ 0 only that data
/// set is read. The options apply to every table read; their column choices only to a single
/// table (a sheet, one data set, a text file).
MeasurementFile readMeasurementFile(const QByteArray& bytes,
                                    const model::measured::ReadOptions& options = {},
                                    int sheet = -1);

} // namespace sources
