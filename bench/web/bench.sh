#!/usr/bin/env bash
# The program's web page (build-web/page, made by ./web.sh --no-serve)
# against a bare Qt window's page built with the same Qt for WebAssembly
# (bench/web/CMakeLists.txt, into build-web-bench/page), both served on
# 127.0.0.1 by scripts/web/serve.py and opened in headless chromium, run by
# run in turn (bench/web/measure.py). Prints the table and adds it to
# bench/RESULTS.md under "The program in a browser".
#   bench/web/bench.sh [--slow] [RUNS]    (./bench.sh --web [--slow] [RUNS];
#                                          RUNS 7 by default)
# --slow: a slow school PC, as bench/web/measure.py --slow makes it.
# WEB_FLOOR_QT=PREFIX builds the floor against another static Qt for
# WebAssembly (bench/web/build-floor.sh); the table's heading names it.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh
slow=()
[ "${1:-}" = --slow ] && { slow=(--slow); shift; }
runs=${1:-7}

page=build-web/page
for file in index.html Project1.js Project1.wasm qtloader.js; do
    if [ ! -f "$page/$file" ]; then
        echo "bench.sh --web: no $page/$file: run ./web.sh --no-serve first" >&2
        exit 1
    fi
done
ensure_packages chromium python3 python3-websocket brotli
echo "Building the bare window's page (build-web-bench/page; the first link takes minutes)"
bench/web/build-floor.sh
# Both served alike: with the brotli files that ./web.sh puts beside the
# page's (made here for a page built before it did).
scripts/web/precompress.sh "$page"
scripts/web/precompress.sh build-web-bench/page

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
CHROMIUM=$(command -v chromium) /usr/bin/python3 bench/web/measure.py "${slow[@]}" "$runs" "$page" build-web-bench/page \
    "$tmp/runs.json" >"$tmp/table"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

{
    echo "Benchmark $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs);" \
        "$(chromium --version 2>/dev/null | head -n1), headless, loopback${slow:+, as a slow school PC (CPU x8, 20 Mbit/s, 40 ms, gzip only)};" \
        "load average $load_before before, $load_after after;" \
        "the floor on ${WEB_FLOOR_QT:+another Qt, }$(basename "${WEB_FLOOR_QT:-$(scripts/web/build-qt.sh | tail -n 1)}")"
    cat "$tmp/table"
} >"$tmp/block"
echo
cat "$tmp/block"
/usr/bin/python3 - "$tmp/block" bench/RESULTS.md <<'PY'
import sys
block = open(sys.argv[1]).read().rstrip("\n") + "\n"
path = sys.argv[2]
lines = open(path).read().splitlines(keepends=True)
heading = "## The program in a browser\n"
if heading not in lines:
    if lines and lines[-1].strip():
        lines.append("\n")
    lines += [heading, "\n",
              "`./bench.sh --web [RUNS]`: the page of `./web.sh` against a bare Qt window's page\n",
              "(`bench/web/`), the same static Qt for WebAssembly and link options, in\n",
              "headless chromium on loopback; medians of RUNS runs in turn, each in a fresh\n",
              "browser context with the cache off. `bench/web/measure.py` says what each row\n",
              "measures.\n"]
# The new block goes at the end of that section.
at = lines.index(heading) + 1
while at < len(lines) and not lines[at].startswith("## "):
    at += 1
while lines[at - 1].strip() == "":
    at -= 1
lines[at:at] = ["\n", block]
open(path, "w").write("".join(lines))
PY
echo
echo "Added to bench/RESULTS.md."
