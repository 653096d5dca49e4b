#!/usr/bin/env bash
# Puts beside a page's program (NAME.wasm) the same code as a script,
# NAME.wasm.js, which sets self.NAMEWasm to it in base64: opened from a file
# (a double click on a USB stick or a shared drive), a browser lets the page
# load scripts from its folder but fetch nothing, and index.html then takes
# the program from there. A web server never sends it.
#   scripts/web/embed-wasm.sh FOLDER NAME
set -euo pipefail
wasm=$1/$2.wasm
script=$1/$2.wasm.js
[ -f "$wasm" ] || { echo "embed-wasm.sh: no $wasm" >&2; exit 1; }
# Made again only when the program has changed.
[ "$script" -nt "$wasm" ] && exit 0
{
    printf 'self.%sWasm = "' "$2"
    base64 -w 0 "$wasm"
    printf '";\n'
} >"$script.new"
mv "$script.new" "$script"
