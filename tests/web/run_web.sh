#!/usr/bin/env bash
# The program in a real browser: the page that ./web.sh --no-serve built in
# build-web/page, served on 127.0.0.1 and opened in headless chromium, driven
# over the DevTools protocol by tests/web/web_test.py and compared with the
# desktop program (tests/web/desktop_run, built into build/ here).
#   tests/web/run_web.sh            every test
#   tests/web/run_web.sh keys shot  some (web_test.py lists them)
# ./web.sh installs the browser and what drives it; a missing one fails
# under CI=true and is skipped (77) elsewhere.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/require.sh
require_tools chromium:chromium /usr/bin/python3:python3 python:websocket:python3-websocket
if [ ! -f build-web/page/index.html ]; then
    echo "tests/web/run_web.sh: no page in build-web/page: run ./web.sh --no-serve first" >&2
    exit 1
fi

# The desktop's side: the same window headless, in the desktop build.
cmake --preset default >/dev/null
cmake --build build --target desktop_run >/dev/null
CHROMIUM=$(command -v chromium) exec /usr/bin/python3 tests/web/web_test.py \
    build-web/page build/tests/desktop_run docs/screenshot.png "$@"
