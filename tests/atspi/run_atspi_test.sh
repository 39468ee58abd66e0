#!/usr/bin/env bash
# Runs Brauntrunk on an X server (Xvfb) inside a private D-Bus session with the AT-SPI bus, as
# a desktop with a screen reader does, and checks with check_atspi.py what the accessibility bus
# shows and that the program obeys it; pressing "Ende" through AT-SPI must end the program with
# status 0. Everything this script starts it stops again by process id.
#
#   run_atspi_test.sh PROGRAM CHECK_SCRIPT
#
# Exit status: 0 passed, 1 failed, 77 skipped because a tool is missing (scripts/setup.sh test
# installs them all: dbus, xvfb, at-spi2-core, python3-gi, gir1.2-atspi-2.0).
set -uo pipefail

if [ "${1:-}" != --inside-session ]; then
    program=${1:?program}
    check=${2:?check script}
    skip() {
        echo "SKIP: $* is missing; run scripts/setup.sh test"
        exit 77
    }
    command -v dbus-run-session >/dev/null || skip "dbus-run-session (Debian package dbus)"
    command -v dbus-send >/dev/null || skip "dbus-send (Debian package dbus)"
    command -v Xvfb >/dev/null || skip "Xvfb (Debian package xvfb)"
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi-bus-launcher (Debian package at-spi2-core)"
    # Debian's python3 has the GObject bindings; a python3 earlier on PATH (a virtualenv,
    # pyenv) may not.
    python=
    for candidate in /usr/bin/python3 python3; do
        if "$candidate" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
            >/dev/null 2>&1; then
            python=$candidate
            break
        fi
    done
    [ -n "$python" ] || skip "python3 with Atspi (Debian packages python3-gi, gir1.2-atspi-2.0)"
    [ -x "$program" ] || { echo "FAIL: $program is not an executable"; exit 1; }
    exec dbus-run-session -- bash "$0" --inside-session "$program" "$check" "$python"
fi

# Inside the private session bus.
program=$2
check=$3
python=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/brauntrunk-atspi.XXXXXX") || exit 1
# The processes this script started and has not reaped yet.
pids=()
# shellcheck disable=SC2317 # runs on EXIT
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# An X server on the first free display number, which it reports through -displayfd.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
if [ -z "$display" ]; then
    cat "$work/xvfb.log"
    echo "FAIL: Xvfb did not start"
    exit 1
fi
export DISPLAY=:$display

# The accessibility bus; its registry daemon is started on demand by that bus. Wait until the
# launcher owns its name (asking the name itself would start a second launcher by activation).
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' &&
        break
    sleep 0.1
done

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.out" 2>"$work/program.err" &
program_pid=$!
pids+=("$program_pid")
other_pids=("${pids[@]:0:${#pids[@]}-1}")

"$python" "$check" "$program_pid"
status=$?

# "Ende", pressed through AT-SPI as the last check, ends the program with status 0.
ended=
for _ in $(seq 100); do
    state=$(awk '{print $3}' "/proc/$program_pid/stat" 2>/dev/null)
    if [ -z "$state" ] || [ "$state" = Z ]; then
        ended=1
        break
    fi
    sleep 0.1
done
if [ -n "$ended" ]; then
    wait "$program_pid"
    program_status=$?
    pids=("${other_pids[@]}")
    if [ "$program_status" -ne 0 ]; then
        echo "FAIL: the program ended with status $program_status after 'Ende'"
        status=1
    fi
else
    echo "FAIL: the program is still running 10 s after 'Ende' was pressed through AT-SPI"
    status=1
fi
if [ "$status" -ne 0 ]; then
    sed 's/^/program stderr: /' "$work/program.err"
fi
exit "$status"
