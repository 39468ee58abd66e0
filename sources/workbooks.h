// The readers of the workbook formats: each turns a file's sheets into text tables (table.h).
#pragma once

#include "sources/table.h"
#include "sources/ziparchive.h"

#include <QByteArray>
#include <QStringList>

#include <chrono>

#include <optional>
#include <string>
#include <string_view>

namespace sources {

/// The workbook of an .xlsx archive (Office Open XML SpreadsheetML).
Workbook readXlsx(ZipArchive& archive);
/// The tables of an .ods archive (OpenDocument spreadsheet, content.xml).
Workbook readOds(ZipArchive& archive);
/// The sheets of an .xls file (BIFF 2 to 8), read with libfreexl in the process brauntrunk-xls
/// (sources/xlsreader/). Its crash, a hang beyond the time limit, output beyond any honest size
/// or not in its framing, and a missing reader each give a German message in error.
Workbook readXls(const QByteArray& bytes);

/// How long the .xls reader may take before it is ended.
inline constexpr std::chrono::milliseconds DefaultXlsReaderTimeout{20'000};
/// Where readXls looks for brauntrunk-xls, relative to the folder of the program (as
/// QCoreApplication::applicationDirPath): where an installation puts it, then the build folder's
/// modules/ (from the program and from a test one folder below build/tests/).
QStringList xlsReaderCandidates(const QString& programDir);
/// Runs the reader at path from now on in place of the candidates; empty for the candidates
/// again. For tests, which run from a folder of their own.
void setXlsReaderPath(const QString& path);
/// The time limit of the reader from now on (DefaultXlsReaderTimeout at the start).
void setXlsReaderTimeout(std::chrono::milliseconds timeout);

/// The path of the workbook part named by an Office Open XML archive's _rels/.rels, or
/// "xl/workbook.xml" when the archive has it without such a relation; empty when there is none.
std::string xlsxWorkbookPath(ZipArchive& archive);

} // namespace sources

class QXmlStreamReader;

namespace sources {

/// The content of the archive's entry at path (also spelled in other case); nullopt with error
/// set when it is missing or cannot be read.
std::optional<std::string> readPart(ZipArchive& archive, std::string_view path,
                                    model::measured::Message& error);
/// The message that the entry at path holds no well-formed XML, with the parser's line and reason.
model::measured::Message xmlError(std::string_view path, const QXmlStreamReader& xml);

} // namespace sources
