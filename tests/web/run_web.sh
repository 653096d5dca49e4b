#!/usr/bin/env bash
# The program in a real browser: the page that ./web.sh --no-serve built in
# build-web/page, served on 127.0.0.1 and opened in headless chromium, driven
# over the DevTools protocol by tests/web/web_test.py and compared with the
# desktop program (tests/web/desktop_run, built into build/ here).
#   tests/web/run_web.sh            every test
#   tests/web/run_web.sh keys shot  some (web_test.py lists them)
# A missing tool fails under CI=true and is skipped (77) elsewhere.
set -euo pipefail
cd "$(dirname "$0")/../.."

missing() {
    echo "tests/web/run_web.sh: $1 is missing (Debian package $2)" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
}
command -v chromium >/dev/null || missing chromium chromium
[ -x /usr/bin/python3 ] || missing python3 python3
/usr/bin/python3 -c 'import websocket' 2>/dev/null || missing "Python's websocket module" python3-websocket
if [ ! -f build-web/page/index.html ]; then
    echo "tests/web/run_web.sh: no page in build-web/page: run ./web.sh --no-serve first" >&2
    exit 1
fi

# The desktop's side: the same window headless, in the desktop build.
cmake --preset default >/dev/null
cmake --build build --target desktop_run >/dev/null
CHROMIUM=$(command -v chromium) exec /usr/bin/python3 tests/web/web_test.py \
    build-web/page build/tests/desktop_run docs/screenshot.png "$@"
