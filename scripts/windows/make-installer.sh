#!/usr/bin/env bash
# Makes the Windows installer from a built Project1.exe with NSIS:
#   scripts/windows/make-installer.sh <Project1.exe> <output folder>
# and prints the path of ReverseDigits-1.0.0-setup.exe.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
mkdir -p "$2"
out="$(realpath "$2")/ReverseDigits-1.0.0-setup.exe"
if ! command -v makensis >/dev/null; then
    echo "makensis is not installed (Debian: nsis)" >&2
    exit 1
fi
makensis -V2 -DEXE="$exe" -DOUTFILE="$out" "$here/../../resources/windows/installer.nsi" >&2
echo "$out"
