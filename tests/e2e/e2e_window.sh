#!/usr/bin/env bash
# The real program on a real X server with a real window manager, driven as
# a user drives it: the frame centred and fixed, a whole run for n = 120 by
# hand through the real input dialog (centred too), the colours on screen at
# each step, and a clean exit when the window is closed.
#   e2e_window.sh <Project1 binary> <desktop entry> [openbox|xfwm4]
set -uo pipefail
binary=$1
desktop_entry=$2
wm=${3:-openbox}
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../common/x11/xsession.sh"
. "$here/../common/x11/window.sh"

xs_require_tools "$wm"

echo "window manager: $wm"
# Under xfwm4 the program runs as in an Xfce session that names its desktop and
# Qt's GTK theme, as some distributions' sessions do: Qt then loads that theme
# whatever the program prefers, with its palette.
if [ "$wm" = xfwm4 ]; then export XDG_CURRENT_DESKTOP=XFCE QT_QPA_PLATFORMTHEME=gtk3; fi
xs_start_x 1280 800 "$wm" || { cat "$XS_DIR/wm.log"; exit 1; }
xs_start_app "$binary" || { cat "$XS_DIR/app.log"; exit 1; }

# ---- The frame ----------------------------------------------------------

frame_report() { # what
    echo "$1 not centred: client ${XS_W}x${XS_H}+${XS_X}+${XS_Y}," \
        "frame extents $XS_FRAME_L,$XS_FRAME_R,$XS_FRAME_T,$XS_FRAME_B on ${XS_SCREEN_W}x${XS_SCREEN_H}" \
        "(frame centre off by $XS_OFF_X/2, $XS_OFF_Y/2 px)"
}
check_frame() { # when
    xs_wait "the frame centred $1" xs_frame_centred || fail "$(frame_report "frame $1")"
    xs_geometry
    expect_eq "client size $1" "${XS_W}x${XS_H}" "${WindowWidth}x$WindowHeight"
}
check_frame "at start"
[ "$XS_FRAME_T" -gt "$XS_FRAME_B" ] || fail "no title bar in the frame extents ($XS_FRAME_T over $XS_FRAME_B)"

props=$(xprop -id "$XS_WIN")
hints=$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$props" | tr -d ' ')
IFS=, read -r mwm_flags mwm_functions mwm_decorations _ <<<"$hints"
if [ -z "$hints" ]; then
    fail "no _MOTIF_WM_HINTS"
else
    # Motif: functions 0x8 minimise, 0x10 maximise; decorations 0x20, 0x40.
    [ $((mwm_flags & 1)) -ne 0 ] || fail "Motif hints leave the functions to the WM ($hints)"
    [ $((mwm_functions & 0x18)) -eq 0 ] || fail "Motif hints offer minimise or maximise ($hints)"
    [ $((mwm_decorations & 0x60)) -eq 0 ] || fail "Motif hints ask for minimise or maximise buttons ($hints)"
    [ $((mwm_functions & 0x20)) -ne 0 ] || fail "Motif hints offer no close ($hints)"
fi
# The window accepts the input focus (xs_start_app saw that it did not ask
# to be left without it).
grep -q "Client accepts input or input focus: True" <<<"$props" ||
    fail "the window does not accept the input focus: $(grep -A3 '^WM_HINTS' <<<"$props" | tr '\n\t' '  ')"
# What the window manager allows, not only what was asked for. openbox lets
# no Motif hint take away its minimise and maximise buttons (its own policy),
# so there only the fixed size keeps maximise and resize away; xfwm4 honours
# the hints, minimise included.
forbidden=(MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE)
[ "$wm" = openbox ] || forbidden+=(MINIMIZE)
actions=$(grep '^_NET_WM_ALLOWED_ACTIONS' <<<"$props")
[ -n "$actions" ] || fail "the window manager lists no allowed actions"
echo "$actions"
for action in "${forbidden[@]}"; do
    grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "the window manager allows $action: $actions"
done
grep -q "_NET_WM_ACTION_CLOSE" <<<"$actions" || fail "the window manager offers no close: $actions"
grep -q "program specified minimum size: $WindowWidth by $WindowHeight" <<<"$props" || fail "no fixed minimum size"
grep -q "program specified maximum size: $WindowWidth by $WindowHeight" <<<"$props" || fail "no fixed maximum size"

# The taskbar: an ordinary top-level window of its own, named by its caption,
# of the window class the desktop entry names.
expect_eq "window title" "$(sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p' <<<"$props")" "$Caption"
grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL$' <<<"$props" || fail "not a normal window: $(grep '^_NET_WM_WINDOW_TYPE' <<<"$props")"
grep -q '^WM_TRANSIENT_FOR' <<<"$props" && fail "the window is transient for another and may lose its taskbar entry"
grep -q '_NET_WM_STATE_SKIP_TASKBAR' <<<"$props" && fail "the window asks to stay off the taskbar"
wm_class=$(sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p' <<<"$props")
expect_eq "window class against StartupWMClass" "$wm_class" "$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")"

# Asking the window manager to maximise and resize changes nothing. It
# handles requests in order, so once it has answered one more that it does
# carry out (keep above) it has dealt with these two.
wmctrl -i -r "$XS_WIN" -b add,maximized_vert,maximized_horz
xdotool windowsize "$XS_WIN" 1000 700
wmctrl -i -r "$XS_WIN" -b add,above
kept_above() { xprop -id "$XS_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
xs_wait "the window manager to keep the window above" kept_above || fail "the window manager ignored keep above"
wmctrl -i -r "$XS_WIN" -b remove,above
check_frame "after requests to maximise and resize"
xprop -id "$XS_WIN" _NET_WM_STATE | grep -q MAXIMIZED && fail "the window manager maximised the window"

# ---- The page ----------------------------------------------------------------

# Drawn some time after it is mapped, later on a slow machine.
if ! xs_wait "the code columns drawn" win_locate_page 2>/dev/null; then
    win_locate_page || exit 1
fi
echo "first tab's client area at $PAGE_X,$PAGE_Y in the window"
[ "$PAGE_X" -ge 0 ] && [ "$PAGE_X" -le 8 ] && [ "$PAGE_Y" -ge 18 ] && [ "$PAGE_Y" -le 40 ] ||
    fail "the tab page is not where a tab page goes: $PAGE_X,$PAGE_Y"
expect_eq "the screen's paper" "$(win_px 634 449)" "$ScreenPaper"
expect_eq "highlighted before the run" "$(win_highlight_extent)" ""
PageFace=$(win_px 5 5)
Idle=$(win_cell n)
for c in a n2; do expect_eq "cell $c idle at start" "$(win_cell $c)" "$Idle"; done
[ "$Idle" != "$Written" ] && [ "$Idle" != "$Read" ] || fail "the idle cell colour $Idle is a state colour"


# ---- A run by hand, n = 120 -------------------------------------------------

win_start_run || { fail "Start highlights nothing"; exit 1; }
expect_eq "highlighted after Start" "$(win_highlighted_line)" 5
[ "$ROW_HEIGHT" -ge 20 ] && [ $((ROW_HEIGHT * 15)) -le "$CodeHeight" ] ||
    fail "row height $ROW_HEIGHT does not stack 15 rows in $CodeHeight px"

# The dialog may cover the row's end: line 6 is checked once it has closed.
# It is centred on the screen, frame included, once the window manager has
# framed it.
win_press next
if xs_wait "the input dialog" win_dialog_shown; then
    xs_wait "the dialog's frame centred" xs_frame_centred "$XS_DIALOG" || fail "$(frame_report "the dialog's frame")"
    xs_geometry
    # Behind the dialog the window keeps the colours it has with the focus:
    # the page's face, and line 1 of the listing (neither current nor in the
    # loop) in its ink, not in the grey of an inactive window's text.
    xs_shot
    expect_eq "the page's face behind the dialog" "$(win_px 5 5)" "$PageFace"
    [ "$(xs_count "$CodeInk" $((PAGE_X + CodeLeft)) $((PAGE_Y + CodeTop)) "$CodeWidth" "$ROW_HEIGHT")" -gt 0 ] ||
        fail "behind the dialog line 1 of the listing has no pixel of its ink $CodeInk"
fi
win_run_120
check_frame "after the run"

# ---- Closing it as a user does ----------------------------------------------

if xs_close_app; then
    expect_eq "exit code after closing the window" "$XS_STATUS" 0
else
    fail "the program did not end when its window was closed"
fi

xs_verdict "e2e window: frame, run for n = 120 and exit as intended"
