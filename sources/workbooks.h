// The readers of the workbook formats: each turns a file's sheets into text tables (table.h).
#pragma once

#include "sources/table.h"
#include "sources/ziparchive.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace sources {

/// The workbook of an .xlsx archive (Office Open XML SpreadsheetML).
Workbook readXlsx(ZipArchive& archive);
/// The tables of an .ods archive (OpenDocument spreadsheet, content.xml).
Workbook readOds(ZipArchive& archive);
/// The sheets of an .xls file (BIFF 2 to 8, read with libfreexl).
Workbook readXls(const QByteArray& bytes);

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
