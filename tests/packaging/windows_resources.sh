#!/usr/bin/env bash
# Compiles the Windows resource script as a MinGW build would, reads back what
# Windows will find in the executable, and checks it: the manifest, the icon
# sizes and the version record, which carries the project's version.
#   windows_resources.sh <path to Project1.rc> <version, four numbers>
set -euo pipefail
rc=$(realpath "$1")
version=$2
IFS=. read -r major minor patch tweak <<<"$version"

. "$(dirname "$0")/../../scripts/require.sh"
require_tool x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64
windres=$(command -v x86_64-w64-mingw32-windres)
preprocess=()
if ! command -v x86_64-w64-mingw32-gcc >/dev/null; then
    # windres preprocesses with the MinGW compiler; without it the host's
    # C preprocessor does the same job for a script that includes nothing.
    preprocess=(--preprocessor=cpp --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# From elsewhere, as a build does: the files the script names are found
# beside the script.
cd "$work"
"$windres" "${preprocess[@]}" -i "$rc" -O coff -o "$work/resources.o"
"$windres" -J coff -i "$work/resources.o" -O rc -o "$work/back.rc"

failures=0
expect() { # description, grep pattern
    if ! grep -qE -- "$2" "$work/back.rc"; then
        echo "FAIL: $1 (no match for: $2)"
        failures=$((failures + 1))
    fi
}
refuse() {
    if grep -qiE -- "$2" "$work/back.rc"; then
        echo "FAIL: $1 (found: $(grep -iE -- "$2" "$work/back.rc" | head -1))"
        failures=$((failures + 1))
    fi
}

expect "manifest resource 1 of type 24" '^1 24 '
expect "common controls version 6" 'Microsoft\.Windows\.Common-Controls"" version=""6\.0\.0\.0""'
expect "runs as the invoker without UI access" 'requestedExecutionLevel level=""asInvoker"" uiAccess=""false""'
refuse "the manifest declares no DPI awareness" 'dpiAware|windowsSettings'
refuse "the manifest declares nothing but the two" 'compatibility|supportedOS|<file |<application'

# Group icon elements: "width height colors pad", planes, bits per pixel.
for size in 48 32 24 16; do
    octal=$(printf '\\%03o' "$size")
    expect "a ${size} px 32-bit icon image" "\"\\${octal}\\${octal}\\\\000\\\\000\", 1, 32,"
done
expect "the icon is IDI_ICON1" '^"IDI_ICON1" 14 '

numbers="$major, $minor, $patch, $tweak"
dotted=${version//./\\.}
expect "file version $version" "^ FILEVERSION $numbers\$"
expect "product version $version" "^ PRODUCTVERSION $numbers\$"
expect "English (United States), code page 1252" 'BLOCK "040904E4"'
expect "FileVersion string" "VALUE \"FileVersion\", \"$dotted\"\$"
expect "ProductVersion string" "VALUE \"ProductVersion\", \"$dotted\"\$"
expect "translation 0x409, 1252" 'VALUE "Translation", 0x409, 1252$'
strings=$(sed -n '/BLOCK "StringFileInfo"/,/BLOCK "VarFileInfo"/p' "$work/back.rc" | grep -c 'VALUE ' || true)
if [ "$strings" -ne 2 ]; then
    echo "FAIL: the version record holds $strings strings, not only the two versions"
    failures=$((failures + 1))
fi
if grep "^LANGUAGE " "$work/back.rc" | grep -qv "^LANGUAGE 9, 1$"; then
    echo "FAIL: a resource is not in English (United States)"
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "--- what windres compiled:"
    grep -v '^ *0x' "$work/back.rc"
    exit 1
fi
echo "windows resources: manifest, icon and version record as intended"
