#!/usr/bin/env python3
"""Writes the small workbooks and ZIP archives of this folder that no program writes this way by
itself: each shows one awkward feature of its format, written from the format's public
description (ECMA-376 SpreadsheetML, OpenDocument 1.2, the ZIP file format, phyphox's CSV export).

    python3 make_files.py        # in this folder; rewrites the files byte for byte

The workbooks LibreOffice writes (libreoffice_*.xlsx/.ods/.xls) come from make_libreoffice_files.sh.
"""
import datetime
import io
import os
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
STAMP = (2024, 1, 1, 0, 0, 0)  # fixed entry times: the files do not change when rewritten


def write_zip(name, entries, compression=zipfile.ZIP_DEFLATED):
    """entries: (name, text or bytes[, ZipInfo changes]) in order."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for entry in entries:
            info = zipfile.ZipInfo(entry[0], date_time=STAMP)
            info.compress_type = compression
            if entry[0] == "mimetype":
                info.compress_type = zipfile.ZIP_STORED
            data = entry[1].encode("utf-8") if isinstance(entry[1], str) else entry[1]
            archive.writestr(info, data)
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(buffer.getvalue())
    return buffer.getvalue()


CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
</Types>"""
ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
RELTYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def workbook(sheets, date1904=False):
    pr = '<workbookPr date1904="1"/>' if date1904 else "<workbookPr/>"
    listed = "".join(f'<sheet name="{name}" sheetId="{i + 1}" r:id="rId{i + 1}"/>'
                     for i, name in enumerate(sheets))
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<workbook xmlns="{MAIN}" xmlns:r="{REL}">{pr}<sheets>{listed}</sheets></workbook>')


def workbook_rels(targets):
    """targets: (type, target) in order, ids rId1 …"""
    rows = "".join(f'<Relationship Id="rId{i + 1}" Type="{RELTYPE}{kind}" Target="{target}"/>'
                   for i, (kind, target) in enumerate(targets))
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'{rows}</Relationships>')


def worksheet(rows):
    return (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<worksheet xmlns="{MAIN}" xmlns:r="{REL}"><dimension ref="A1"/>'
            f'<sheetData>{rows}</sheetData></worksheet>')


def rich_text_sparse_xlsx():
    """A text-only first sheet of inline strings (one with escaped characters); the data on the second sheet, its header in shared
    strings, one of them rich text with a phonetic run; row 2 and column B left out (sparse), cells
    without references, a formula cell with its value."""
    notes = worksheet(
        '<row r="1"><c r="A1" t="inlineStr"><is><t>Versuch: Kaffee kühlt ab</t></is></c></row>'
        '<row r="3"><c r="A3" t="inlineStr"><is><r><t>Klasse </t></r><r><rPr><b/></rPr><t>8b</t></r></is></c></row>'
        '<row r="4"><c r="A4" t="inlineStr"><is><t>Zeile_x000D_Ende _x005F_x0041_</t></is></c></row>')
    strings = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               f'<sst xmlns="{MAIN}" count="2" uniqueCount="2">'
               '<si><r><t xml:space="preserve">Zeit </t></r><r><rPr><i/></rPr><t>(s)</t></r>'
               '<rPh sb="0" eb="1"><t>ZZZ</t></rPh></si>'
               '<si><t>Becher (°C)</t></si></sst>')
    data = ['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c></row>']
    temperatures = [85.5, 83.25, 81.125, 79.0, 77.5]
    for i, temperature in enumerate(temperatures):
        row = i + 3
        if i == 2:  # cells without references: A, then B
            data.append(f'<row r="{row}"><c><v>{i * 30}</v></c><c t="inlineStr"><is><t> </t></is></c>'
                        f'<c r="C{row}"><v>{temperature}</v></c></row>')
        elif i == 3:  # a formula with its cached value
            data.append(f'<row r="{row}"><c r="A{row}"><f>A{row - 1}+30</f><v>{i * 30}</v></c>'
                        f'<c r="C{row}"><v>{temperature}</v></c></row>')
        else:
            data.append(f'<row r="{row}"><c r="A{row}"><v>{i * 30}</v></c>'
                        f'<c r="C{row}" s="0"><v>{temperature}</v></c></row>')
    write_zip("reichtext_lueckenhaft.xlsx", [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", ROOT_RELS),
        ("xl/workbook.xml", workbook(["Notizen", "Messung"])),
        # one target relative to xl/, one absolute from the archive's root
        ("xl/_rels/workbook.xml.rels", workbook_rels([
            ("worksheet", "worksheets/sheet1.xml"),
            ("worksheet", "/xl/worksheets/sheet2.xml"),
            ("sharedStrings", "sharedStrings.xml")])),
        ("xl/sharedStrings.xml", strings),
        ("xl/worksheets/sheet1.xml", notes),
        ("xl/worksheets/sheet2.xml", worksheet("".join(data))),
    ])


def dates_1904_xlsx():
    """The 1904 date system; a date-time style (custom format), a time style (built-in 21), a number
    format with letters only inside quotes and brackets (no date), and temperatures."""
    styles = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
              f'<styleSheet xmlns="{MAIN}"><numFmts count="2">'
              '<numFmt numFmtId="164" formatCode="dd/mm/yyyy\\ hh:mm:ss.000"/>'
              '<numFmt numFmtId="165" formatCode="[Red]0.00&quot; days&quot;"/></numFmts>'
              '<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>'
              '<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/>'
              '<xf numFmtId="21" applyNumberFormat="1"/><xf numFmtId="165" applyNumberFormat="1"/>'
              '</cellXfs></styleSheet>')
    start = datetime.datetime(2022, 12, 15, 13, 38, 19, 250000)
    epoch = datetime.datetime(1904, 1, 1)
    rows = ['<row r="1"><c r="A1" t="inlineStr"><is><t>Datum</t></is></c>'
            '<c r="B1" t="inlineStr"><is><t>Uhrzeit</t></is></c>'
            '<c r="C1" t="inlineStr"><is><t>Tage</t></is></c>'
            '<c r="D1" t="inlineStr"><is><t>T (°C)</t></is></c></row>']
    for i in range(3):
        stamp = start + datetime.timedelta(seconds=30 * i)
        serial = (stamp - epoch) / datetime.timedelta(days=1)
        clock = (stamp - stamp.replace(hour=0, minute=0, second=0, microsecond=0)) / datetime.timedelta(days=1)
        rows.append(f'<row r="{i + 2}"><c r="A{i + 2}" s="1"><v>{serial!r}</v></c>'
                    f'<c r="B{i + 2}" s="2"><v>{clock!r}</v></c><c r="C{i + 2}" s="3"><v>1.5</v></c>'
                    f'<c r="D{i + 2}"><v>{80 - i}</v></c></row>')
    write_zip("datum_1904.xlsx", [
        ("[Content_Types].xml", CONTENT_TYPES),
        ("_rels/.rels", ROOT_RELS),
        ("xl/workbook.xml", workbook(["Logger"], date1904=True)),
        ("xl/_rels/workbook.xml.rels", workbook_rels([("worksheet", "worksheets/sheet1.xml"),
                                                      ("styles", "styles.xml")])),
        ("xl/styles.xml", styles),
        ("xl/worksheets/sheet1.xml", worksheet("".join(rows))),
    ])


ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"')
MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>"""


def repeated_ods():
    """A table as LibreOffice ends it: every row padded with empty cells to column 16384, the sheet
    with an empty row repeated to row 1048576; two cups with the same reading written as one cell
    repeated; spaces as text:s; a comment on a cell; a second table of dates and durations."""
    def text_cell(text):
        return f'<table:table-cell office:value-type="string"><text:p>{text}</text:p></table:table-cell>'

    def float_cell(value, repeat=1):
        extra = f' table:number-columns-repeated="{repeat}"' if repeat > 1 else ""
        return (f'<table:table-cell office:value-type="float" office:value="{value}"{extra}>'
                f'<text:p>{value}</text:p></table:table-cell>')

    pad = '<table:table-cell table:number-columns-repeated="16381"/>'
    rows = ['<table:table-row>' + text_cell("Zeit (s)") +
            '<table:table-cell office:value-type="string"><office:annotation><text:p>Notiz</text:p>'
            '</office:annotation><text:p>Becher<text:s text:c="2"/>A (°C)</text:p></table:table-cell>' +
            text_cell("Becher B (°C)") + pad + '</table:table-row>',
            '<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="16384"/>'
            '</table:table-row>']
    readings = [(0, 90.5, 90.5), (60, 84.25, 84.25), (120, 79.0, 78.5), (180, 74.5, 74.0)]
    for seconds, a, b in readings:
        cells = float_cell(seconds) + (float_cell(a, 2) if a == b else float_cell(a) + float_cell(b))
        rows.append('<table:table-row>' + cells + pad + '</table:table-row>')
    rows.append('<table:table-row table:number-rows-repeated="1048570">'
                '<table:table-cell table:number-columns-repeated="16384"/></table:table-row>')
    first = ('<table:table table:name="Messung"><table:table-column table:number-columns-repeated="16384"/>'
             + "".join(rows) + '</table:table>')
    second = ('<table:table table:name="Zeiten"><table:table-header-rows><table:table-row>'
              + text_cell("Beginn") + text_cell("Dauer") + '</table:table-row></table:table-header-rows>'
              '<table:table-row><table:table-cell office:value-type="date" '
              'office:date-value="2022-12-15T13:38:19.25"><text:p>15.12.22</text:p></table:table-cell>'
              '<table:table-cell office:value-type="time" office:time-value="PT26H05M03S">'
              '<text:p>26:05:03</text:p></table:table-cell></table:table-row></table:table>')
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n'
               f'<office:document-content {ODS_NS} office:version="1.2"><office:body>'
               f'<office:spreadsheet>{first}{second}</office:spreadsheet></office:body>'
               '</office:document-content>')
    write_zip("wiederholt.ods", [
        ("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
        ("META-INF/manifest.xml", MANIFEST),
        ("content.xml", content),
    ])


def phyphox_zip():
    """phyphox's CSV export: one CSV per data set (comma, decimal point, quoted headers) and a meta
    folder of the device and the time reference, which are no data sets."""
    temperature = '"Time (s)","Temperature (°C)"\n' + "".join(
        f"{t:.9E},{90 - t / 60:.9E}\n" for t in range(0, 301, 30))
    probe = '"Time (s)","Temperature (°C)"\n' + "".join(
        f"{t:.9E},{70 - t / 120:.9E}\n" for t in range(0, 601, 60))
    device = '"property","value"\n"deviceModel","Tablet"\n"deviceRelease","14"\n'
    time_reference = ('"event","experiment time","system time","system time text"\n'
                      '"START",0.000000000E0,1.671107899E9,"2022-12-15 13:38:19.000 UTC+01:00"\n'
                      '"PAUSE",6.000000000E2,1.671108499E9,"2022-12-15 13:48:19.000 UTC+01:00"\n')
    entries = [("Temperature.csv", temperature), ("Raw data.csv", probe),
               ("meta/device.csv", device), ("meta/time.csv", time_reference)]
    data = write_zip("phyphox.zip", entries)
    return data, entries


def broken_zips(phyphox_bytes):
    # Cut off in the middle: the central directory is gone.
    with open(os.path.join(HERE, "abgeschnitten.zip"), "wb") as out:
        out.write(phyphox_bytes[: len(phyphox_bytes) // 2])
    # Compressed data overwritten: the directory is whole, the first entry does not inflate.
    damaged = bytearray(phyphox_bytes)
    header_end = 30 + len("Temperature.csv")
    for i in range(header_end + 2, header_end + 40):
        damaged[i] = 0xFF
    with open(os.path.join(HERE, "beschaedigt.zip"), "wb") as out:
        out.write(bytes(damaged))
    # A table that inflates to 80 MiB from a few kilobytes: more than any table the reader reads.
    write_zip("bombe.zip", [("Messung.csv", b"Zeit (s);T (\xc2\xb0C)\n" + b"0" * (80 << 20))])
    # An entry marked encrypted (traditional PKWARE encryption, general purpose flag bit 0).
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        info = zipfile.ZipInfo("Messung.csv", date_time=STAMP)
        info.compress_type = zipfile.ZIP_STORED
        archive.writestr(info, b"Zeit (s);T (\xc2\xb0C)\n0;80\n30;79\n")
    encrypted = bytearray(buffer.getvalue())
    encrypted[6] |= 0x01  # local header's flag
    central = encrypted.rfind(b"PK\x01\x02")
    encrypted[central + 8] |= 0x01  # central directory's flag
    with open(os.path.join(HERE, "verschluesselt.zip"), "wb") as out:
        out.write(bytes(encrypted))


if __name__ == "__main__":
    rich_text_sparse_xlsx()
    dates_1904_xlsx()
    repeated_ods()
    data, _ = phyphox_zip()
    broken_zips(data)
