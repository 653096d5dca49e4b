# A private Wayland desktop for the end-to-end tests: a compositor nested in
# a private Xvfb, as a window filling its screen, with the program started in
# it as a desktop session starts programs (nothing forced). Sourced after
# ../x11/xsession.sh and ../x11/window.sh, whose helpers it reuses; input and
# screenshots go through the nested compositor's window on the outer X
# server, as a user's keys and eyes would.
#
#   mutter: GNOME's compositor in Wayland mode (mutter --nested --wayland),
#           with its XWayland: DISPLAY and WAYLAND_DISPLAY both set.
#   weston: the reference compositor with no XWayland: WAYLAND_DISPLAY only.
#
# After wl_start: WL_OUTER is the outer X display (input, screenshots),
# WL_SOCKET the Wayland display's name; under mutter WL_XDISPLAY and
# WL_XAUTHORITY name its XWayland, and DISPLAY is set to it, so that the X11
# helpers read the program's windows there. Everything is killed on exit, and
# only what was started here.

WL_WIDTH=1280
WL_HEIGHT=800

# wl_require_tools COMPOSITOR: ends the test when a tool is missing, naming
# the Debian packages: skipped, or failed in CI (scripts/require.sh).
wl_require_tools() {
    local tool missing=()
    for tool in Xvfb xdotool xwininfo xprop import convert od awk dbus-daemon "$1"; do
        command -v "$tool" >/dev/null || missing+=("$tool")
    done
    [ "$1" = weston ] && ! command -v weston-debug >/dev/null && missing+=(weston-debug)
    [ "$1" = mutter ] && ! command -v Xwayland >/dev/null && missing+=(Xwayland)
    [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
        ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || missing+=(qt6-wayland)
    [ "${#missing[@]}" -eq 0 ] && return 0
    local message="missing ${missing[*]} (Debian: apt-get install xvfb xdotool x11-utils imagemagick dbus $1"
    [ "$1" = mutter ] && message+=" xwayland"
    message+=" qt6-wayland)"
    . "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/require.sh"
    tool_missing "$message"
}

# wl_running PID: the process is there and not a zombie waiting to be reaped.
wl_running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# The end: the program and the compositor first, while their X server and
# bus are still there (mutter hangs when they go at the same time), each
# given ten seconds before it is killed; then the bus and the X server.
wl_cleanup() {
    local pid
    for pid in ${XS_APP:-} ${XS_WM:-}; do
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 100); do
            wl_running "$pid" || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    XS_APP= XS_WM=
    xs_cleanup
}

wl_socket_ready() { [ -S "$XDG_RUNTIME_DIR/$WL_SOCKET" ]; }

# wl_start mutter|weston
wl_start() {
    WL_COMPOSITOR=$1
    XS_DIR=$(mktemp -d)
    trap wl_cleanup EXIT
    xs_start_xvfb "$WL_WIDTH" "$WL_HEIGHT" || return 1
    WL_OUTER=$DISPLAY
    # The session's own bus, never the user's.
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$XS_DIR/bus" >"$XS_DIR/bus.log" 2>&1 &
    XS_BUS=$!
    xs_wait "the session bus" test -s "$XS_DIR/bus" || return 1
    export DBUS_SESSION_BUS_ADDRESS
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$XS_DIR/bus")
    WL_SOCKET=wayland-test
    case $WL_COMPOSITOR in
    mutter)
        # Settings from memory: nothing read from or written to the user's.
        GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 MUTTER_DEBUG_DUMMY_MODE_SPECS=${WL_WIDTH}x${WL_HEIGHT} \
            mutter --nested --wayland --wayland-display="$WL_SOCKET" >"$XS_DIR/wm.log" 2>&1 &
        ;;
    weston)
        # Pixman draws: Xvfb has no GPU. --debug lets weston-debug read the
        # scene graph (where each window is).
        weston --backend=x11-backend.so --width="$WL_WIDTH" --height="$WL_HEIGHT" --use-pixman \
            --socket="$WL_SOCKET" --idle-time=0 --debug >"$XS_DIR/wm.log" 2>&1 &
        ;;
    esac
    XS_WM=$!
    xs_wait "$WL_COMPOSITOR's Wayland socket" wl_socket_ready || { cat "$XS_DIR/wm.log"; return 1; }
    if [ "$WL_COMPOSITOR" = mutter ]; then
        xs_wait "mutter's XWayland" wl_find_xwayland || { cat "$XS_DIR/wm.log"; return 1; }
        export DISPLAY=$WL_XDISPLAY XAUTHORITY=$WL_XAUTHORITY
    fi
}

# mutter names the X display of its XWayland in its log, and the key to it
# on XWayland's command line.
wl_find_xwayland() {
    local pid
    WL_XDISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$XS_DIR/wm.log" | head -n1)
    pid=$(pgrep -P "$XS_WM" -x Xwayland | head -n1)
    [ -n "$WL_XDISPLAY" ] && [ -n "$pid" ] || return 1
    WL_XAUTHORITY=$(tr '\0' '\n' <"/proc/$pid/cmdline" | awk 'prev == "-auth" { print; exit } { prev = $0 }')
    [ -n "$WL_XAUTHORITY" ]
}

# wl_launch COMMAND...: starts the program as the session starts programs:
# the session's variables, and nothing that picks Qt's platform.
wl_launch() {
    local session=(XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$WL_SOCKET" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR"
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" LC_ALL=C.UTF-8 HOME="$XS_DIR")
    if [ "$WL_COMPOSITOR" = mutter ]; then
        session+=(XDG_CURRENT_DESKTOP=GNOME DISPLAY="$WL_XDISPLAY" XAUTHORITY="$WL_XAUTHORITY")
    fi
    env -i PATH="$PATH" "${session[@]}" "$@" >"$XS_DIR/app.log" 2>&1 &
    XS_APP=$!
}

# Input and pictures through the outer X server: the compositor's window
# fills it from 0,0, so its points are the compositor's.
xs_click() {
    DISPLAY=$WL_OUTER xdotool mousemove $((XS_X + $1)) $((XS_Y + $2)) click 1
}
wl_click_at() { # X Y on the compositor's screen
    DISPLAY=$WL_OUTER xdotool mousemove "$1" "$2" click 1
}
wl_type() { # TEXT, then Enter
    DISPLAY=$WL_OUTER xdotool type --delay 40 "$1"
    DISPLAY=$WL_OUTER xdotool key Return
}
xs_shot() {
    DISPLAY=$WL_OUTER import -window root -crop "${XS_W}x${XS_H}+${XS_X}+${XS_Y}" +repage -depth 8 \
        "rgb:$XS_DIR/client.rgb"
}
# wl_screen_shot FILE: the whole screen.
wl_screen_shot() {
    DISPLAY=$WL_OUTER import -window root +repage -strip "$1"
}
# wl_screen_px X Y: a pixel of the whole screen (after wl_screen_rgb).
wl_screen_rgb() {
    DISPLAY=$WL_OUTER import -window root +repage -depth 8 "rgb:$XS_DIR/screen.rgb"
}
# wl_screen_pixels X Y W H: a rectangle of it as hex, one pixel a line, row
# by row.
wl_screen_pixels() { rgb_pixels "$XS_DIR/screen.rgb" "$WL_WIDTH" "$WL_HEIGHT" "$@"; }
wl_screen_px() { rgb_pixel "$XS_DIR/screen.rgb" "$WL_WIDTH" "$@"; }

# weston's scene graph: the program's top-level windows (PID and title), one
# a line as "X0 Y0 X1 Y1 TITLE".
wl_weston_views() {
    WAYLAND_DISPLAY=$WL_SOCKET timeout 5 weston-debug scene-graph 2>/dev/null | awk -v pid="$XS_APP" '
        /View [0-9]+ \(role xdg_toplevel, PID / {
            keep = index($0, "PID " pid ",") > 0
            title = $0; sub(/.*top-level window \047/, "", title); sub(/\047.*/, "", title)
            next
        }
        keep && /position:/ {
            gsub(/[(),>-]/, " ")
            print $2, $3, $4, $5, title
            keep = 0
        }'
}
