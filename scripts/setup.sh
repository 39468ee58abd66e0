#!/usr/bin/env bash
# Installs the Debian packages Brauntrunk needs, skipping those already installed, and builds
# the program into ./build.
#   scripts/setup.sh run    what building and starting the program needs
#   scripts/setup.sh test   the same plus what the tests, the sanitizer run, the fuzzer and the
#                           install checks need
set -euo pipefail

profile=${1:-run}
cd "$(dirname "$0")/.."

# Qt's own German texts for its dialogs (qt6-translations-l10n); lupdate and lrelease with their
# CMake functions build the program's English texts (qt6-l10n-tools, qt6-tools-dev); GSL fits
# measured curves; libarchive opens the ZIP containers of .xlsx, .ods and phyphox's exports, libfreexl
# reads old Excel .xls files; Qt Serial Port records live from a microcontroller; shared-mime-info
# registers the lesson files' type.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          libjpeg-dev libbenchmark-dev fonts-liberation2 qt6-wayland qt6-translations-l10n
          qt6-l10n-tools qt6-tools-dev libgsl-dev libarchive-dev libfreexl-dev
          qt6-serialport-dev shared-mime-info)
if [ "$profile" = test ]; then
    # Fuzzer, formatting, desktop file and metainfo validators, PDF tools, real display servers
    # (Xvfb, weston), the accessibility bus, what building and checking the package needs, and
    # a headless LibreOffice Calc that opens the saved CSV files as a school's spreadsheet does, and
    # xdg-mime (with gio) which tells the type the desktop gives a lesson file.
    packages+=(clang libclang-rt-14-dev clang-format desktop-file-utils appstream poppler-utils
               xvfb xauth weston dbus at-spi2-core python3-gi gir1.2-atspi-2.0 python3-pyatspi
               lintian dpkg-dev file man-db time libreoffice-calc-nogui xdg-utils libglib2.0-bin)
fi

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    # sudo resets the environment, so the front end is passed through env.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset release
cmake --build --preset release --parallel "$(nproc)"
