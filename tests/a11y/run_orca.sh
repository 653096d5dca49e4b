#!/usr/bin/env bash
# The program heard through a real screen reader: Debian's Orca, speaking
# through speech-dispatcher and espeak-ng into ALSA's null device, on a
# private X server (Xvfb) with openbox, or with ORCA_DESKTOP=gnome in a
# GNOME-like session (mutter and its XWayland), and a private D-Bus session
# bus, on which the accessibility bus starts on demand. orca_run.py then
# drives the program with the keys and reads what Orca said from its debug
# log.
#   run_orca.sh PROGRAM [DRIVER ARGS...]
#   run_orca.sh PAGE_FOLDER          the web page in chromium (orca_web.py)
# Exits 77 (skipped) when a tool is missing, except in CI (CI=true), where
# scripts/setup.sh has installed them and a missing one is a failure.
# Everything it starts runs in a session of its own, and only that session's
# processes are ended; every wait is bounded.
set -euo pipefail
program=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own interpreter: the one with Orca and the AT-SPI bindings,
# whatever python3 comes first on PATH.
python=/usr/bin/python3

# A session of our own: whatever we start, and whatever D-Bus starts for us,
# shares its id, so that the end can find all of it and nothing else.
if [ "$(ps -o sid= -p $$ | tr -d ' ')" != "$$" ]; then
    exec setsid --wait "$0" "$program" "$@"
fi

missing=
for tool in Xvfb openbox xprop dbus-daemon xdotool speech-dispatcher /usr/libexec/at-spi-bus-launcher \
    /usr/lib/speech-dispatcher-modules/sd_espeak-ng espeak-ng; do
    command -v "$tool" >/dev/null 2>&1 || missing+=" $tool"
done
if [ "${ORCA_DESKTOP:-openbox}" = gnome ]; then
    for tool in mutter Xwayland pgrep; do
        command -v "$tool" >/dev/null 2>&1 || missing+=" $tool"
    done
fi
for module in orca.orca_platform pyatspi speechd; do
    "$python" -c "import $module" 2>/dev/null || missing+=" python:$module"
done
if [ -n "$missing" ]; then
    echo "missing:$missing (scripts/setup.sh installs them)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi

work=$(mktemp -d -t orca-run.XXXXXX)
started=()
# Our session's processes but this shell (and the ps and awk that ask).
session_pids() {
    ps -eo pid=,sid=,stat=,comm= | awk -v sid=$$ '$2 == sid && $1 != sid && $3 !~ /^Z/ && $4 != "ps" && $4 != "awk" {print $1}'
}
# running PID: the process is there and not a zombie waiting to be reaped.
running() {
    ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'
}
# stop PID...: TERM, up to three seconds to go, then KILL.
stop() {
    local pid alive
    kill "$@" 2>/dev/null || true
    for _ in $(seq 30); do
        alive=
        for pid in "$@"; do
            running "$pid" && alive+=" $pid"
        done
        [ -z "$alive" ] && return 0
        sleep 0.1
    done
    kill -KILL $alive 2>/dev/null || true
}
cleanup() {
    local status=$?
    set +e
    # What we started, the last started first (speech-dispatcher crashes if
    # it goes before its clients), then anything else left in our session:
    # the program, and what D-Bus started for us.
    local i pids
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        stop "${started[i]}"
    done
    pids=$(session_pids)
    [ -n "$pids" ] && stop $pids
    wait 2>/dev/null
    if [ "$status" -ne 0 ] && [ -s "$work/orca.log" ]; then
        echo "--- what Orca said last:"
        grep -a "SPEECH OUTPUT" "$work/orca.log" | tail -40 || true
    fi
    if [ -n "${ORCA_KEEP:-}" ]; then
        echo "kept: $work"
    else
        rm -rf "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# wait_for DESCRIPTION COMMAND...: retries COMMAND every 0.1 s for up to 90 s
# (a busy machine starts the speech server's modules in tens of seconds).
wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + 90))
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out waiting for $what"
            return 1
        fi
        sleep 0.1
    done
}

# A private home: Orca's settings, the speech server's configuration and
# ALSA's, all fresh; nothing of the user's is read or changed.
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# speech-dispatcher waits for ever for a sound card that is not there; the
# null device takes the sound at once.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
export LC_ALL=C.UTF-8

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(head -n1 "$work/display")"
dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/bus" --print-address=3 \
    3>"$work/bus.address" >"$work/dbus.log" 2>&1 &
started+=($!)
wait_for "the session bus" test -s "$work/bus.address"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [ "${ORCA_DESKTOP:-openbox}" = gnome ]; then
    # A GNOME-like session: mutter nested in the Xvfb, with its XWayland,
    # where the program (and Orca) run; the desktop named GNOME, as GNOME's
    # session names it. Keys go to mutter's window on the Xvfb, as a
    # keyboard's would, and mutter hands them on.
    . "$here/../common/wayland/mutter.sh"
    mutter_start wayland-orca 1280x1024 "$work/mutter-config" "$work/mutter.log"
    started+=("$MUTTER_PID")
    wait_for "mutter's XWayland" mutter_xwayland "$work/mutter.log" || { cat "$work/mutter.log"; exit 1; }
    export ORCA_KEYS_DISPLAY=$DISPLAY
    export DISPLAY=$MUTTER_XDISPLAY XAUTHORITY=$MUTTER_XAUTHORITY WAYLAND_DISPLAY=wayland-orca \
        XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME
    wait_for "mutter on XWayland" wm_ready
else
    # A window manager, so that the program's window is framed and activated
    # as on a desktop, and keys reach it.
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started+=($!)
    wait_for "the window manager" wm_ready
fi

# speech-dispatcher with a copy of Debian's configuration that plays through
# ALSA, answering on a socket of ours only.
cp -r /etc/speech-dispatcher "$work/speechd"
printf '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' >>"$work/speechd/speechd.conf"
mkdir -p "$work/speechd-log"
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --log-dir "$work/speechd-log" \
    --communication-method unix_socket --socket-path "$XDG_RUNTIME_DIR/speechd.sock" \
    --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
started+=($!)
wait_for "speech-dispatcher" test -S "$XDG_RUNTIME_DIR/speechd.sock"

# Orca before the program, as on a desktop where it runs from the login on.
# Its own words (role names, messages) in Russian, as a Russian desktop has
# them. Orca reads them through gettext: Debian 12's C library honours
# LANGUAGE in the C.UTF-8 locale, Debian 13's only in a real one, so the
# Russian locale where it has been generated (the Debian 13 root has it).
orca_locale=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8' && orca_locale=ru_RU.UTF-8
LC_ALL=$orca_locale LANGUAGE=ru "$python" "$here/orca_launch.py" "$work/orca.log" >"$work/orca.out" 2>&1 &
started+=($!)
# What Orca logs once it listens: Orca 43, then Orca 48.
orca_ready() { grep -aqE "ORCA: Starting ATSPI registry|Starting Atspi main event loop" "$work/orca.log" 2>/dev/null; }
wait_for "Orca" orca_ready

# The window's caption, which Orca says: in the tree from ui/Window.h; in a
# Debian root (orca_root.sh) it comes with the run.
if [ -z "${WINDOW_CAPTION:-}" ]; then
    . "$here/../common/window_facts.sh"
    WINDOW_CAPTION=$Caption
fi
export WINDOW_CAPTION

# A folder is the web page that ./web.sh built, heard in chromium.
if [ -d "$program" ]; then
    command -v chromium >/dev/null 2>&1 || { echo "missing chromium (./web.sh installs it)"; [ "${CI:-}" = true ] && exit 1; exit 77; }
    timeout -k 5 400 "$python" "$here/orca_web.py" "$program" "$work/orca.log"
else
    timeout -k 5 400 "$python" "$here/orca_run.py" "$program" "$work/orca.log" "$@"
fi
