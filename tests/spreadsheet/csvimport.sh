#!/bin/bash
# The saved CSV files opened the way a teacher opens them: LibreOffice Calc's text import with the
# settings its dialog starts with (separated by tab, comma and semicolon; text delimiter ";
# UTF-8; from row 1; quoted fields not forced to text; no detection of special numbers), once in
# German (1031) and once in US English (1033), each converted to ODS and checked cell by cell by
# check_import.py, which also runs Python's csv.Sniffer on the files.
#
#   csvimport.sh <csv_samples executable>
#
# Runs with a private home folder and LibreOffice profile, so it needs no earlier start of the
# office and leaves nothing behind. Exit code 77 (skipped) when soffice is not installed.
set -euo pipefail

samples=$1
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v soffice >/dev/null 2>&1; then
    echo "soffice not found (Debian package libreoffice-calc-nogui): skipped"
    exit 77
fi

work=$(mktemp -d /tmp/brauntrunk-calc.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home"
mkdir -p "$HOME" "$work/csv"

"$samples" "$work/csv"

# Field separators as character codes joined by "/": tab, comma, semicolon.
separators=9/44/59
for language in 1031 1033; do
    options="$separators,34,76,1,,$language,false,false"
    mkdir -p "$work/ods-$language"
    soffice -env:UserInstallation="file://$work/profile" --headless --norestore \
        --infilter="Text - txt - csv (StarCalc):$options" \
        --convert-to ods --outdir "$work/ods-$language" "$work"/csv/*.csv
done

python3 "$here/check_import.py" "$work"
