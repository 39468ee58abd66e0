#!/usr/bin/env python3
"""Checks the CSV files of csv_samples as spreadsheets read them.

    check_import.py <folder>

The folder holds, for each slider setting NAME, NAME-semicolon.csv and NAME-comma.csv as the
program saves them, NAME-expected.tsv with the box texts (decimal point) of every reading time,
and ods-1031/ and ods-1033/ with LibreOffice Calc's import of every CSV file in German and in US
English.

For both files: Python's csv.Sniffer finds the field separator (from the first line alone, as
pandas.read_csv(sep=None) does, and from a sample) and the header, and the reader gets the header
in row 1 and ten fields of box texts in each of the 401 rows below.

For each import: ten columns, the header as text in row 1, and 401 rows below. Where the file's
spelling is the language's (semicolons and decimal commas in German, commas and decimal points in
US English) every cell of those rows is a number equal to its box text. Across (the other
spelling opened in that language) no cell of the time and the three temperatures may become a
wrong number: each stays the box text or is its right value; the six settings are only reported.
"""

import csv
import glob
import os
import sys
import zipfile
import xml.etree.ElementTree as ET

HEADER = [
    "Zeit [min]",
    "Kaffee schwarz [°C]",
    "sofort gemischt [°C]",
    "später gemischt [°C]",
    "Start-Temperatur Kaffee (schwarz) [°C]",
    "Milchtemperatur [°C]",
    "Raumtemperatur [°C]",
    "Zeitpunkt der Mischung [min]",
    "Milchanteil [%]",
    "Abkühlungskoeffizient [1/min]",
]
COLUMNS = len(HEADER)
ROWS = 401  # 0 … 40 min in steps of 0.1 min
READOUT_COLUMNS = 4

# Spelling: file suffix → (field separator, decimal separator, language that reads it).
SPELLINGS = {"semicolon": (";", ",", "1031"), "comma": (",", ".", "1033")}
LANGUAGES = {"1031": "German", "1033": "US English"}

TABLE = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
OFFICE = "{urn:oasis:names:tc:opendocument:xmlns:office:1.0}"

failures = []
notes = {}  # column of an import across spellings → its cells that were misread


def fail(message):
    failures.append(message)


def read_expected(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    if len(rows) != ROWS or any(len(r) != COLUMNS for r in rows):
        fail(f"{path}: expected {ROWS} rows of {COLUMNS} texts")
    return rows


def check_sniffer(path, separator, decimal, expected):
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        fail(f"{path}: no byte-order mark")
    text = raw.decode("utf-8-sig")
    sniffer = csv.Sniffer()
    first_line = text.split("\r\n", 1)[0]
    for what, sample in (("first line", first_line), ("sample", text[:4096]), ("file", text)):
        try:
            dialect = sniffer.sniff(sample)
        except csv.Error as error:
            fail(f"{path}: Sniffer on the {what}: {error}")
            continue
        if dialect.delimiter != separator:
            fail(f"{path}: Sniffer on the {what} found {dialect.delimiter!r}, not {separator!r}")
    if not sniffer.has_header(text[:4096]):
        fail(f"{path}: Sniffer sees no header")

    dialect = sniffer.sniff(text[:4096])
    records = list(csv.reader(text.splitlines(), dialect))
    if len(records) != 1 + ROWS:
        fail(f"{path}: {len(records)} records through csv.reader, expected {1 + ROWS}")
        return
    if records[0] != HEADER:
        fail(f"{path}: row 1 is {records[0]}, not the header")
    for i, record in enumerate(records[1:]):
        want = [t.replace(".", decimal) for t in expected[i]]
        if record != want:
            fail(f"{path}: row {i + 2} is {record}, expected {want}")
            return


def cells_of(row):
    cells = []
    for cell in row:
        if cell.tag not in (TABLE + "table-cell", TABLE + "covered-table-cell"):
            continue
        repeat = int(cell.get(TABLE + "number-columns-repeated", "1"))
        value = (cell.get(OFFICE + "value-type"), cell.get(OFFICE + "value"), "".join(cell.itertext()))
        cells += [value] * repeat
    while cells and cells[-1][0] is None and not cells[-1][2]:
        cells.pop()  # the empty rest of the row
    return cells


def sheet_rows(path):
    with zipfile.ZipFile(path) as ods:
        root = ET.fromstring(ods.read("content.xml"))
    table = root.find(f".//{TABLE}table")
    rows = []
    for row in table.iter(TABLE + "table-row"):
        repeat = int(row.get(TABLE + "number-rows-repeated", "1"))
        rows += [cells_of(row)] * repeat
    while rows and not rows[-1]:
        rows.pop()
    return rows


def check_import(path, language, matched, decimal, expected):
    where = f"{os.path.basename(path)} in {LANGUAGES[language]}"
    if not os.path.exists(path):
        fail(f"{where}: LibreOffice wrote no {path}")
        return
    rows = sheet_rows(path)
    if len(rows) != 1 + ROWS:
        fail(f"{where}: {len(rows)} rows, expected {1 + ROWS}")
        return
    widths = {len(r) for r in rows}
    if widths != {COLUMNS}:
        fail(f"{where}: rows of {sorted(widths)} cells, expected {COLUMNS}")
        return
    header = [text for _, _, text in rows[0]]
    if header != HEADER or any(kind != "string" for kind, _, _ in rows[0]):
        fail(f"{where}: row 1 is {rows[0]}, not the header as text")

    numbers = 0
    for i, row in enumerate(rows[1:]):
        for column, ((kind, value, text), box) in enumerate(zip(row, expected[i])):
            cell = f"{where}: row {i + 2}, column {column + 1} ({HEADER[column]})"
            right = kind == "float" and float(value) == float(box)
            if kind == "float":
                numbers += 1
            if matched:
                if not right:
                    fail(f"{cell}: {kind} {value!r} / {text!r}, expected the number {box}")
                continue
            as_text = kind == "string" and text == box.replace(".", decimal)
            if right or as_text:
                continue
            message = f"{kind} {value!r} from {box.replace('.', decimal)!r}"
            if column < READOUT_COLUMNS:
                fail(f"{cell}: {message}: a wrong number")
            else:
                notes.setdefault(f"{where}, column {column + 1} ({HEADER[column]})", []).append(
                    f"row {i + 2}: {message}"
                )
    print(f"{where}: {numbers} of {ROWS * COLUMNS} data cells are numbers")


def main():
    folder = sys.argv[1]
    settings = sorted(glob.glob(os.path.join(folder, "csv", "*-expected.tsv")))
    if not settings:
        fail(f"no settings in {folder}/csv")
    for tsv in settings:
        name = os.path.basename(tsv)[: -len("-expected.tsv")]
        expected = read_expected(tsv)
        for suffix, (separator, decimal, language_of_spelling) in SPELLINGS.items():
            stem = f"{name}-{suffix}"
            check_sniffer(os.path.join(folder, "csv", stem + ".csv"), separator, decimal, expected)
            for language in LANGUAGES:
                check_import(
                    os.path.join(folder, f"ods-{language}", stem + ".ods"),
                    language,
                    language == language_of_spelling,
                    decimal,
                    expected,
                )
    for column, cells in notes.items():
        print(f"note: {column}, other spelling than the language's: {len(cells)} cells misread, "
              f"first {cells[0]}")
    for message in failures[:50]:
        print("FAIL:", message)
    if failures:
        print(f"{len(failures)} failures")
        return 1
    print("all imports as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
