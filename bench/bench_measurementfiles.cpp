// Times opening a workbook of measurements: an .xlsx of 100,000 rows (a logger's reading every
// second for almost 28 hours, two probes) as a spreadsheet saves it — shared strings for the
// header, a style per cell, each cell with its reference — read by sources::readMeasurementFile
// from the ZIP to the series, and the text reader's share of that. The workbook is written here
// in memory with libarchive.
#include "sources/measurementfile.h"

#include <archive.h>
#include <archive_entry.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The dimension reference in sheetXml() spells this count out by hand as A1:C100001, the header
// row plus 100,000 data rows, and both benchmark names carry it too, so a new value has to be
// changed in all of these places.
constexpr int Rows = 100'000;

// Builds the sheet in one string. The three header cells have t="s" and hold indexes 0 to 2 into
// the shared strings that workbook() writes, so the order of the strings there decides the column
// titles. The data cells hold their numbers directly.
std::string sheetXml() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<dimension ref=\"A1:C100001\"/><sheetData>"
        "<row r=\"1\"><c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"0\" "
        "t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" s=\"0\" t=\"s\"><v>2</v></c></row>";
    xml.reserve(std::size_t(Rows) * 150);
    // snprintf returns the length the full text would need, even when it cuts it short, and that
    // length is passed on to append(), so a row has to stay below 256 characters. The last row,
    // with six-digit references and two values of 17 digits, takes about 180.
    char row[256];
    for (int i = 0; i < Rows; ++i) {
        // Used for the curves alone; the time cell gets i itself, in seconds, as its header says.
        // The exponents divide by 60 once more, so the coefficients count per hour: at i = 3600,
        // minutes is 60 and a is 22 + 68 · exp(-0.09), about 84.15.
        const double minutes = i / 60.0;
        const double a = 22 + 68 * std::exp(-0.09 * minutes / 60);
        const double b = 22 + 48 * std::exp(-0.12 * minutes / 60);
        // Sheet rows count from 1 and the header takes the first, so i = 0 lands in row 2 and i =
        // 99,999 in row 100001.
        const int line = i + 2;
        // Seventeen significant digits are enough to bring back the same double, and they make the
        // number cells long. The s attribute is a position in the cellXfs list of styles.xml: 0 is
        // the plain format, 1 the one with two decimals.
        const int length = std::snprintf(row, sizeof row,
                                         "<row r=\"%d\"><c r=\"A%d\" s=\"0\" t=\"n\"><v>%d</v></c>"
                                         "<c r=\"B%d\" s=\"1\" t=\"n\"><v>%.17g</v></c>"
                                         "<c r=\"C%d\" s=\"1\" t=\"n\"><v>%.17g</v></c></row>",
                                         line, line, i, line, a, line, b);
        xml.append(row, std::size_t(length));
    }
    xml += "</sheetData></worksheet>";
    return xml;
}

QByteArray workbook() {
    // The parts refer to each other by path and id: _rels/.rels leads to xl/workbook.xml, whose
    // sheet names rId1, which workbook.xml.rels resolves to worksheets/sheet1.xml. Renaming a part
    // or an id means changing both ends.
    const std::vector<std::pair<const char*, std::string>> parts{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "relationships\"><Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                        "relationships/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
         "<sheet name=\"Logger\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "sharedStrings\" Target=\"sharedStrings.xml\"/>"
         "<Relationship Id=\"rId3\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "styles\" Target=\"styles.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
                                 "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                 "main\" count=\"3\" uniqueCount=\"3\">"
                                 "<si><t>Zeit (s)</t></si><si><t>Becher A "
                                 "(\u00b0C)</t></si><si><t>Becher B (\u00b0C)</t></si></sst>"},
        {"xl/styles.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet "
         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts count=\"1\">"
         "<numFmt numFmtId=\"164\" formatCode=\"0.00\"/></numFmts><cellXfs count=\"2\"><xf "
         "numFmtId=\"0\"/>"
         "<xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>"},
        {"xl/worksheets/sheet1.xml", sheetXml()},
    };
    std::size_t total = 0;
    for (const auto& part : parts)
        total += part.second.size();
    // libarchive writes into this fixed block and cannot enlarge it, so it is sized for the
    // uncompressed parts plus 1 MiB for the ZIP's own headers. The array must not be resized
    // before the writer is closed, as the writer holds its address.
    QByteArray out(qsizetype(total + (1 << 20)), '\0');
    std::size_t used = 0;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    if (archive_write_open_memory(writer, out.data(), std::size_t(out.size()), &used) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    for (const auto& [name, content] : parts) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name);
        archive_entry_set_size(entry, la_int64_t(content.size()));
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        // archive_write_data returns the number of bytes it took, so comparing with the content's
        // size catches a short write as well as an error code.
        if (archive_write_header(writer, entry) != ARCHIVE_OK ||
            archive_write_data(writer, content.data(), content.size()) !=
                la_ssize_t(content.size()))
            throw std::runtime_error(archive_error_string(writer));
        archive_entry_free(entry);
    }
    // Closing writes the ZIP's central directory, so the count in used is complete only after this
    // call and the array is cut to length afterwards.
    archive_write_close(writer);
    archive_write_free(writer);
    out.resize(qsizetype(used));
    return out;
}

void BM_ReadXlsx100000Rows(benchmark::State& state) {
    // Built once before the loop, so that generating and packing the sheet stays out of the
    // measured time.
    const QByteArray bytes = workbook();
    std::size_t points = 0;
    for (auto _ : state) {
        const sources::MeasurementFile file = sources::readMeasurementFile(bytes);
        // Three columns give two series, since the first is the time. A result of another shape
        // may carry no error text, hence the message of its own.
        if (!file.result.ok() || file.result.series.size() != 2) {
            state.SkipWithError(file.result.error.empty() ? "wrong series"
                                                          : file.result.error.c_str());
            return;
        }
        points = file.result.series[0].minutes.size();
        benchmark::DoNotOptimize(file.result.series.data());
    }
    state.counters["rows"] = double(points);
    state.counters["zip MiB"] = double(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_ReadXlsx100000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

/// The text reader's share: the same sheet's table text read alone.
void BM_ReadTableTextOf100000Rows(benchmark::State& state) {
    // The whole file is read once, untimed, just to obtain its table text; the loop then times
    // readMeasurements alone. Set against BM_ReadXlsx100000Rows, the difference is roughly what
    // unpacking and reading the XML cost.
    const sources::MeasurementFile file = sources::readMeasurementFile(workbook());
    model::measured::ReadOptions options;
    options.fieldSeparator = model::measured::FieldSeparator::Tab;
    for (auto _ : state) {
        const model::measured::ReadResult result =
            model::measured::readMeasurements(file.tableText, options);
        benchmark::DoNotOptimize(result.series.data());
    }
    state.counters["text MiB"] = double(file.tableText.size()) / (1 << 20);
}
BENCHMARK(BM_ReadTableTextOf100000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
