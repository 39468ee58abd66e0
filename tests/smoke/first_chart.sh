#!/usr/bin/env bash
# Starts the program on a real display server and checks that it draws its first chart without
# anybody giving it the keyboard focus:
#   first_chart.sh wayland <program>   a headless weston compositor on a private socket
#   first_chart.sh x11 <program>       a bare Xvfb server, no window manager
# The program ends itself after its first composed chart (BRAUNTRUNK_QUIT_AFTER_FIRST_CHART).
set -euo pipefail

platform=$1
program=$2
runtime=$(mktemp -d)
chmod 700 "$runtime"
server_pid=""
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

case "$platform" in
wayland)
    command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
    socket="brauntrunk-$$"
    XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" \
        --idle-time=0 >"$runtime/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        [ -S "$runtime/$socket" ] && break
        sleep 0.1
    done
    [ -S "$runtime/$socket" ] || { echo "weston did not start:"; cat "$runtime/server.log"; exit 1; }
    env=(XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland)
    ;;
x11)
    command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
    display=":$((100 + $$ % 800))"
    Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$runtime/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    env=(XDG_RUNTIME_DIR="$runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb)
    ;;
*)
    echo "usage: $0 wayland|x11 <program>" >&2
    exit 2
    ;;
esac

output=$(env -u WAYLAND_DISPLAY -u DISPLAY "${env[@]}" HOME="$runtime" \
    BRAUNTRUNK_QUIT_AFTER_FIRST_CHART=1 timeout 30 "$program" 2>"$runtime/program.log") || {
    status=$?
    echo "the program ended with status $status before drawing its chart:"
    cat "$runtime/program.log"
    exit 1
}
if [ "$output" != "Brauntrunk: chart drawn" ]; then
    echo "unexpected output: $output"
    cat "$runtime/program.log"
    exit 1
fi
echo "$platform: the first chart was drawn"
