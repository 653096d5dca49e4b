# A private X server with a window manager (openbox, or Xfce's xfwm4), the
# program on it, and the means to drive and read it: click, type, take
# screenshots, read pixels. Sourced by the end-to-end tests (tests/e2e/), the
# Windows tests (tests/windows/), the package's install test and
# scripts/screenshot.sh. Every wait is bounded.
#
# After xs_start_app: XS_WIN is the program's window, XS_X/XS_Y/XS_W/XS_H its
# client area on the screen. After xs_shot: xs_pixel X Y answers a colour as
# lower-case hex (ffff00), X and Y counted from the client area's corner.
#
# Readers take all of their input rather than stop at the first answer: the
# screenshot script runs with -e and pipefail, where a writer killed by
# SIGPIPE would end it.

XS_TIMEOUT=${XS_TIMEOUT:-30}
XS_TOOLS=(Xvfb xdotool xwininfo xprop wmctrl import convert compare od awk)

# xs_missing_tools [WM]: the tools of a session with the window manager WM
# (openbox when not given) that are not installed.
xs_missing_tools() {
    local tool extra=(openbox)
    [ "${1:-openbox}" = xfwm4 ] && extra=(xfwm4 dbus-daemon)
    for tool in "${XS_TOOLS[@]}" "${extra[@]}"; do
        command -v "$tool" >/dev/null || printf '%s ' "$tool"
    done
    if [ "${1:-openbox}" = xfwm4 ] && [ ! -e /usr/share/dbus-1/services/org.xfce.Xfconf.service ]; then
        printf 'xfconfd '
    fi
}

# xs_require_tools [WM]: ends a test when a tool it needs is missing: skipped,
# or failed in CI (scripts/require.sh).
xs_require_tools() {
    local missing
    missing=$(xs_missing_tools "$@")
    [ -z "$missing" ] && return 0
    . "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/require.sh"
    tool_missing "missing tools: $missing(Debian: xvfb ${1:-openbox} xdotool x11-utils wmctrl imagemagick," \
        "for xfwm4 also dbus xfconf)"
}

# A test's verdicts: fail notes a failure and goes on; xs_verdict ends the
# test, passed with MESSAGE or failed with the program's output.
XS_FAILURES=0
fail() {
    echo "FAIL: $*"
    XS_FAILURES=$((XS_FAILURES + 1))
}
expect_eq() { # description, actual, expected
    [ "$2" = "$3" ] || fail "$1: got '$2', want '$3'"
}
xs_verdict() { # message
    if [ "$XS_FAILURES" -ne 0 ]; then
        echo "--- program output:"
        cat "$XS_DIR/app.log"
        exit 1
    fi
    echo "$1"
}

# xs_wait DESCRIPTION COMMAND...: retries COMMAND every 0.1 s for up to
# XS_TIMEOUT seconds.
xs_wait() {
    local what=$1
    shift
    local deadline=$((SECONDS + XS_TIMEOUT))
    until "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "timed out after ${XS_TIMEOUT} s waiting for $what" >&2
            return 1
        fi
        sleep 0.1
    done
}

xs_cleanup() {
    local pid
    for pid in ${XS_APP:-} ${XS_WM:-} ${XS_BUS:-} ${XS_XVFB:-}; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in ${XS_APP:-} ${XS_WM:-} ${XS_BUS:-} ${XS_XVFB:-}; do
        wait "$pid" 2>/dev/null || true
    done
    [ -n "${XS_DIR:-}" ] && rm -rf "$XS_DIR"
}

xs_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# xs_start_xvfb WIDTH HEIGHT: in XS_DIR, a private runtime folder and a
# 24-bit X server of that size (at 16 bits the colours shift); sets DISPLAY.
# The caller's cleanup ends the server (XS_XVFB).
xs_start_xvfb() {
    mkdir -m 700 "$XS_DIR/runtime"
    export XDG_RUNTIME_DIR="$XS_DIR/runtime"
    Xvfb -displayfd 3 -screen 0 "${1}x${2}x24" -nolisten tcp 3>"$XS_DIR/display" >"$XS_DIR/xvfb.log" 2>&1 &
    XS_XVFB=$!
    xs_wait "the X server" test -s "$XS_DIR/display" || return 1
    export DISPLAY=":$(head -n1 "$XS_DIR/display")"
    XS_SCREEN_W=$1
    XS_SCREEN_H=$2
}

# xs_start_x WIDTH HEIGHT [WM]: a 24-bit screen (at 16 bits the colours
# shift) managed by WM, openbox or xfwm4 (openbox when not given); without a
# window manager there is no frame and nothing enforces a fixed size.
xs_start_x() {
    XS_DIR=$(mktemp -d)
    trap xs_cleanup EXIT
    xs_start_xvfb "$1" "$2" || return 1
    XS_WM_NAME=${3:-openbox}
    case $XS_WM_NAME in
    openbox)
        openbox --sm-disable >"$XS_DIR/wm.log" 2>&1 &
        XS_WM=$!
        ;;
    xfwm4)
        xs_start_xfwm4 || return 1
        ;;
    *)
        echo "unknown window manager $XS_WM_NAME" >&2
        return 1
        ;;
    esac
    xs_wait "$XS_WM_NAME" xs_wm_ready
}

# xfwm4 reads its settings through xfconf, which lives on a D-Bus session bus
# (the bus starts xfconfd on demand, and xfconfd ends with the bus); without
# one it gives up at once. The bus is the session's own, never the user's.
# Xfce's compositor is off, as on the machines that cannot afford it, and
# GTK's accessibility bridge too: it would start an AT-SPI bus of its own
# that outlives the session.
xs_start_xfwm4() {
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$XS_DIR/bus" >"$XS_DIR/bus.log" 2>&1 &
    XS_BUS=$!
    xs_wait "the session bus" test -s "$XS_DIR/bus" || return 1
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$XS_DIR/bus") NO_AT_BRIDGE=1 GTK_A11Y=none \
        xfwm4 --compositor=off --sm-client-disable >"$XS_DIR/wm.log" 2>&1 &
    XS_WM=$!
}

xs_find_window() {
    XS_WIN=$(xdotool search --onlyvisible --pid "$XS_APP" 2>/dev/null | awk 'NR == 1')
    [ -n "$XS_WIN" ]
}

# xs_geometry [WINDOW]: reads the client area's place and size, and the frame
# the WM put around it, of the program's window or of WINDOW.
xs_geometry() {
    local info extents
    info=$(xwininfo -id "${1:-$XS_WIN}") || return 1
    XS_X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    XS_Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    XS_W=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    XS_H=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    extents=$(xprop -id "${1:-$XS_WIN}" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r XS_FRAME_L XS_FRAME_R XS_FRAME_T XS_FRAME_B <<<"${extents:-0,0,0,0}"
}

xs_is_active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$XS_WIN" ]
}

xs_has_frame() {
    xprop -id "$XS_WIN" _NET_FRAME_EXTENTS | grep -q '='
}

# xs_frame_centred [WINDOW]: whether the frame of the program's window (or of
# WINDOW) is centred on the screen, to half a pixel: an odd difference of
# sizes cannot be split evenly. XS_CENTRE_TOLERANCE (default 1) bounds
# XS_OFF_X and XS_OFF_Y, twice the centre's offset.
xs_frame_centred() {
    xs_geometry "$@" || return 1
    local fx=$((XS_X - XS_FRAME_L)) fy=$((XS_Y - XS_FRAME_T))
    local fw=$((XS_W + XS_FRAME_L + XS_FRAME_R)) fh=$((XS_H + XS_FRAME_T + XS_FRAME_B))
    XS_OFF_X=$((2 * fx + fw - XS_SCREEN_W))
    XS_OFF_Y=$((2 * fy + fh - XS_SCREEN_H))
    local tolerance=${XS_CENTRE_TOLERANCE:-1}
    [ "${XS_OFF_X#-}" -le "$tolerance" ] && [ "${XS_OFF_Y#-}" -le "$tolerance" ]
}

# xs_focus_by_title: a click on the middle of the window's title bar, as a
# user gives a window the focus.
xs_focus_by_title() {
    xs_geometry || return 1
    xdotool mousemove $((XS_X + XS_W / 2)) $((XS_Y - XS_FRAME_T / 2)) click 1
}

# xs_user_time: the program window's _NET_WM_USER_TIME, kept on a window of
# its own when the window manager supports that (xfwm4 does, openbox not).
xs_user_time() {
    local holder
    holder=$(xprop -id "$XS_WIN" _NET_WM_USER_TIME_WINDOW | sed -n 's/.*window id # //p')
    xprop -id "${holder:-$XS_WIN}" _NET_WM_USER_TIME | sed -n 's/.* = //p'
}

# xs_start_app COMMAND...: starts the program (COMMAND may be its binary with
# arguments, or env with variables before it) and waits until its window is
# shown, framed and active.
#
# A window manager may frame a new window and still leave it without the
# focus: xfwm4 sets the focus with the timestamp of the last event it read,
# which at start can be older than its own last focus change, and the X
# server then ignores the request (seen once in CI). When the window is not
# active a few seconds after its frame, the title bar is clicked as a user
# would, unless the window itself asked to be left without the focus (a user
# time of zero): that is the program's fault, and fails.
xs_start_app() {
    # The private X session has no session bus; without this address libdbus
    # tries to start one through X11, and the failed try leaves a buffer that
    # the sanitized build reports as a leak at exit.
    DBUS_SESSION_BUS_ADDRESS=disabled: LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$@" >"$XS_DIR/app.log" 2>&1 &
    XS_APP=$!
    xs_wait "the program's window" xs_find_window || return 1
    xs_wait "the frame" xs_has_frame || return 1
    if ! XS_TIMEOUT=5 xs_wait "the window manager to focus the new window" xs_is_active 2>/dev/null; then
        if [ "$(xs_user_time)" = 0 ]; then
            echo "the window asked to be shown without the focus (_NET_WM_USER_TIME 0)" >&2
            return 1
        fi
        echo "the window manager left the new window without the focus; clicking its title bar"
        xs_focus_by_title || return 1
        xs_wait "the window to be active" xs_is_active || return 1
    fi
    xs_geometry
}

# Ends the program started last and waits for it.
xs_stop_app() {
    [ -n "${XS_APP:-}" ] || return 0
    kill "$XS_APP" 2>/dev/null
    wait "$XS_APP" 2>/dev/null
    XS_APP=
}

# A screenshot of the client area as raw RGB bytes.
# xs_window_shot FILE: the window as it stands on the screen, frame
# included, into FILE; -strip keeps timestamps out, so an unchanged window
# gives an unchanged file.
xs_window_shot() {
    xs_geometry || return 1
    import -window root \
        -crop "$((XS_W + XS_FRAME_L + XS_FRAME_R))x$((XS_H + XS_FRAME_T + XS_FRAME_B))+$((XS_X - XS_FRAME_L))+$((XS_Y - XS_FRAME_T))" \
        +repage -strip "$1"
}

xs_shot() {
    import -window root -crop "${XS_W}x${XS_H}+${XS_X}+${XS_Y}" +repage -depth 8 "rgb:$XS_DIR/client.rgb"
}

# rgb_pixels FILE WIDTH HEIGHT X Y W H: a rectangle of a raw RGB picture of
# WIDTH x HEIGHT as hex, one pixel a line, row by row; rgb_pixel FILE WIDTH
# X Y: one pixel of it.
rgb_pixels() {
    convert -size "${2}x${3}" -depth 8 "rgb:$1" -crop "${6}x${7}+${4}+${5}" +repage \
        -depth 8 rgb:- | od -An -v -tx1 -w3 | tr -d ' '
}
rgb_pixel() {
    od -An -v -tx1 -j $((($4 * $2 + $3) * 3)) -N3 "$1" | tr -d ' \n'
}

# xs_pixels X Y W H: the rectangle's pixels of the last xs_shot; xs_pixel X
# Y: one of them.
xs_pixels() { rgb_pixels "$XS_DIR/client.rgb" "$XS_W" "$XS_H" "$@"; }
xs_pixel() { rgb_pixel "$XS_DIR/client.rgb" "$XS_W" "$@"; }

# xs_count COLOR X Y W H: how many pixels of the rectangle have the colour.
xs_count() {
    xs_pixels "$2" "$3" "$4" "$5" | grep -cx "$1"
}

# xs_extent COLOR X Y0 Y1: first and last row between Y0 and Y1 where column X
# has the colour, or nothing.
xs_extent() {
    xs_pixels "$2" "$3" 1 $(($4 - $3 + 1)) | awk -v c="$1" -v y0="$3" '
        $0 == c { if (first == "") first = y0 + NR - 1; last = y0 + NR - 1 }
        END { if (first != "") print first, last }'
}

# xs_run_start COLOR row|column FIXED MINLEN: where the first run of at least
# MINLEN pixels of the colour starts along a row (FIXED is y) or a column
# (FIXED is x).
xs_run_start() {
    if [ "$2" = row ]; then
        xs_pixels 0 "$3" "$XS_W" 1
    else
        xs_pixels "$3" 0 1 "$XS_H"
    fi | awk -v c="$1" -v minlen="$4" '
        { run = $0 == c ? run + 1 : 0 }
        run == minlen && found == "" { found = NR - minlen }
        END { if (found != "") print found }'
}

# xs_click X Y: a left click at a point of the client area.
xs_click() {
    # No --sync: it waits for a motion that never comes when the pointer is
    # already there.
    xdotool mousemove $((XS_X + $1)) $((XS_Y + $2)) click 1
}

xs_app_gone() { ! kill -0 "$XS_APP" 2>/dev/null; }

# xs_close_app: closes the program's window as a user does, with Alt+F4 to the
# window manager, and waits for the program to end; XS_STATUS is then its
# exit status. Fails when the program goes on running.
xs_close_app() {
    xdotool windowactivate --sync "$XS_WIN" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    xs_wait "the program to end after Alt+F4" xs_app_gone || return 1
    wait "$XS_APP"
    XS_STATUS=$?
    XS_APP=
}
