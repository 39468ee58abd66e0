#!/usr/bin/env bash
# Builds the fuzzers (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer) with the CMake
# preset "fuzz" into build-fuzz/ and runs each for the given number of seconds on a copy of its
# seed corpus, one after the other:
#   decode_jpeg          the info picture's JPEG decoder, seeded with ui/infopicture/info.jpg
#   read_measurements    the reader of measured curves, seeded with tests/data/measurements/
#
#   fuzz/run.sh [seconds] [target...]     default 60 seconds per target, both targets
#
# Exits non-zero when a fuzzer finds a crash, a leak, a sanitizer report, a timeout or a broken
# promise of the code under test; the input that caused it is kept in build-fuzz/artifacts/.
# Every target runs even when an earlier one found something.
set -euo pipefail

usage() {
    echo "usage: $0 [seconds] [decode_jpeg|read_measurements ...]" >&2
    exit 2
}

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    usage
fi
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(decode_jpeg read_measurements)
fi
for target in "${targets[@]}"; do
    case "$target" in
    decode_jpeg | read_measurements) ;;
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

failed=()
for target in "${targets[@]}"; do
    corpus="$corpora/$target"
    mkdir "$corpus"
    case "$target" in
    decode_jpeg)
        cp "$root/ui/infopicture/info.jpg" "$corpus/"
        dict="$here/jpeg.dict"
        ;;
    read_measurements)
        cp "$root"/tests/data/measurements/* "$corpus/"
        dict="$here/measurements.dict"
        ;;
    esac
    echo "== fuzz/run.sh: ${target}_fuzzer for $seconds s"
    if ! "$build/fuzz/${target}_fuzzer" \
        -max_total_time="$seconds" \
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
