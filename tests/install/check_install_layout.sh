#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks that it makes a complete desktop
# program: the executable, its printing and SVG module and its .xls reader, the launcher, the icon in every size,
# the lesson files' type (shared-mime-info) and its icon, the AppStream metainfo, the
# manual pages (English and German), the copyright file and the changelog, each in its place and
# nothing else; the files agree with each other and with the source tree, the validators accept
# them, the program's path to its printing and SVG module leads to the installed module, the
# .xls reader (brauntrunk-xls, in the module's folder, where the program looks for it) reads a
# workbook, xdg-mime tells a sample lesson's type with the installed type (by its suffix and by its
# first line), and uninstalling removes them all again. Everything is installed as the
# one component "Unspecified", so CMake writes install_manifest_Unspecified.txt and leaves the
# build folder's install_manifest.txt (from a real install, perhaps owned by root) untouched.
#
# check_install_layout.sh --build-dir DIR --config CFG --data-dir DIR --app-id ID
#     --executable NAME --bindir DIR --datadir DIR --mandir DIR --docdir DIR --version X.Y.Z
#     --licence-file FILE --icon-sizes "16 24 ..." --module FILE --module-from-program PATH
#     --lesson-mime-type TYPE --lesson-icon NAME --sample-lesson FILE
set -uo pipefail

while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build_dir=$2 ;;
        --config) config=$2 ;;
        --data-dir) data_dir=$2 ;;
        --app-id) app_id=$2 ;;
        --executable) executable=$2 ;;
        --bindir) bindir=$2 ;;
        --datadir) datadir=$2 ;;
        --mandir) mandir=$2 ;;
        --docdir) docdir=$2 ;;
        --licence-file) licence_file=$2 ;;
        --version) version=$2 ;;
        --icon-sizes) icon_sizes=$2 ;;
        --module) module=$2 ;;
        --module-from-program) module_from_program=$2 ;;
        --lesson-mime-type) lesson_mime_type=$2 ;;
        --lesson-icon) lesson_icon=$2 ;;
        --sample-lesson) sample_lesson=$2 ;;
        *) echo "check_install_layout.sh: unknown argument $1" >&2; exit 2 ;;
    esac
    shift 2 || { echo "check_install_layout.sh: $1 needs a value" >&2; exit 2; }
done
for name in build_dir config data_dir app_id executable bindir datadir mandir docdir version \
    licence_file icon_sizes module module_from_program lesson_mime_type lesson_icon sample_lesson; do
    if [ -z "${!name+set}" ]; then
        echo "check_install_layout.sh: --${name//_/-} is missing" >&2
        exit 2
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Both validators are part of the test set-up (scripts/setup.sh test installs them).
missing_tools=()
command -v desktop-file-validate >/dev/null || missing_tools+=("desktop-file-validate (Debian package desktop-file-utils)")
command -v appstreamcli >/dev/null || missing_tools+=("appstreamcli (Debian package appstream)")
# The lesson type is checked as a desktop sees it: xdg-mime asks GIO, which reads the database
# update-mime-database makes.
command -v xdg-mime >/dev/null || missing_tools+=("xdg-mime (Debian package xdg-utils)")
command -v update-mime-database >/dev/null ||
    missing_tools+=("update-mime-database (Debian package shared-mime-info)")
command -v gio >/dev/null || missing_tools+=("gio (Debian package libglib2.0-bin)")
if [ ${#missing_tools[@]} -gt 0 ]; then
    for tool in "${missing_tools[@]}"; do
        echo "FAIL: $tool is not installed; run scripts/setup.sh test" >&2
    done
    exit 1
fi

for dir in "$bindir" "$datadir" "$mandir" "$docdir"; do
    case "$dir" in
        /*) echo "FAIL: the install directories ($bindir, $datadir, $mandir, $docdir) must be relative for this test" >&2
            exit 1 ;;
    esac
done

# A DESTDIR from the calling environment would move the install out of the temporary prefix.
unset DESTDIR
manifest=$build_dir/install_manifest_Unspecified.txt
work=$(mktemp -d "${TMPDIR:-/tmp}/brauntrunk-install.XXXXXX") || exit 1
prefix=$work/prefix
cleanup() {
    rm -f "$manifest"
    rm -rf "$work"
}
trap cleanup EXIT

config_args=()
[ -n "$config" ] && config_args=(--config "$config")
if ! cmake --install "$build_dir" --prefix "$prefix" --component Unspecified "${config_args[@]}" \
    >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install $build_dir --prefix $prefix failed" >&2
    exit 1
fi

launcher=$datadir/applications/$app_id.desktop
metainfo=$datadir/metainfo/$app_id.metainfo.xml
scalable_icon=$datadir/icons/hicolor/scalable/apps/$app_id.svg
manual=$mandir/man1/$executable.1.gz
manual_de=$mandir/de/man1/$executable.1.gz
copyright=$docdir/copyright
changelog=$docdir/changelog.gz
# The .xls reader, a program of its own, lies beside the module.
xls_reader=$(dirname "$module")/brauntrunk-xls
mime_package=$datadir/mime/packages/$app_id.xml
lesson_scalable_icon=$datadir/icons/hicolor/scalable/mimetypes/$lesson_icon.svg
expected=("$bindir/$executable" "$module" "$xls_reader" "$launcher" "$metainfo" "$scalable_icon" "$manual"
          "$manual_de" "$copyright" "$changelog" "$mime_package" "$lesson_scalable_icon")
for size in $icon_sizes; do
    expected+=("$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png")
    expected+=("$datadir/icons/hicolor/${size}x${size}/mimetypes/$lesson_icon.png")
done

# Exactly the expected files, each where it belongs.
actual_list=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
expected_list=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
while IFS= read -r file; do
    [ -n "$file" ] && ! grep -qxF -- "$file" <<<"$actual_list" && fail "not installed: $file"
done <<<"$expected_list"
while IFS= read -r file; do
    [ -n "$file" ] && ! grep -qxF -- "$file" <<<"$expected_list" && fail "installed but not expected: $file"
done <<<"$actual_list"

# The installed files are the ones in the source tree.
same_as_source() { # installed path, source path
    [ -f "$prefix/$1" ] && ! cmp -s "$prefix/$1" "$2" && fail "$1 differs from $2"
}
same_as_source "$launcher" "$data_dir/$app_id.desktop"
same_as_source "$metainfo" "$data_dir/$app_id.metainfo.xml"
same_as_source "$scalable_icon" "$data_dir/icons/$app_id.svg"
same_as_source "$copyright" "$data_dir/copyright"
for size in $icon_sizes; do
    same_as_source "$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png" \
        "$data_dir/icons/${size}x${size}/$app_id.png"
    same_as_source "$datadir/icons/hicolor/${size}x${size}/mimetypes/$lesson_icon.png" \
        "$data_dir/icons/${size}x${size}/$lesson_icon.png"
done
same_as_source "$mime_package" "$data_dir/$app_id.mime.xml"
same_as_source "$lesson_scalable_icon" "$data_dir/icons/$lesson_icon.svg"

# The executable is an ELF executable (or position-independent executable), not a script or a
# library archive.
program=$prefix/$bindir/$executable
if [ -f "$program" ]; then
    [ -x "$program" ] || fail "$bindir/$executable is not executable"
    magic=$(od -An -tx1 -N4 "$program" | tr -d ' \n')
    [ "$magic" = 7f454c46 ] || fail "$bindir/$executable is not an ELF file (starts with $magic)"
    elf_type=$(od -An -tu2 -j16 -N2 "$program" | tr -d ' \n')
    case "$elf_type" in
        2 | 3) ;;
        *) fail "$bindir/$executable is ELF type $elf_type, not an executable" ;;
    esac
    # The dynamic loader lists the libraries without running the program: all must resolve
    # without the build folder.
    if libraries=$(LD_TRACE_LOADED_OBJECTS=1 "$program" 2>&1); then
        if grep -q 'not found' <<<"$libraries"; then
            fail "$bindir/$executable misses libraries: $(grep 'not found' <<<"$libraries" | tr -s ' \t\n' ' ')"
        fi
    else
        fail "the dynamic loader cannot load $bindir/$executable: $libraries"
    fi
fi

# The printing and SVG module is a shared object with its entry point, its libraries resolve, and
# it lies where the program looks for it, relative to the program's folder.
if [ -f "$prefix/$module" ]; then
    elf_type=$(od -An -tu2 -j16 -N2 "$prefix/$module" | tr -d ' \n')
    [ "$elf_type" = 3 ] || fail "$module is ELF type $elf_type, not a shared object"
    if libraries=$(ldd "$prefix/$module" 2>&1); then
        if grep -q 'not found' <<<"$libraries"; then
            fail "$module misses libraries: $(grep 'not found' <<<"$libraries" | tr -s ' \t\n' ' ')"
        fi
    else
        fail "ldd cannot list the libraries of $module: $libraries"
    fi
    nm -D --defined-only "$prefix/$module" | grep -w brauntrunk_printsvg_functions >/dev/null ||
        fail "$module does not export brauntrunk_printsvg_functions"
    [ "$prefix/$bindir/$module_from_program" -ef "$prefix/$module" ] ||
        fail "the program looks for its module at $bindir/$module_from_program, installed is $module"
fi

# The .xls reader is an executable whose libraries resolve, and it reads a workbook LibreOffice
# saved: its output is the framing of sources/xlsreader/xlsframing.h, the magic "BTXLS001", the
# status 0 (read), and the sheet's table, ended by "END.".
if [ -f "$prefix/$xls_reader" ]; then
    [ -x "$prefix/$xls_reader" ] || fail "$xls_reader is not executable"
    elf_type=$(od -An -tu2 -j16 -N2 "$prefix/$xls_reader" | tr -d ' \n')
    case "$elf_type" in
        2 | 3) ;;
        *) fail "$xls_reader is ELF type $elf_type, not an executable" ;;
    esac
    if libraries=$(LD_TRACE_LOADED_OBJECTS=1 "$prefix/$xls_reader" 2>&1); then
        if grep -q 'not found' <<<"$libraries"; then
            fail "$xls_reader misses libraries: $(grep 'not found' <<<"$libraries" | tr -s ' \t\n' ' ')"
        fi
    else
        fail "the dynamic loader cannot load $xls_reader: $libraries"
    fi
    workbook=$(dirname "$data_dir")/tests/data/measurements/files/libreoffice_quelle.xls
    if "$prefix/$xls_reader" "$workbook" >"$work/xls.out" 2>"$work/xls.log"; then
        start=$(od -An -c -N12 "$work/xls.out" | tr -d ' \n')
        [ "$start" = 'BTXLS001\0\0\0\0' ] ||
            fail "$xls_reader does not report $workbook as read (its output starts with $start)"
        [ "$(tail -c 4 "$work/xls.out")" = END. ] || fail "$xls_reader's output does not end in END."
        grep -aq "$(printf 'Zeit (s)\tBecher A')" "$work/xls.out" ||
            fail "$xls_reader's output lacks the table of $workbook"
    else
        fail "$xls_reader fails on $workbook: $(cat "$work/xls.log")"
    fi
fi

# Every PNG has the size its folder names, and is a real PNG.
for size in $icon_sizes; do
    png=$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || continue
    signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
    if [ "$signature" != 89504e470d0a1a0a ]; then
        fail "${size}x${size} icon is not a PNG"
        continue
    fi
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
        fail "${size}x${size} icon is ${width}x${height} pixels"
    fi
done
if [ -f "$prefix/$scalable_icon" ]; then
    grep -q '<svg[[:space:]]' "$prefix/$scalable_icon" || fail "$scalable_icon is not an SVG"
fi

# The launcher starts the installed program, shows the installed icon and matches the window.
desktop_key() { # key
    sed -n "/^\[Desktop Entry\]/,/^\[/{s/^$1=//p}" "$prefix/$launcher" | head -n 1
}
if [ -f "$prefix/$launcher" ]; then
    exec_key=$(desktop_key Exec)
    [ "${exec_key%% *}" = "$executable" ] ||
        fail "launcher runs '${exec_key%% *}', the installed program is $bindir/$executable"
    [ "$(desktop_key Icon)" = "$app_id" ] || fail "launcher icon is '$(desktop_key Icon)', not $app_id"
    # Qt names the window class after the executable.
    [ "$(desktop_key StartupWMClass)" = "$executable" ] ||
        fail "launcher StartupWMClass is '$(desktop_key StartupWMClass)', not $executable"
    [ "$(desktop_key Type)" = Application ] || fail "launcher Type is not Application"
    # A double-click on a lesson file offers the program.
    [[ ";$(desktop_key MimeType)" == *";$lesson_mime_type;"* ]] ||
        fail "launcher MimeType '$(desktop_key MimeType)' lacks $lesson_mime_type"
    [[ "$exec_key" == *" %F" || "$exec_key" == *" %f" ]] ||
        fail "launcher Exec '$exec_key' hands the program no file"
    [ "$(desktop_key Terminal)" = false ] || fail "launcher Terminal is not false"

    if ! desktop-file-validate "$prefix/$launcher" >"$work/desktop.log" 2>&1; then
        cat "$work/desktop.log" >&2
        fail "desktop-file-validate rejects $launcher"
    elif grep -qE ': (error|warning): ' "$work/desktop.log"; then
        cat "$work/desktop.log" >&2
        fail "desktop-file-validate reports errors or warnings for $launcher"
    else
        sed 's/^/desktop-file-validate: /' "$work/desktop.log"
    fi
fi

# The metainfo names this program, its launcher, its executable and this version.
if [ -f "$prefix/$metainfo" ]; then
    xml_value() { # tag
        sed -n "s|.*<$1[^>]*>\([^<]*\)</$1>.*|\1|p" "$prefix/$metainfo" | head -n 1
    }
    [ "$(xml_value id)" = "$app_id" ] || fail "metainfo id is '$(xml_value id)', not $app_id"
    [ "$(xml_value launchable)" = "$app_id.desktop" ] ||
        fail "metainfo launchable is '$(xml_value launchable)', not $app_id.desktop"
    [ "$(xml_value binary)" = "$executable" ] ||
        fail "metainfo provides binary '$(xml_value binary)', not $executable"
    release=$(sed -n 's|.*<release[^>]* version="\([^"]*\)".*|\1|p' "$prefix/$metainfo" | head -n 1)
    [ "$release" = "$version" ] || fail "metainfo's newest release is '$release', the project is $version"

    # appstreamcli fails on errors and warnings; infos and pedantic notes pass.
    if ! appstreamcli validate --no-net "$prefix/$metainfo" >"$work/appstream.log" 2>&1; then
        cat "$work/appstream.log" >&2
        fail "appstreamcli validate rejects $metainfo"
    else
        sed 's/^/appstreamcli: /' "$work/appstream.log"
    fi
fi

# The lesson type as a desktop sees it: the installed type, put into a database of its own beside
# the system's, gives a sample lesson its type by the suffix .brauntrunk and, under another name,
# by its first line; the type names the installed icon.
if [ -f "$prefix/$mime_package" ]; then
    grep -q "<mime-type type=\"$lesson_mime_type\">" "$prefix/$mime_package" ||
        fail "$mime_package does not define $lesson_mime_type"
    grep -q "<icon name=\"$lesson_icon\"/>" "$prefix/$mime_package" ||
        fail "$mime_package does not name the icon $lesson_icon"
    mime_data=$work/mime-data
    mkdir -p "$mime_data/mime/packages" "$work/lessons"
    cp "$prefix/$mime_package" "$mime_data/mime/packages/"
    if ! update-mime-database "$mime_data/mime" >"$work/mime.log" 2>&1; then
        cat "$work/mime.log" >&2
        fail "update-mime-database rejects $mime_package"
    elif grep -qi 'warning\|error' "$work/mime.log"; then
        cat "$work/mime.log" >&2
        fail "update-mime-database warns about $mime_package"
    fi
    cp "$sample_lesson" "$work/lessons/stunde.brauntrunk"
    cp "$sample_lesson" "$work/lessons/stunde-ohne-endung"
    for lesson in stunde.brauntrunk stunde-ohne-endung; do
        type=$(env XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local XDG_DATA_HOME="$mime_data" \
            XDG_DATA_DIRS="$mime_data:/usr/local/share:/usr/share" \
            xdg-mime query filetype "$work/lessons/$lesson" 2>&1)
        [ "$type" = "$lesson_mime_type" ] ||
            fail "xdg-mime query filetype $lesson gives '$type', not $lesson_mime_type"
    done
    echo "xdg-mime: stunde.brauntrunk and stunde-ohne-endung are $lesson_mime_type"
fi

# The manual pages and the changelog are compressed as Debian keeps them: gzip at its best
# compression without a stored name or time stamp (so two builds give the same bytes), and they
# hold the texts of the source tree.
same_as_source_compressed() { # installed path, source path
    local file=$prefix/$1
    [ -f "$file" ] || return
    if ! gzip -t "$file" 2>/dev/null; then
        fail "$1 is not a gzip file"
        return
    fi
    # Header: magic 1f 8b, method 8, flags 0 (no name), mtime 0, extra flags 2 (best).
    header=$(od -An -tx1 -N10 "$file" | tr -d ' \n')
    [ "$header" = 1f8b0800000000000203 ] ||
        fail "$1 is not compressed with gzip -9n (header $header)"
    gzip -dc "$file" | cmp -s - "$2" || fail "$1 does not hold the text of $2"
}
same_as_source_compressed "$manual" "$data_dir/$executable.1"
same_as_source_compressed "$manual_de" "$data_dir/$executable.de.1"
same_as_source_compressed "$changelog" "$data_dir/changelog"

# The manual pages render without a warning from groff or man (when man-db is installed).
if command -v man >/dev/null; then
    for page in "$manual" "$manual_de"; do
        [ -f "$prefix/$page" ] || continue
        if ! messages=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
            "$prefix/$page" 2>&1 >/dev/null); then
            fail "man cannot render $page: $messages"
        elif [ -n "$messages" ]; then
            fail "man warns about $page: $messages"
        fi
        title=$(gzip -dc "$prefix/$page" | sed -n 's/^\.TH \([^ ]*\) \([^ ]*\) .*/\1 \2/p')
        [ "$title" = "${executable^^} 1" ] || fail "$page is titled '$title', not '${executable^^} 1'"
    done
fi

# The copyright file is machine-readable (DEP-5) and names the licence of the licence text and
# of the metainfo; the licence text is the GPL, version 3.
if [ -f "$prefix/$copyright" ]; then
    head -n 1 "$prefix/$copyright" |
        grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
        fail "$copyright does not start with the DEP-5 Format line"
    files_licence=$(sed -n '/^Files: \*$/,/^$/{s/^License: //p}' "$prefix/$copyright")
    [ "$files_licence" = GPL-3.0-or-later ] ||
        fail "$copyright gives the licence of 'Files: *' as '$files_licence', not GPL-3.0-or-later"
    grep -qx "License: $files_licence" "$prefix/$copyright" ||
        fail "$copyright has no stand-alone License paragraph for $files_licence"
    grep -q '^Copyright: [0-9]' "$prefix/$copyright" || fail "$copyright has no Copyright field"
    if [ -f "$prefix/$metainfo" ]; then
        project_licence=$(sed -n 's|.*<project_license>\([^<]*\)</project_license>.*|\1|p' \
            "$prefix/$metainfo")
        [ "$project_licence" = "$files_licence" ] ||
            fail "metainfo project_license is '$project_licence', copyright says '$files_licence'"
    fi
fi
if ! head -n 2 "$licence_file" | grep 'GNU GENERAL PUBLIC LICENSE' >/dev/null ||
    ! head -n 2 "$licence_file" | grep 'Version 3, 29 June 2007' >/dev/null; then
    fail "$licence_file is not the text of the GNU GPL, version 3"
elif [ -f /usr/share/common-licenses/GPL-3 ] && ! cmp -s "$licence_file" /usr/share/common-licenses/GPL-3; then
    fail "$licence_file differs from /usr/share/common-licenses/GPL-3"
fi

# The changelog's newest entry is this version of this program (a native Debian changelog).
if [ -f "$prefix/$changelog" ]; then
    newest=$(gzip -dc "$prefix/$changelog" | head -n 1)
    [[ "$newest" =~ ^$executable\ \(([^\)]*)\)\  ]] || fail "changelog starts with '$newest'"
    [ "${BASH_REMATCH[1]:-}" = "$version" ] ||
        fail "changelog's newest entry is '${BASH_REMATCH[1]:-}', the project is $version"
fi

# Uninstalling removes every installed file again. This runs the command of the `uninstall`
# target itself: going through the build tool would first regenerate a stale build folder.
if ! cmake -DMANIFEST="$manifest" -P "$data_dir/uninstall.cmake" >"$work/uninstall.log" 2>&1; then
    cat "$work/uninstall.log" >&2
    fail "uninstalling failed"
fi
left=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||')
[ -z "$left" ] || fail "left behind by uninstalling: ${left//$'\n'/ }"

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install layout OK: ${#expected[@]} files under $bindir, $datadir and $mandir"
