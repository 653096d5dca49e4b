#!/usr/bin/env bash
# The Windows program under Wine on a real X server with a window manager,
# driven as a user drives it: a whole run for n = 120 by hand through the
# real input dialog (which must show its controls, not a black square), the
# colours on screen at each step, a screenshot, and exit code 0 once the
# window is closed.
#   e2e_wine.sh <Project1.exe> <Wine prefix> [screenshot.png]
set -uo pipefail
exe=$(realpath "$1")
prefix=$2
shot=${3:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wine_run=$here/../../scripts/windows/wine-run.sh
. "$here/../common/x11/xsession.sh"
. "$here/../common/x11/window.sh"

xs_require_tools
. "$here/../../scripts/require.sh"
require_tools wine:wine wineserver:wine

# Wine's windows carry the caption as their X name; the process id Wine
# gives them is not the launcher's.
wine_find_window() {
    XS_WIN=$(xdotool search --onlyvisible --name "^$Caption\$" 2>/dev/null | awk 'NR == 1')
    [ -n "$XS_WIN" ]
}

# A prefix of its own (made once, about 15 s), ready before the X server
# starts: no Wine process of it may still run without that display.
. "$here/../../scripts/windows/wineprefix.sh"
wine_prefix_ensure "$prefix" || exit 1
wineserver -w
xs_start_x 1280 800 || exit 1
"$wine_run" "$prefix" "$exe" >"$XS_DIR/app.log" 2>&1 &
XS_APP=$!
XS_TIMEOUT=60 xs_wait "the program's window" wine_find_window || { cat "$XS_DIR/app.log"; exit 1; }
xs_wait "the frame" xs_has_frame || exit 1
xs_wait "the window to be active" xs_is_active || xdotool windowactivate --sync "$XS_WIN" 2>/dev/null
xs_geometry
expect_eq "client size" "${XS_W}x${XS_H}" "854x541"

win_locate_page || exit 1
echo "first tab's client area at $PAGE_X,$PAGE_Y in the window"
expect_eq "the screen's paper" "$(win_px 634 449)" "$ScreenPaper"
Idle=$(win_cell n)


# The whole window, frame included, in the middle of the first pass.
take_screenshot() {
    [ -n "$shot" ] || return 0
    xdotool mousemove 0 0
    xs_window_shot "$shot" && echo "screenshot: $shot"
}

# ---- A run by hand, n = 120 -------------------------------------------------

win_start_run || { fail "Start highlights nothing"; exit 1; }
expect_eq "highlighted after Start" "$(win_highlighted_line)" 5

# The dialog shows its controls: its client area is mostly the button face,
# with the white field to type in, not one black square.
dialog_painted() {
    local info w h
    info=$(xwininfo -id "$XS_DIALOG") || return 1
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    import -window "$XS_DIALOG" -depth 8 "rgb:$XS_DIR/dialog.rgb" 2>/dev/null || return 1
    DIALOG_BLACK=$(od -An -v -tx1 -w3 "$XS_DIR/dialog.rgb" | tr -d ' ' | grep -cx 000000)
    DIALOG_WHITE=$(od -An -v -tx1 -w3 "$XS_DIR/dialog.rgb" | tr -d ' ' | grep -cx ffffff)
    DIALOG_AREA=$((w * h))
    [ $((DIALOG_BLACK * 2)) -lt "$DIALOG_AREA" ] && [ "$DIALOG_WHITE" -gt 100 ]
}
win_press next
if xs_wait "the input dialog" win_dialog_shown; then
    xs_wait "the dialog's controls drawn" dialog_painted ||
        fail "the input dialog is not drawn: ${DIALOG_BLACK:-?} black and ${DIALOG_WHITE:-?} white of ${DIALOG_AREA:-?} pixels"
fi
win_run_120 take_screenshot

# ---- Closing it as a user does ----------------------------------------------

if xs_close_app; then
    expect_eq "exit code after closing the window" "$XS_STATUS" 0
else
    fail "the program did not end when its window was closed"
fi

xs_verdict "e2e under Wine: run for n = 120 and exit as intended"
