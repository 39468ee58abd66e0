#!/usr/bin/env bash
# Builds the JPEG decoder fuzzer (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer)
# with CMake into build-fuzz/ and runs it for the given number of seconds on a copy of the seed
# corpus.
#
#   fuzz/run.sh [seconds]      default 60
#
# Exits non-zero when the fuzzer finds a crash, a leak, a sanitizer report, a timeout or a
# broken promise of the decoder; the input that caused it is kept in build-fuzz/artifacts/.
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
build="${BRAUNTRUNK_FUZZ_BUILD:-$root/build-fuzz}"
cxx="${FUZZ_CXX:-clang++}"

# Only the decoder and the fuzzer are built: no tests, benchmarks or tools.
cmake -S "$root" -B "$build" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="$cxx" \
    -DBRAUNTRUNK_FUZZ=ON \
    -DBRAUNTRUNK_BENCHMARKS=OFF \
    -DBRAUNTRUNK_TOOLS=OFF \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target decode_jpeg_fuzzer
fuzzer="$build/fuzz/decode_jpeg_fuzzer"

mkdir -p "$build/artifacts"
corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
cp "$root/ui/infopicture/info.jpg" "$corpus/"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$fuzzer" \
    -max_total_time="$seconds" \
    -timeout=10 \
    -rss_limit_mb=2048 \
    -dict="$here/jpeg.dict" \
    -artifact_prefix="$build/artifacts/" \
    -print_final_stats=1 \
    "$corpus"
