#!/usr/bin/env bash
# The page that ./web.sh --no-serve built in build-web/page, opened from a
# file in headless Firefox ESR (tests/web/firefox_file.py, over Marionette)
# and compared with the desktop program (tests/web/desktop_run, built into
# build/ here). ./web.sh installs Firefox; a missing one fails under CI=true
# and is skipped (77) elsewhere.
set -euo pipefail
cd "$(dirname "$0")/../.."

. scripts/require.sh
require_tools firefox-esr:firefox-esr /usr/bin/python3:python3
if [ ! -f build-web/page/index.html ]; then
    echo "tests/web/run_firefox.sh: no page in build-web/page: run ./web.sh --no-serve first" >&2
    exit 1
fi

cmake --preset default >/dev/null
cmake --build build --target desktop_run >/dev/null
FIREFOX=$(command -v firefox-esr) exec /usr/bin/python3 tests/web/firefox_file.py build-web/page build/tests/desktop_run
