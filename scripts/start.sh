#!/usr/bin/env bash
# Installs what is missing, builds Brauntrunk and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Brauntrunk is built, but it cannot start: no graphical display was found (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
    exit 1
fi
exec ./build/brauntrunk
