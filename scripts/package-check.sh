#!/usr/bin/env bash
# CI step for the Debian package (run as root, after scripts/setup.sh test):
#   1. configures a clean build folder build-package (Release, the program only) and builds it,
#   2. makes the package with `cpack -G DEB` and checks its name, fields and files,
#   3. runs lintian: any error (E:) or warning (W:) fails,
#   4. installs it with apt-get, starts the installed /usr/bin/brauntrunk headless until its
#      first chart is drawn, and asks xdg-mime for the type of a sample lesson (the type the
#      package registers through shared-mime-info's trigger),
#   5. purges it and checks that nothing it installed is left behind, and removes again any
#      package that apt-get pulled in for it.
# Every step prints one line; the script stops at the first failure with a non-zero status.
# It refuses to run while a package named brauntrunk is installed, so it never replaces or
# removes an installation it did not make.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=$source_dir/build-package
package=brauntrunk

step() { echo "== package-check: $*"; }
ok() { echo "   ok: $*"; }
die() {
    echo "FAIL: package-check: $*" >&2
    exit 1
}

[ "$(id -u)" -eq 0 ] || die "run as root: the check installs and purges the package"
for tool in cmake cpack lintian dpkg-deb dpkg-shlibdeps apt-get file timeout xdg-mime \
    update-mime-database gio; do
    command -v "$tool" >/dev/null || die "$tool is missing; run scripts/setup.sh test"
done
lesson_type=application/x-brauntrunk-lesson
sample_lesson=$source_dir/tests/install/stunde.brauntrunk
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ] && [ "$status" != config-files ]; then
    die "a package $package is installed already ($status); remove it first"
fi

export DEBIAN_FRONTEND=noninteractive
work=$(mktemp -d "${TMPDIR:-/tmp}/brauntrunk-package.XXXXXX")
installed_by_us=0
packages_before=$work/packages-before
cleanup() {
    local rc=$?
    if [ "$installed_by_us" = 1 ]; then
        echo "   cleaning up: purging $package after a failure" >&2
        apt-get purge -y -qq "$package" >/dev/null 2>&1 || true
        remove_pulled_in_packages || true
    fi
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT

# The packages apt-get installed together with ours (dependencies, recommendations) that were
# not there before: purged again so the machine ends as it began.
remove_pulled_in_packages() {
    local now extra
    now=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" {print $2}' |
        LC_ALL=C sort)
    extra=$(LC_ALL=C comm -13 "$packages_before" <(echo "$now"))
    if [ -n "$extra" ]; then
        echo "   purging the packages installed with it: ${extra//$'\n'/ }"
        # shellcheck disable=SC2086
        apt-get purge -y -qq $extra >/dev/null
    fi
}

step "configure a clean build folder $build_dir (Release, program only)"
rm -rf "$build_dir"
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DBRAUNTRUNK_BENCHMARKS=OFF -DBRAUNTRUNK_TOOLS=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; die "cmake could not configure $build_dir"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[ -n "$version" ] || die "no project version in $build_dir/CMakeCache.txt"
ok "project version $version"

step "build"
cmake --build "$build_dir" --parallel "$(nproc)" >"$work/build.log" 2>&1 ||
    { tail -n 50 "$work/build.log" >&2; die "the build failed"; }
ok "built $build_dir/brauntrunk"

step "cpack -G DEB"
(cd "$build_dir" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; die "cpack -G DEB failed"; }
arch=$(dpkg --print-architecture)
deb=$build_dir/${package}_${version}_${arch}.deb
[ -f "$deb" ] || die "cpack made no $(basename "$deb"): $(cd "$build_dir" && ls ./*.deb 2>/dev/null)"
ok "$(basename "$deb") ($(stat -c %s "$deb") bytes)"

step "package fields and files"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || die "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || die "Version is '$(field Version)', the project is $version"
[ "$(field Architecture)" = "$arch" ] || die "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || die "Section is '$(field Section)', not education"
[ "$(field Priority)" = optional ] || die "Priority is '$(field Priority)', not optional"
depends=$(field Depends)
# The printing and SVG libraries come in through the module, which shlibdeps reads as well.
for dependency in fonts-liberation2 libqt6widgets6 libqt6gui6 libqt6core6 libc6 libjpeg62-turbo \
    libqt6printsupport6 libqt6svg6; do
    grep -Eq "(^|, )$dependency( |,|$)" <<<"$depends" ||
        die "Depends lacks $dependency (shlibdeps or the font): $depends"
done
description=$(field Description)
grep -q 'teaching program' <<<"$description" || die "no English text in the description"
grep -q 'Lehrprogramm' <<<"$description" || die "no German text in the description"
# grep reads to the end (no -q), so that tar is never cut off by a closed pipe under pipefail.
dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -x './md5sums' >/dev/null || die "the package has no md5sums"
dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' >"$work/contents"
outside=$(grep -v -e '^/$' -e '^/usr/' "$work/contents" || true)
[ -z "$outside" ] || die "files outside /usr: ${outside//$'\n'/ }"
! grep -q '^/usr/local' "$work/contents" || die "the package installs into /usr/local"
for file in /usr/bin/brauntrunk /usr/share/applications/org.brauntrunk.Brauntrunk.desktop \
    /usr/share/metainfo/org.brauntrunk.Brauntrunk.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/org.brauntrunk.Brauntrunk.svg \
    /usr/share/icons/hicolor/48x48/apps/org.brauntrunk.Brauntrunk.png \
    /usr/share/mime/packages/org.brauntrunk.Brauntrunk.xml \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-brauntrunk-lesson.svg \
    /usr/share/icons/hicolor/48x48/mimetypes/application-x-brauntrunk-lesson.png \
    /usr/share/man/man1/brauntrunk.1.gz /usr/share/man/de/man1/brauntrunk.1.gz \
    /usr/share/doc/brauntrunk/copyright /usr/share/doc/brauntrunk/changelog.gz; do
    grep -qx -- "$file" "$work/contents" || die "the package lacks $file"
done
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
module=$(grep -x '/usr/lib/\(.*/\)\{0,1\}brauntrunk/printsvg\.so' "$work/contents" || true)
[ -n "$module" ] || die "the package lacks the printing and SVG module (/usr/lib/…/brauntrunk/printsvg.so)"
xls_reader=$(dirname "$module")/brauntrunk-xls
grep -qx -- "$xls_reader" "$work/contents" || die "the package lacks the .xls reader $xls_reader"
[ -x "$work/unpacked$xls_reader" ] || die "the .xls reader $xls_reader is not executable"
for binary in /usr/bin/brauntrunk "$module" "$xls_reader"; do
    file_type=$(file -b "$work/unpacked$binary")
    grep -q ', stripped' <<<"$file_type" || die "$binary is not stripped: $file_type"
done
grep -q "^MimeType=.*;$lesson_type;" "$work/unpacked/usr/share/applications/org.brauntrunk.Brauntrunk.desktop" ||
    die "the launcher's MimeType lacks $lesson_type"
# shared-mime-info's dpkg trigger on /usr/share/mime/packages updates the database: the package
# needs no maintainer script of its own for it.
if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E '^\./(postinst|postrm|triggers)$' >"$work/scripts"; then
    die "the package carries maintainer scripts: $(tr '\n' ' ' <"$work/scripts")"
fi
head -n 1 "$work/unpacked/usr/share/doc/brauntrunk/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    die "the copyright file is not in the machine-readable format"
ok "$(wc -l <"$work/contents") entries, all under /usr; Depends: $depends"

step "lintian"
# lintian warns that it runs as root; that line is not about the package.
lintian --info --display-info --pedantic --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
grep -v 'running with root privileges is not recommended' "$work/lintian.log" |
    grep -E '^[EWIPX]: ' | sed 's/^/   /' || true
if grep -Eq '^[EW]: ' "$work/lintian.log"; then
    grep -v 'running with root privileges' "$work/lintian.log" >&2
    die "lintian reports errors or warnings"
fi
ok "no errors, no warnings"

step "apt-get install $deb"
dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" {print $2}' |
    LC_ALL=C sort >"$packages_before"
# apt-get reads local packages as its unprivileged user _apt: hand it a copy it can read.
chmod 755 "$work"
cp "$deb" "$work/" && chmod 644 "$work/$(basename "$deb")"
installed_by_us=1
apt-get install -y -qq "$work/$(basename "$deb")" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; die "apt-get install failed"; }
[ "$(dpkg-query -W -f='${Version}' "$package")" = "$version" ] || die "dpkg does not list $package $version"
dpkg -L "$package" >"$work/listed"
ok "installed $package $version ($(wc -l <"$work/listed") paths)"

step "start /usr/bin/brauntrunk headless until its first chart is drawn"
runtime_dir=$work/runtime
mkdir -m 700 "$runtime_dir"
rc=0
(cd / && timeout 60 env -i PATH=/usr/bin:/bin HOME="$work" XDG_RUNTIME_DIR="$runtime_dir" \
    LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen BRAUNTRUNK_QUIT_AFTER_FIRST_CHART=1 \
    /usr/bin/brauntrunk) >"$work/run.out" 2>"$work/run.err" || rc=$?
if [ "$rc" -ne 0 ] || ! grep -qx 'Brauntrunk: chart drawn' "$work/run.out"; then
    sed 's/^/   stdout: /' "$work/run.out" >&2
    sed 's/^/   stderr: /' "$work/run.err" >&2
    [ "$rc" -eq 124 ] && die "/usr/bin/brauntrunk drew no chart within 60 s"
    die "/usr/bin/brauntrunk ended with status $rc without 'Brauntrunk: chart drawn'"
fi
ok "exit status 0, 'Brauntrunk: chart drawn'"
mkdir "$work/lessons"
cp "$sample_lesson" "$work/lessons/stunde.brauntrunk"
cp "$sample_lesson" "$work/lessons/stunde-ohne-endung"
for lesson in stunde.brauntrunk stunde-ohne-endung; do
    # GIO reads the system's database, which the trigger has just made anew.
    type=$(env -i PATH=/usr/bin:/bin HOME="$work" XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local \
        xdg-mime query filetype "$work/lessons/$lesson" 2>&1 || true)
    [ "$type" = "$lesson_type" ] ||
        die "xdg-mime query filetype $lesson gives '$type', not $lesson_type"
done
# A double-click opens it with the program: the launcher is the type's application.
default=$(env -i PATH=/usr/bin:/bin HOME="$work" XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local \
    xdg-mime query default "$lesson_type" 2>&1 || true)
[ "$default" = org.brauntrunk.Brauntrunk.desktop ] ||
    die "xdg-mime query default $lesson_type gives '$default', not org.brauntrunk.Brauntrunk.desktop"
ok "xdg-mime: a lesson is $lesson_type, by its suffix and by its first line, opened by the launcher"
libraries=$(ldd "$module" 2>&1) || die "ldd cannot list the libraries of $module: $libraries"
! grep -q 'not found' <<<"$libraries" || die "$module misses libraries: $libraries"
ok "$module finds all its libraries"

step "apt-get purge $package"
apt-get purge -y -qq "$package" >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log" >&2; die "apt-get purge failed"; }
installed_by_us=0
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || die "$package is still known to dpkg ($status)"
left=()
while IFS= read -r path; do
    if [ -z "$path" ] || [ "$path" = /. ]; then
        continue
    fi
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A directory may stay only while another package still owns it.
        dpkg-query -S "$path" >/dev/null 2>&1 || left+=("$path/")
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$work/listed"
[ ${#left[@]} -eq 0 ] || die "left behind after purging: ${left[*]}"
[ ! -e /usr/share/mime/$lesson_type.xml ] ||
    die "the database still knows $lesson_type after purging"
remove_pulled_in_packages
ok "nothing of the $(wc -l <"$work/listed") listed paths is left behind"

echo "== package-check: OK ($(basename "$deb"))"
