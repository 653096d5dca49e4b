#!/usr/bin/env bash
# Installs the built program into a scratch prefix and checks what a Linux
# desktop needs to list it: a valid desktop entry that starts the installed
# binary and names an icon the hicolor theme has in every size, and the
# AppStream metadata that software centres read, naming that entry.
#   linux_install.sh <build dir> <application id>
set -euo pipefail
build=$1
id=$2

. "$(dirname "$0")/../../scripts/require.sh"
require_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream
validate=$(command -v desktop-file-validate)
appstreamcli=$(command -v appstreamcli)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

entry=$prefix/share/applications/$id.desktop
if [ ! -f "$entry" ]; then
    echo "FAIL: no desktop entry at share/applications/$id.desktop"
    exit 1
fi
"$validate" "$entry" || fail "desktop-file-validate rejects the entry"

icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$id" ] || fail "the entry's icon is '$icon', not the id $id"
for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "no ${size}x${size} icon installed"
    else
        # PNG header: width and height (big-endian), bit depth, colour type 6 = RGBA.
        read -r -a header < <(od -An -tu1 -j16 -N10 "$png")
        width=$(( (header[2] << 8) | header[3] ))
        height=$(( (header[6] << 8) | header[7] ))
        if [ "$width" -ne "$size" ] || [ "$height" -ne "$size" ] || [ "${header[9]}" -ne 6 ]; then
            fail "the ${size}x${size} icon is ${width}x${height}, colour type ${header[9]} (want RGBA)"
        fi
    fi
done

command=$(sed -n 's/^Exec=//p' "$entry" | cut -d' ' -f1)
[ -x "$prefix/bin/$command" ] || fail "Exec=$command is not the installed program"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$wmclass" = "$command" ] || fail "StartupWMClass '$wmclass' does not match the program's window class '$command'"

metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ ! -f "$metainfo" ]; then
    fail "no AppStream metadata at share/metainfo/$id.metainfo.xml"
else
    "$appstreamcli" validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
    grep -qF "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
    grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metadata does not launch the desktop entry $id.desktop"
    grep -qF "<binary>$command</binary>" "$metainfo" || fail "the metadata does not name the program $command"
fi

[ "$failures" -eq 0 ] || exit 1
echo "linux install: desktop entry, icons and metadata in place"
