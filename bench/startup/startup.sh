#!/usr/bin/env bash
# Start-up of Brauntrunk against a bare Qt window, as whole processes on Qt's offscreen
# platform: the program runs until its first composed chart (BRAUNTRUNK_QUIT_AFTER_FIRST_CHART),
# the bare window (bench_barewindow) until its first paint. Each runs N times, alternating, under
# /usr/bin/time -v after one unmeasured warm-up run each; the script prints the medians of the
# wall-clock time, the CPU time and the peak memory (maximum resident set size), and the ratios
# program / bare window.
#
#   bench/startup/startup.sh [--build-dir DIR] [--runs N] [--program FILE] [--bare FILE]
#                            [--with-label] [--with-floor]
#
# Defaults: --build-dir build, --runs 15, the program and bench_barewindow from the build folder.
# --with-label also measures the bare window with one label in the program's text font, which
# shows what text alone costs (fontconfig's font list, FreeType, HarfBuzz, the font file).
# --with-floor also measures that window holding two filled 840 × 440 rasters, as the program
# does at its first chart: the least any program with text and this chart can reach.
# Needs /usr/bin/time (Debian package time).
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=build
runs=15
program=
bare=
with_label=
with_floor=
while [ $# -gt 0 ]; do
    case "$1" in
        --with-label) with_label=1; shift; continue ;;
        --with-floor) with_floor=1; shift; continue ;;
        --build-dir) build_dir=$2 ;;
        --runs) runs=$2 ;;
        --program) program=$2 ;;
        --bare) bare=$2 ;;
        -h | --help)
            sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
            exit 0 ;;
        *) echo "startup.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2 || { echo "startup.sh: $1 needs a value" >&2; exit 2; }
done
program=${program:-$build_dir/brauntrunk}
bare=${bare:-$build_dir/bench/startup/bench_barewindow}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: --runs needs a positive number" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "startup.sh: /usr/bin/time is missing (Debian package time)" >&2; exit 1; }
for file in "$program" "$bare"; do
    [ -x "$file" ] || { echo "startup.sh: $file is not built" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/brauntrunk-startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# One run: appends "wall_ms elapsed_ms cpu_ms rss_kib" to $work/<name>. The wall-clock time is
# bash's own `time` around /usr/bin/time and the program (1 ms resolution; /usr/bin/time itself
# reports 10 ms steps); nothing else runs inside that measurement.
measure() { # name expected-line executable [argument]
    local name=$1 expected=$2
    shift 2
    # shellcheck disable=SC2016 # expanded by the inner bash
    if ! env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen BRAUNTRUNK_QUIT_AFTER_FIRST_CHART=1 TIMEFORMAT=%3R \
        timeout 60 bash -c 'time /usr/bin/time -v -o "$1" "${@:4}" >"$2" 2>"$3"' _ \
        "$work/time.txt" "$work/out.txt" "$work/err.txt" "$@" 2>"$work/wall.txt"; then
        cat "$work/err.txt" "$work/wall.txt" >&2
        echo "startup.sh: $* failed" >&2
        exit 1
    fi
    grep -qx "$expected" "$work/out.txt" ||
        { echo "startup.sh: $* did not print '$expected'" >&2; exit 1; }
    awk -v wall="$(tail -n 1 "$work/wall.txt")" '
        /Elapsed \(wall clock\) time/ { n = split($NF, p, ":"); elapsed = 0
                                        for (i = 1; i <= n; i++) elapsed = elapsed * 60 + p[i] }
        /User time \(seconds\)/ { user = $NF }
        /System time \(seconds\)/ { sys = $NF }
        /Maximum resident set size/ { rss = $NF }
        END { printf "%.0f %.0f %.0f %d\n", wall * 1000, elapsed * 1000, (user + sys) * 1000, rss }
    ' "$work/time.txt" >>"$work/$name"
}

program_line='Brauntrunk: chart drawn'
bare_line='bare window: painted'
names=(program bare)
measure warmup "$program_line" "$program"
measure warmup "$bare_line" "$bare"
if [ -n "$with_label" ]; then
    names+=(label)
    measure warmup "$bare_line" "$bare" --label
fi
if [ -n "$with_floor" ]; then
    names+=(floor)
    measure warmup "$bare_line" "$bare" --label --rasters
fi
for _ in $(seq "$runs"); do
    measure program "$program_line" "$program"
    measure bare "$bare_line" "$bare"
    [ -z "$with_label" ] || measure label "$bare_line" "$bare" --label
    [ -z "$with_floor" ] || measure floor "$bare_line" "$bare" --label --rasters
done

median() { # file column
    awk -v c="$2" '{ print $c }' "$1" | LC_ALL=C sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
declare -A m
for name in "${names[@]}"; do
    for column in 1 2 3 4; do
        m[$name,$column]=$(median "$work/$name" "$column")
    done
done

echo "Start-up to the first composed chart / first paint, offscreen, median of $runs runs each"
printf '%-28s %13s %13s %7s\n' "" "Brauntrunk" "bare window" "ratio"
row() { # label column scale unit
    awk -v label="$1" -v p="${m[program,$2]}" -v b="${m[bare,$2]}" -v s="$3" -v unit="$4" 'BEGIN {
        printf "%-28s %9.1f %-3s %9.1f %-3s %7.2f\n", label, p / s, unit, b / s, unit, p / b }'
}
row "wall-clock time" 1 1 ms
row "  (/usr/bin/time, 10 ms)" 2 1 ms
row "CPU time (user + system)" 3 1 ms
row "peak memory (max RSS)" 4 1024 MiB
awk -v pw="${m[program,1]}" -v bw="${m[bare,1]}" -v pr="${m[program,4]}" -v br="${m[bare,4]}" \
    'BEGIN { printf "ratios: time %.2f, memory %.2f (program / bare window)\n", pw / bw, pr / br }'
if [ -n "$with_label" ]; then
    awk -v lw="${m[label,1]}" -v bw="${m[bare,1]}" -v lr="${m[label,4]}" -v br="${m[bare,4]}" \
        'BEGIN { printf "bare window with one label: %.1f ms, %.1f MiB; ratios time %.2f, memory %.2f\n",
                 lw, lr / 1024, lw / bw, lr / br }'
fi
if [ -n "$with_floor" ]; then
    awk -v fw="${m[floor,1]}" -v bw="${m[bare,1]}" -v fr="${m[floor,4]}" -v br="${m[bare,4]}" \
        'BEGIN { printf "bare window with one label and the two rasters: %.1f ms, %.1f MiB; ratios time %.2f, memory %.2f\n",
                 fw, fr / 1024, fw / bw, fr / br }'
fi
