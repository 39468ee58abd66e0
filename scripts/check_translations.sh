#!/usr/bin/env bash
# Checks that the English catalogue i18n/brauntrunk_en.ts is complete and up to date: lupdate
# reads the sources into a copy of it, and the check fails when that copy
#   - holds a text the sources no longer have (vanished or obsolete),
#   - holds a text without its English translation (unfinished), or
#   - differs from the committed catalogue in any other way (a text the sources gained).
# The sources are those i18n/translated_sources.txt lists for the build too (a folder, every C++
# file and form under it, or a file per line), read with the same options as the build's
# brauntrunk_ui_lupdate target.
#   scripts/check_translations.sh            check
#   scripts/check_translations.sh --update   bring the committed catalogue up to date (the new
#                                            texts then wait for their translations)
# Needs lupdate (Debian package qt6-l10n-tools).
set -euo pipefail
cd "$(dirname "$0")/.."

catalogue=i18n/brauntrunk_en.ts
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
if [ ! -x "$lupdate" ]; then
    lupdate=$(command -v lupdate) || {
        echo "check_translations: lupdate is missing (Debian package qt6-l10n-tools)" >&2
        exit 2
    }
fi

sources=()
while IFS= read -r entry; do
    [ -n "$entry" ] && sources+=("$entry")
done < i18n/translated_sources.txt

run_lupdate() {
    "$lupdate" -silent -I "$PWD" -locations none -source-language de -target-language en \
        -tr-function-alias QT_TRANSLATE_NOOP+=BRAUNTRUNK_TR_NOOP,QT_TRANSLATE_NOOP3+=BRAUNTRUNK_TR_NOOP3 \
        -extensions cpp,h,ui "${sources[@]}" -ts "$1"
}

if [ "${1:-}" = --update ]; then
    run_lupdate "$catalogue"
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$catalogue" "$scratch/brauntrunk_en.ts"
run_lupdate "$scratch/brauntrunk_en.ts"

status=0
report() {
    local what=$1 pattern=$2 count
    count=$(grep -c -- "$pattern" "$scratch/brauntrunk_en.ts" || true)
    if [ "$count" -gt 0 ]; then
        echo "check_translations: $count $what in $catalogue:" >&2
        # The source text of each such message, a few lines before its translation.
        grep -B3 -- "$pattern" "$scratch/brauntrunk_en.ts" | grep '<source>' >&2 || true
        status=1
    fi
}
report "texts the sources no longer have" 'type="vanished"\|type="obsolete"'
report "texts without their English translation" 'type="unfinished"'
if ! diff -u "$catalogue" "$scratch/brauntrunk_en.ts" >&2; then
    echo "check_translations: $catalogue is not up to date with the sources;" \
         "run scripts/check_translations.sh --update and translate the new texts" >&2
    status=1
fi
if [ "$status" -eq 0 ]; then
    echo "check_translations: $catalogue is complete and up to date"
fi
exit "$status"
