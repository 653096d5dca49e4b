#!/usr/bin/env bash
# A private X server for the tests under Wine, shared by every test of one
# Wine prefix (Wine connects a prefix's desktop to one display); the prefix
# runs its programs in a virtual desktop of the server's size. CTest starts it before those tests and
# stops it after them; wine-run.sh hands its DISPLAY to every program.
#   wine-display.sh start PREFIX
#   wine-display.sh stop PREFIX
set -euo pipefail
action=$1
prefix=$2
state=$prefix.display

case $action in
start)
    . "$(dirname "$0")/../require.sh"
    require_tool Xvfb xvfb
    "$0" stop "$prefix"
    # The prefix is made first, without a display, by Wine processes that
    # have all ended before the X server starts.
    . "$(dirname "$0")/wineprefix.sh"
    wine_prefix_ensure "$prefix" 1280x800
    rm -f "$state.new"
    # Detached, with no descriptor of CTest's open, so that the test ends.
    setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$state.new" </dev/null >"$state.log" 2>&1 &
    pid=$!
    deadline=$((SECONDS + 30))
    until [ -s "$state.new" ]; do
        [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null || { echo "Xvfb did not start"; cat "$state.log"; exit 1; }
        sleep 0.1
    done
    printf ':%s %s\n' "$(head -n1 "$state.new")" "$pid" >"$state"
    rm -f "$state.new"
    echo "X server $(cut -d' ' -f1 "$state") for the Wine prefix $prefix"
    ;;
stop)
    # The prefix's Wine processes hold the display: they go first.
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    if [ -f "$state" ]; then
        read -r _ pid <"$state"
        kill "$pid" 2>/dev/null || true
        rm -f "$state"
    fi
    ;;
esac
