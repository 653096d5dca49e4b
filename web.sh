#!/usr/bin/env bash
# The program in a browser: installs what is missing, makes (once; it is
# cached) a Debian 13 root with emscripten and the static Qt for WebAssembly
# built in it, builds the program in that root into build-web/page (index.html,
# the .js, the .wasm and Qt's loader: a folder that any static web server can
# serve), and serves it on 127.0.0.1.
#   ./web.sh             build, then serve and print the address
#   ./web.sh --no-serve  build only
# WEB_PORT chooses the port (8080).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
. scripts/debian-root.sh

serve=1
[ "${1:-}" = --no-serve ] && serve=0

# The root is made with debootstrap; the page carries the fonts of the Linux
# program; it is served by Debian's python3, with brotli's precompressed
# files; the tests (tests/web) open it in chromium, driven over the DevTools
# protocol with python3-websocket, and from a file in Firefox ESR.
ensure_packages debootstrap util-linux python3 fonts-wine fonts-liberation brotli chromium python3-websocket \
    firefox-esr

root=$(scripts/web/root.sh | tail -n 1)
echo "Debian 13 root: $root"
WEB_QT=$(scripts/web/build-qt.sh | tail -n 1)
echo "Static Qt for WebAssembly: $WEB_QT"

# Qt's CMake files find emscripten through an emsdk folder: Debian's
# emscripten, named the way emsdk would (see scripts/web/build-qt.sh).
emsdk=$PWD/build-web/emsdk
if [ ! -f "$emsdk/.emscripten" ]; then
    mkdir -p "$emsdk/upstream"
    ln -sfn /usr/share/emscripten "$emsdk/upstream/emscripten"
    printf '%s\n' "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'" "LLVM_ROOT = '/usr/bin'" \
        "BINARYEN_ROOT = '/usr'" "NODE_JS = '/usr/bin/node'" >"$emsdk/.emscripten"
fi
# The desktop's own font files (platform/environment/web/WebPage.cmake).
mkdir -p build-web/fonts
cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
    /usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf build-web/fonts/
# Another static Qt (other options) is another prefix: a build-web made
# against the old one starts afresh.
forget_configuration build-web "CMAKE_TOOLCHAIN_FILE:FILEPATH=$WEB_QT/lib/cmake/Qt6/qt.toolchain.cmake"
# The link instruments for asyncify only the dialog's paths
# (platform/environment/web/asyncify-only.txt): half a minute.
in_root "$root" "$PWD" -- env WEB_QT="$WEB_QT" EMSDK="$emsdk" sh -c \
    'cd "$1" && cmake --preset web && nice -n 10 cmake --build --preset web' sh "$PWD"

page=build-web/page
# Qt's build leaves its own sample page beside ours (Project1.html, which
# shows Qt's logo while loading); the folder is what a school site serves, so
# it holds one page, index.html.
rm -f "$page"/Project1.html "$page"/Project1.html.br "$page"/qtlogo.svg
scripts/web/embed-wasm.sh "$page" Project1
scripts/web/precompress.sh "$page"
for file in "$page"/index.html "$page"/Project1.js "$page"/Project1.wasm "$page"/qtloader.js; do
    printf '%s: %s bytes, %s gzipped, %s with brotli\n' "$file" "$(stat -c %s "$file")" \
        "$(gzip -9 -c "$file" | wc -c)" "$(stat -c %s "$file.br")"
done
[ "$serve" -eq 1 ] || exit 0
echo "Serving $page (Ctrl+C ends):"
exec /usr/bin/python3 scripts/web/serve.py "$page" "${WEB_PORT:-8080}"
