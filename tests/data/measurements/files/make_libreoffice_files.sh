#!/usr/bin/env bash
# Writes the workbooks of this folder that LibreOffice Calc saves, as a school saves them: each
# CSV here (comma, decimal point, UTF-8) opened in Calc and saved as .xlsx, .ods and .xls.
#   ./make_libreoffice_files.sh        # needs soffice (LibreOffice) on the PATH
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
profile="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$profile" "$work"' EXIT
# CSV filter: separator ',' (44), quote '"' (34), UTF-8 (76), from line 1, detect special
# numbers (dates and times) in the en-US locale (tokens 7 and 8: quoted fields not as text, detect).
filter='CSV Text - txt - csv (StarCalc):44,34,76,1,,1033,false,true'
for source in libreoffice_quelle libreoffice_zeitstempel; do
    cp "$here/$source.csv" "$work/$source.csv"
    for format in xlsx ods xls; do
        soffice -env:UserInstallation="file://$profile" --headless --infilter="$filter" \
            --convert-to "$format" --outdir "$work" "$work/$source.csv" >/dev/null
        cp "$work/$source.$format" "$here/$source.$format"
    done
done
