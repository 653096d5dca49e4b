#!/usr/bin/env bash
# Runs a11y_run.py against the real program: a private X server (Xvfb), a
# private D-Bus session bus, on which the accessibility bus and its registry
# start on demand, and Qt's AT-SPI bridge forced on.
#   run_a11y.sh PROGRAM
# A missing tool skips it, or fails it in CI (scripts/require.sh); every wait
# is bounded.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own interpreter: the one with the AT-SPI bindings, whatever
# python3 comes first on PATH.
python=/usr/bin/python3

. "$here/../../scripts/require.sh"
require_tools Xvfb:xvfb dbus-run-session:dbus /usr/libexec/at-spi-bus-launcher:at-spi2-core \
    python:pyatspi:python3-pyatspi

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:"; cat "$work/xvfb.log"
    exit 1
fi

export DISPLAY=":$(tr -d '\n' <"$work/display")"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The desktop names itself as GNOME does (Xfce, MATE and LXDE sessions lead Qt
# the same way): the program must still be one application on the bus.
export XDG_CURRENT_DESKTOP=GNOME
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$work"
timeout -k 5 100 dbus-run-session -- "$python" "$here/a11y_run.py" "$program"
