#!/usr/bin/env bash
# Builds the fuzzers (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer) with the CMake
# preset "fuzz" into build-fuzz/ and runs each for the given number of seconds on a copy of its
# seed corpus, one after the other:
#   decode_jpeg          the info picture's JPEG decoder, seeded with ui/infopicture/info.jpg
#   read_measurements    the reader of measured curves, seeded with tests/data/measurements/ and
#                        with large tables made here (a header field of a megabyte, 950 columns,
#                        40,000 rows, 999 mostly empty columns, a file in Windows-1252); its
#                        inputs may grow to 1 MiB
#   read_settings        the reader of the user's settings file, seeded with files as the program
#                        writes them
#   read_measurement_file  the readers of workbooks and ZIP archives, seeded with the .xlsx, .ods
#                        and .zip files of tests/data/measurements/files/ (each behind a first byte
#                        that chooses the sheet); its inputs may grow to 64 KiB. .xls files are
#                        left out: they are read by a process of their own (see the fuzzer's source)
#   read_lesson          the reader of lesson files, seeded with fuzz/seeds/stunde.brauntrunk and
#                        a lesson without measurements; its inputs may grow to 64 KiB
#
#   fuzz/run.sh [seconds] [target...]     default 60 seconds per target, all five targets
#
# Exits non-zero when a fuzzer finds a crash, a leak, a sanitizer report, a timeout or a broken
# promise of the code under test; the input that caused it is kept in build-fuzz/artifacts/.
# Every target runs even when an earlier one found something.
set -euo pipefail

usage() {
    echo "usage: $0 [seconds] [decode_jpeg|read_measurements|read_settings|read_measurement_file|read_lesson ...]" >&2
    exit 2
}

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    usage
fi
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(decode_jpeg read_measurements read_settings read_measurement_file read_lesson)
fi
for target in "${targets[@]}"; do
    case "$target" in
    decode_jpeg | read_measurements | read_settings | read_measurement_file | read_lesson) ;;
    *) usage ;;
    esac
done

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
# The presets are read from the source folder; a build folder given relative to the caller's
# folder is made absolute first.
build="$(realpath -m "${BRAUNTRUNK_FUZZ_BUILD:-$root/build-fuzz}")"
cd "$root"

# Only the libraries under test and the fuzzers are built: no program, tests, benchmarks or
# tools. BRAUNTRUNK_FUZZ_BUILD and FUZZ_CXX override the preset's folder and compiler.
configure=(--preset fuzz)
if [ -n "${BRAUNTRUNK_FUZZ_BUILD:-}" ]; then
    configure+=(-B "$build")
fi
if [ -n "${FUZZ_CXX:-}" ]; then
    configure+=(-DCMAKE_CXX_COMPILER="$FUZZ_CXX")
fi
cmake "${configure[@]}" >/dev/null
if [ -n "${BRAUNTRUNK_FUZZ_BUILD:-}" ]; then
    fuzzers=()
    for target in "${targets[@]}"; do
        fuzzers+=(--target "${target}_fuzzer")
    done
    cmake --build "$build" --parallel "$(nproc)" "${fuzzers[@]}"
else
    cmake --build --preset fuzz --parallel "$(nproc)"
fi

mkdir -p "$build/artifacts"
corpora="$(mktemp -d)"
trap 'rm -rf "$corpora"' EXIT

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Tables far larger than the test files, written into the corpus folder given: what a logger
# running for hours, a spreadsheet with hundreds of columns or a header pasted by mistake gives.
# Each stays below the reader's -max_len, so the fuzzer reads them whole and mutates them.
large_measurement_seeds() {
    local dir="$1"
    # One header field of a megabyte: words, blanks and degree signs, the unit at its end.
    awk 'BEGIN {
        printf "Zeit [min];T ["
        for (i = 0; i < 330000; i++) printf " \302\260"
        printf "C];Becher\n0;85;70\n1;84;69\n2;83;68\n"
    }' >"$dir/large-long-header-field.csv"
    # 950 columns, 150 rows of numbers.
    awk 'BEGIN {
        printf "Zeit [s]"
        for (c = 1; c < 950; c++) printf ";T%d [\302\260C]", c
        printf "\n"
        for (r = 0; r < 150; r++) {
            printf "%d", r * 10
            for (c = 1; c < 950; c++) printf ";%.1f", 90 - r * 0.1 - c * 0.01
            printf "\n"
        }
    }' >"$dir/large-many-columns.csv"
    # 40,000 rows of a logger, a decimal comma in quotes now and then.
    awk 'BEGIN {
        printf "Time (s),Cup A (\302\260C),Cup B (\302\260C)\n"
        for (r = 0; r < 40000; r++) {
            if (r % 97 == 0)
                printf "%d,\"%d,%d\",%.2f\n", r, 85 - r / 1000, r % 10, 70 - r / 2000
            else
                printf "%d,%.2f,%.2f\n", r, 85 - r / 1000, 70 - r / 2000
        }
    }' >"$dir/large-many-rows.csv"
    # 999 columns, one full row, then blank lines and rows with only a time: the series must
    # not take room for every line.
    awk 'BEGIN {
        printf "Zeit [s]"
        for (c = 1; c < 999; c++) printf ";T%d", c
        printf "\n0"
        for (c = 1; c < 999; c++) printf ";50"
        printf "\n"
        for (r = 1; r < 120000; r++) {
            if (r % 3 == 0)
                printf "\n"
            else
                printf "%d\n", r
        }
    }' >"$dir/large-sparse-columns.csv"
    # Windows-1252: the degree sign as the single byte B0, an umlaut as E4.
    awk 'BEGIN {
        printf "Messung vom M\344rz\nZeit [min];Temp (\260F);K\374hler (\260F)\n"
        for (r = 0; r < 500; r++) printf "%d;%.1f;%.1f\n", r, 190 - r * 0.1, 180 - r * 0.1
    }' >"$dir/large-windows-1252.csv"
}

failed=()
for target in "${targets[@]}"; do
    corpus="$corpora/$target"
    mkdir "$corpus"
    options=()
    case "$target" in
    decode_jpeg)
        cp "$root/ui/infopicture/info.jpg" "$corpus/"
        dict="$here/jpeg.dict"
        ;;
    read_measurements)
        find "$root/tests/data/measurements" -maxdepth 1 -type f -exec cp {} "$corpus/" \;
        large_measurement_seeds "$corpus"
        dict="$here/measurements.dict"
        # Long fields, many columns and many rows only show with inputs this large.
        options+=(-max_len=1048576)
        ;;
    read_measurement_file)
        # Not the ZIP bomb: each of its offspring would inflate 64 MiB (its refusal is a test).
        for file in "$root"/tests/data/measurements/files/*.{xlsx,ods,zip}; do
            if [ "$(basename "$file")" != bombe.zip ]; then
                { printf '\000'; cat "$file"; } >"$corpus/$(basename "$file")"
            fi
        done
        dict="$here/measurementfile.dict"
        options+=(-max_len=65536)
        ;;
    read_settings)
        printf '[General]\nlanguage=en\n\n[view]\nfullScreen=true\nzoomPercent=150\n' >"$corpus/written.conf"
        printf '[view]\r\nzoomPercent=75 ; x\r\nfullScreen="false"\r\n' >"$corpus/crlf.conf"
        dict="$here/settings.dict"
        # A little beyond the largest file the program reads.
        options+=(-max_len=20000)
        ;;
    read_lesson)
        cp "$here/seeds/stunde.brauntrunk" "$corpus/"
        printf '{\n    "format": "brauntrunk-lesson",\n    "version": 1,\n    "language": "en",\n    "presentation": true,\n    "sliders": {\n        "coefficient": 939,\n        "coffee": 100,\n        "milk": 4,\n        "milkShare": 3333,\n        "mixTime": 50,\n        "readTime": 50,\n        "room": 22\n    }\n}\n' >"$corpus/plain.brauntrunk"
        dict="$here/lesson.dict"
        options+=(-max_len=65536)
        ;;
    esac
    echo "== fuzz/run.sh: ${target}_fuzzer for $seconds s"
    if ! "$build/fuzz/${target}_fuzzer" \
        -max_total_time="$seconds" \
        ${options[@]+"${options[@]}"} \
        -timeout=10 \
        -rss_limit_mb=2048 \
        -dict="$dict" \
        -artifact_prefix="$build/artifacts/${target}-" \
        -print_final_stats=1 \
        "$corpus"; then
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "== fuzz/run.sh: findings in ${failed[*]}; see $build/artifacts/" >&2
    exit 1
fi
echo "== fuzz/run.sh: no findings in ${targets[*]}"
