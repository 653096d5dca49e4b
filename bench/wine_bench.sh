#!/usr/bin/env bash
# The Windows program under Wine against the bare static Qt window under
# Wine, measured as bench.sh measures the Linux build, where that makes
# sense: exec to map and to first paint, CPU time to first paint, memory,
# Idle; and the sizes of Project1.exe, the floor and the installer. Called
# by bench.sh; prints a table.
#   bench/wine_bench.sh RUNS XPROBE Project1.exe floor.exe [setup.exe]
# Under Wine "exec" is the start of the wine loader with the prefix's server
# and desktop process already running (kept alive between runs); the CPU
# time is the program's process only, not the server's.
set -euo pipefail
runs=$1 probe=$(realpath "$2") app=$(realpath "$3") floor=$(realpath "$4") setup=${5:-}
. "$(dirname "$0")/measure.sh"
tmp=$(mktemp -d)
export WINEPREFIX="$tmp/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "${xvfb:-}" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
start_x "$tmp"
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot -i >/dev/null 2>&1
# A Windows process that stays (a command prompt waiting on a pipe): without
# one, Wine's desktop process ends with each program killed, and the next
# start waits some ten seconds for a new one.
mkfifo "$tmp/hold"
wine cmd <"$tmp/hold" >/dev/null 2>&1 &
exec 6>"$tmp/hold"

who_cmd() {
    case $1 in
    floor) echo "wine $floor" ;;
    text) echo "wine $floor text" ;;
    app) echo "wine $app" ;;
    esac
}
stop_program() {
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    # The next start must find no window of this one.
    while kill -0 "$1" 2>/dev/null; do sleep 0.1; done
}

# A first start of each outside the measure: Wine builds its font cache and
# the page cache takes the executables.
for who in floor text app; do
    # shellcheck disable=SC2046 # the command and its arguments, split on purpose
    read -r pid _ < <("$probe" launch $(who_cmd $who))
    stop_program "$pid"
done

startups "$runs" "$tmp"

for who in floor text app; do
    # shellcheck disable=SC2046
    read -r pid _ < <("$probe" launch $(who_cmd $who))
    sleep 5
    echo "$(status "$pid" VmHWM) $(status "$pid" VmRSS)" >"$tmp/$who.mem"
    c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
    sleep 10
    echo "$(( ($(cpu_ns "$pid") - c0) / 1000 )) $(( $(switches "$pid") - s0 ))" >"$tmp/$who.idle"
    stop_program "$pid"
done

stripped_size() {
    x86_64-w64-mingw32-strip -o "$tmp/stripped.exe" "$1"
    stat -c %s "$tmp/stripped.exe"
}
app_size=$(stripped_size "$app")
floor_size=$(stripped_size "$floor")

collect "$tmp"
echo
echo "The Windows program under $(wine --version) on Xvfb, against the static Qt floor under Wine"
table_header Project1.exe floor.exe
common_rows
row "stripped executable" B "$app_size" "$floor_size" ""
row "CPU in 10 s Idle" us "$app_idle" "$floor_idle" "$text_idle"
row "wake-ups per second in Idle" "" "$(per_s "$app_wake")" "$(per_s "$floor_wake")" "$(per_s "$text_wake")"
if [ -n "$setup" ] && [ -f "$setup" ]; then
    row "installer $(basename "$setup")" B "$(stat -c %s "$setup")" "" ""
fi
