#!/usr/bin/env bash
# Makes the Windows installer from a built Project1.exe with NSIS:
#   scripts/windows/make-installer.sh <Project1.exe> <version a.b.c.d> <installer.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
version=$2
mkdir -p "$(dirname "$3")"
out=$(realpath "$3")
if ! command -v makensis >/dev/null; then
    echo "makensis is not installed (Debian: nsis)" >&2
    exit 1
fi
makensis -V2 -DEXE="$exe" -DVERSION="$version" -DOUTFILE="$out" "$here/../../resources/windows/installer.nsi" >&2
