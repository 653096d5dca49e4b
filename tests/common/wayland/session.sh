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

. "$(dirname "${BASH_SOURCE[0]}")/mutter.sh"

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
        mutter_start "$WL_SOCKET" "${WL_WIDTH}x${WL_HEIGHT}" "$XS_DIR/config" "$XS_DIR/wm.log"
        ;;
    weston)
        # A desktop of the test's own, whatever weston.ini the machine has:
        # no panel (the default one has a terminal launcher that a stray
        # click opens, and the terminal takes the keyboard), no animations,
        # no lock, a US keyboard. Pixman draws: Xvfb has no GPU. --debug lets
        # weston-debug read the scene graph (where each window and the
        # pointer are).
        printf '%s\n' '[core]' 'idle-time=0' '[shell]' 'panel-position=none' 'locking=false' \
            'animation=none' 'close-animation=none' 'startup-animation=none' 'focus-animation=none' \
            'background-color=0xff204060' '[keyboard]' 'keymap_layout=us' >"$XS_DIR/weston.ini"
        weston --config="$XS_DIR/weston.ini" --backend=x11-backend.so --width="$WL_WIDTH" --height="$WL_HEIGHT" \
            --use-pixman --socket="$WL_SOCKET" --debug >"$XS_DIR/wm.log" 2>&1 &
        ;;
    esac
    XS_WM=$! # (mutter_start's MUTTER_PID)
    xs_wait "$WL_COMPOSITOR's Wayland socket" wl_socket_ready || { cat "$XS_DIR/wm.log"; return 1; }
    if [ "$WL_COMPOSITOR" = mutter ]; then
        xs_wait "mutter's XWayland" wl_find_xwayland || { cat "$XS_DIR/wm.log"; return 1; }
        export DISPLAY=$WL_XDISPLAY XAUTHORITY=$WL_XAUTHORITY
    fi
}

wl_find_xwayland() {
    mutter_xwayland "$XS_DIR/wm.log" || return 1
    WL_XDISPLAY=$MUTTER_XDISPLAY WL_XAUTHORITY=$MUTTER_XAUTHORITY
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
    wl_click_at $((XS_X + $1)) $((XS_Y + $2))
}
wl_click_at() { # X Y on the compositor's screen
    if [ "$WL_COMPOSITOR" = weston ]; then
        wl_weston_pointer_to "$1" "$2" || return 1
        DISPLAY=$WL_OUTER xdotool click 1
    else
        DISPLAY=$WL_OUTER xdotool mousemove "$1" "$2" click 1
    fi
}

# Where weston draws its pointer: the top-left corner of the cursor's view in
# its scene graph, "X Y".
wl_weston_cursor() {
    WAYLAND_DISPLAY=$WL_SOCKET timeout 5 weston-debug scene-graph 2>/dev/null |
        awk '/role wl_pointer-cursor/ { found = 1; next }
            found && /position:/ { gsub(/[(),>-]/, " "); print $2, $3; exit }'
}

# wl_weston_pointer_to X Y: puts weston's pointer at X,Y, and checks that it
# is there. weston 10's X11 backend never reads where the X pointer is: on a
# motion it moves its own pointer by the difference between this motion's
# place and the last one it saw (x11_backend_deliver_motion_event in
# libweston/backend-x11/x11.c), and takes a place as it stands only from the
# pointer entering its window, which the window mapped under the pointer may
# never see. An absolute move (xdotool mousemove, a warp of the X pointer) can
# thus leave weston's pointer elsewhere, or nowhere new: seen on a fresh
# machine, where it stayed at 0,0 and three clicks meant for the title bar
# opened terminals from the panel's launcher. A relative move reaches it, and
# both pointers stop at the edges of the screen (weston's is clamped to its
# output, weston_pointer_clamp_for_output in libweston/input.c): a move past
# the top-left corner, then past the bottom-right one, leaves them together
# whatever weston had, and the move from there is the same for both.
wl_weston_pointer_to() {
    local corner='' moved=''
    # (XTest carries a move in 16 bits: it stays within the screen's size.)
    local far=$((2 * (WL_WIDTH + WL_HEIGHT)))
    DISPLAY=$WL_OUTER xdotool mousemove_relative -- -$far -$far
    DISPLAY=$WL_OUTER xdotool mousemove_relative -- $far $far
    # The cursor's view lies at the pointer less its hot spot (within a
    # cursor's size of it).
    at_corner() {
        corner=$(wl_weston_cursor)
        [ -n "$corner" ] && [ "${corner% *}" -gt $((WL_WIDTH - 48)) ] && [ "${corner#* }" -gt $((WL_HEIGHT - 48)) ]
    }
    if ! XS_TIMEOUT=10 xs_wait "weston's pointer in the bottom-right corner" at_corner; then
        fail "weston's pointer did not follow a relative move into the bottom-right corner (its cursor: '${corner:-?}')"
        return 1
    fi
    DISPLAY=$WL_OUTER xdotool mousemove_relative -- $(($1 - WL_WIDTH + 1)) $(($2 - WL_HEIGHT + 1))
    # The same move for the cursor's view, give or take a change of cursor
    # (and of its hot spot) on the way.
    pointer_there() {
        moved=$(wl_weston_cursor)
        [ -n "$moved" ] && [ "$(awk -v c="$corner" -v m="$moved" -v x="$1" -v y="$2" -v w="$WL_WIDTH" -v h="$WL_HEIGHT" 'BEGIN {
            split(c, a, " "); split(m, b, " ")
            dx = b[1] - a[1] - (x - w + 1); dy = b[2] - a[2] - (y - h + 1)
            print (dx * dx + dy * dy <= 24 * 24 ? "yes" : "no") }')" = yes ]
    }
    XS_TIMEOUT=10 xs_wait "weston's pointer at $1,$2" pointer_there "$1" "$2" && return 0
    fail "weston's pointer is not where the click goes ($1,$2): its cursor is drawn at '${moved:-?}'," \
        "after '${corner:-?}' in the bottom-right corner"
    return 1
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
