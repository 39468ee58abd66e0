#!/usr/bin/env bash
# Renders the PNG sizes of the program icon from icons/org.brauntrunk.Brauntrunk.svg, and those of
# the lesson files' icon from icons/application-x-brauntrunk-lesson.svg.
# Run it by hand after changing the SVG and commit the PNGs: the build does not render them.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
command -v rsvg-convert >/dev/null || {
    echo "render-icons.sh: rsvg-convert is missing (Debian: apt-get install librsvg2-bin)" >&2
    exit 1
}
for size in 16 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    for icon in org.brauntrunk.Brauntrunk application-x-brauntrunk-lesson; do
        rsvg-convert --width "$size" --height "$size" --format png \
            --output "${size}x${size}/$icon.png" "$icon.svg"
    done
done
