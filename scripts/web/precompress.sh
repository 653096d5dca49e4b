#!/usr/bin/env bash
# Puts beside each of a page's .wasm, .js and .html files its brotli form
# (FILE.br, brotli -q 11), for a web server that serves precompressed files
# to the browsers that take brotli (all current ones, over https and from
# 127.0.0.1): the .wasm then travels in about 3.8 MB instead of 5.2 MB with
# gzip. A server that compresses by itself ignores them.
#   scripts/web/precompress.sh FOLDER
set -euo pipefail
for file in "$1"/*.wasm "$1"/*.js "$1"/*.html; do
    [ -f "$file" ] || continue
    # The program as a script, for a page opened from a file, is never served.
    case $file in *.wasm.js) continue ;; esac
    # Made again only when the file has changed.
    [ "$file.br" -nt "$file" ] || [ "$(stat -c %Y "$file.br" 2>/dev/null)" = "$(stat -c %Y "$file")" ] ||
        brotli -q 11 -f -k "$file"
done
