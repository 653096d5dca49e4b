#!/usr/bin/env bash
# The real program on a Wayland desktop, started as the desktop starts
# programs, with nothing that picks Qt's platform: the frame with a close
# button only, the window's place, the input dialog centred on the window
# with its whole caption and keeping the keyboard when the window behind it
# is clicked, a whole run for n = 120 typed through the dialog, and a clean
# exit when the window is closed.
#   e2e_wayland.sh <Project1 binary> mutter|weston
# mutter (GNOME's compositor, with XWayland): the program takes XWayland,
# where mutter frames, places and keeps the dialog modal as on X11; the
# checks read mutter's own account of the windows (their X properties).
# weston (no XWayland): the program is a native Wayland client drawing its
# own frame; the checks read weston's scene graph and the screen's pixels.
set -uo pipefail
binary=$1
compositor=$2
here=$(dirname "${BASH_SOURCE[0]}")
# Every wait is bounded; a nested compositor with its XWayland on a busy
# machine takes its time, so the bound is wider than on a plain X server.
XS_TIMEOUT=${XS_TIMEOUT:-90}
. "$here/../common/x11/xsession.sh"
. "$here/../common/x11/window.sh"
. "$here/../common/wayland/session.sh"

wl_require_tools "$compositor"
echo "compositor: $compositor"
wl_start "$compositor" || exit 1
wl_launch "$binary"

# A failure that leaves nothing further to check: the screen as it stands, then
# the verdict.
give_up() {
    fail "$1"
    wl_screen_shot "${E2E_SHOT_DIR:-$XS_DIR}/e2e_wayland_${compositor}_failed.png" &&
        echo "screen: ${E2E_SHOT_DIR:-$XS_DIR}/e2e_wayland_${compositor}_failed.png"
    xs_verdict unreachable
}

# win_answer TEXT for win_run_120: typed on the keyboard into whatever has
# it, as a student types; the dialog is not activated first.
win_answer() {
    xs_wait "the input dialog" win_dialog_shown || return 1
    wl_type "$1"
    xs_wait "the dialog to close" win_dialog_gone || return 1
    xs_wait "cell n written" win_cell_shows n "$Written"
}

# ---- mutter: the program on XWayland -----------------------------------------

mutter_checks() {
    xs_wait "the program's window on XWayland" xs_find_window ||
        give_up "the window did not open on mutter's XWayland (a native Wayland window has no frame of mutter's)"
    xs_wait "the frame" xs_has_frame || give_up "mutter put no frame around the window"
    xs_wait "the window to be active" xs_is_active || fail "the window is not active at start"

    # The frame's buttons: what mutter allows.
    local actions
    actions=$(xprop -id "$XS_WIN" _NET_WM_ALLOWED_ACTIONS)
    echo "$actions"
    for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
        grep -q "_NET_WM_ACTION_$action\b" <<<"$actions" && fail "mutter offers $action: $actions"
    done
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "mutter offers no close: $actions"

    # The place: centred on the screen, frame included.
    xs_wait "the frame centred" xs_frame_centred || fail "$(frame_report window)"
    local main_cx=$((2 * (XS_X - XS_FRAME_L) + XS_W + XS_FRAME_L + XS_FRAME_R))
    local main_cy=$((2 * (XS_Y - XS_FRAME_T) + XS_H + XS_FRAME_T + XS_FRAME_B))
    expect_eq "client size" "${XS_W}x${XS_H}" "${WindowWidth}x$WindowHeight"

    locate_page
    win_start_run || give_up "Start highlights nothing"
    win_press next
    xs_wait "the input dialog" win_dialog_shown || give_up "no input dialog after Next"
    dialog_shot
    # Centred on the window, frame included; twice the centres, to a pixel.
    local main=("$XS_WIN" "$XS_X" "$XS_Y")
    dialog_framed() { xprop -id "$XS_DIALOG" _NET_FRAME_EXTENTS | grep -q '='; }
    xs_wait "the dialog's frame" dialog_framed || fail "mutter put no frame around the dialog"
    xs_geometry "$XS_DIALOG"
    local dialog_cx=$((2 * (XS_X - XS_FRAME_L) + XS_W + XS_FRAME_L + XS_FRAME_R))
    local dialog_cy=$((2 * (XS_Y - XS_FRAME_T) + XS_H + XS_FRAME_T + XS_FRAME_B))
    [ "${XS_FRAME_T:-0}" -gt 0 ] || fail "mutter put no title bar on the dialog"
    local off_x=$((dialog_cx - main_cx)) off_y=$((dialog_cy - main_cy))
    [ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] ||
        fail "the dialog is not centred on the window (off by $((off_x / 2)), $((off_y / 2)) px)"
    # The title bars as drawn, long after they were framed: no button left of
    # close. mutter 43 draws a frame itself, by the window's allowed actions
    # and the desktop's button layout; mutter 44 and later leave it to a GTK
    # client of theirs, by the layout alone (tests/common/wayland/session.sh).
    no_button_left_of_close "$XS_DIALOG" || fail "the dialog's title bar has a button left of close (minimise?)"
    no_button_left_of_close "${main[0]}" || fail "the window's title bar has a button left of close (minimise?)"
    # Its caption: the whole text, in a frame of mutter's.
    expect_eq "the dialog's caption" \
        "$(xprop -id "$XS_DIALOG" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')" "$InputCaption"
    XS_WIN=${main[0]} XS_X=${main[1]} XS_Y=${main[2]} XS_W=$WindowWidth XS_H=$WindowHeight

    # Modality: a click on the window behind (on the screen pane, which takes
    # the focus when clicked) leaves the keyboard in the dialog; mutter gives
    # the dialog the focus back.
    xs_click $((PAGE_X + 634)) $((PAGE_Y + 449))
    dialog_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$XS_DIALOG" ]; }
    XS_TIMEOUT=20 xs_wait "the dialog to keep the focus" dialog_active ||
        fail "clicking the window took the focus from the dialog (active: $(xdotool getactivewindow 2>/dev/null))"
}

# no_button_left_of_close WINDOW: in the title bar of the frame around WINDOW,
# where a minimise button would stand (its glyph 48 to 60 px from the frame's
# right edge under both mutters), right of the caption, nothing stands out
# from the bar: no pixel far from the bar's own colour (its commonest there; a
# theme's gradient changes it by a few steps at most). The caption is centred
# on the bar, so it ends as far from the right edge as it starts from the
# left.
no_button_left_of_close() {
    xs_geometry "$1" || return 1
    [ "${XS_FRAME_T:-0}" -ge 20 ] || return 1
    wl_screen_rgb || return 1
    local top=$((XS_Y - XS_FRAME_T + 6)) rows=$((XS_FRAME_T - 12)) marks
    # standing_out X W: for each pixel of the bar's rows from X, W wide, 1
    # where it stands out, column by column.
    standing_out() {
        wl_screen_pixels "$1" "$top" "$2" "$rows" | awk -v w="$2" '
            function v(h, i) { return index("0123456789abcdef", substr(h, i, 1)) * 16 + index("0123456789abcdef", substr(h, i + 1, 1)) - 17 }
            { px[NR] = $0; count[$0]++ }
            END {
                for (c in count) if (count[c] > best) { best = count[c]; bar = c }
                for (i = 1; i <= NR; i++) {
                    d = 0
                    for (k = 1; k <= 5; k += 2) { e = v(px[i], k) - v(bar, k); d += e < 0 ? -e : e }
                    if (d > 90) out[(i - 1) % w] = 1
                }
                for (x = 0; x < w; x++) print x, out[x] + 0
            }'
    }
    local first from=$((XS_X + XS_W - 64))
    first=$(standing_out $((XS_X + 8)) $((XS_W / 2 - 8)) | awk '$2 { print $1; exit }')
    [ -n "$first" ] && [ $((XS_X + XS_W - 8 - first + 4)) -gt "$from" ] && from=$((XS_X + XS_W - 8 - first + 4))
    if [ "$from" -gt $((XS_X + XS_W - 48)) ]; then
        echo "the caption reaches where minimise would stand: not judged" >&2
        return 0
    fi
    marks=$(standing_out "$from" $((XS_X + XS_W - 40 - from)) | awk '{ n += $2 } END { print n + 0 }')
    [ "$marks" -eq 0 ] || echo "$marks columns stand out of the title bar left of close" >&2
    [ "$marks" -eq 0 ]
}

# ---- weston: the program as a native Wayland client ---------------------------

# The program's windows in weston's scene graph; sets VIEW_* of the one
# titled TITLE.
weston_view() { # TITLE
    local line
    line=$(wl_weston_views | awk -v t="$1" '{ x = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ [^ ]+ /, "", x) } x == t' | head -n1)
    [ -n "$line" ] || return 1
    read -r VIEW_X0 VIEW_Y0 VIEW_X1 VIEW_Y1 _ <<<"$line"
}
main_view() { weston_view "$Caption"; }

# The client area inside the view: a border as wide on the left, right and
# bottom, the title bar on top.
weston_geometry() {
    main_view || return 1
    local border=$(((VIEW_X1 - VIEW_X0 - WindowWidth) / 2))
    XS_X=$((VIEW_X0 + border))
    XS_Y=$((VIEW_Y1 - border - WindowHeight))
    XS_W=$WindowWidth
    XS_H=$WindowHeight
}

# The colour of the window's title bar where no text is, on the screen.
title_colour() {
    wl_screen_rgb && wl_screen_px $((VIEW_X0 + 4)) $((VIEW_Y0 + 3))
}

# The dialog inside the window: a bar in the active title colour below the
# window's own title bar, on the window's middle column. Sets DLG_X0,
# DLG_Y0, DLG_X1, DLG_Y1 (its outer edges, the coloured border included).
find_dialog() {
    wl_screen_rgb || return 1
    local mid=$(((VIEW_X0 + VIEW_X1) / 2)) extent
    # first_run COLOUR: the index of the first pixel of the colour, and the
    # length of the run it starts, or nothing.
    first_run() {
        awk -v c="$1" '$0 == c && start == "" { start = NR - 1 } start != "" && $0 != c { print start, NR - 1 - start; done = 1; exit }
            END { if (!done && start != "") print start, NR - start }'
    }
    # Down the middle column from the client area's top.
    extent=$(wl_screen_pixels "$mid" "$XS_Y" 1 "$XS_H" | first_run "$ActiveTitle")
    [ -n "$extent" ] || return 1
    DLG_Y0=$((XS_Y + ${extent% *}))
    # Along the bar's top row, above any text: the bar's left end is the
    # first run that reaches the middle.
    extent=$(wl_screen_pixels "$XS_X" "$DLG_Y0" "$XS_W" 1 | awk -v c="$ActiveTitle" -v mid=$((mid - XS_X)) '
        { i = NR - 1; if ($0 == c) { if (run == "") run = i } else { if (run != "" && i > mid) { print run, i - 1; exit } run = "" } }')
    [ -n "$extent" ] || return 1
    DLG_X0=$((XS_X + ${extent% *}))
    DLG_X1=$((XS_X + ${extent#* }))
    # Down its left border.
    extent=$(wl_screen_pixels "$DLG_X0" "$DLG_Y0" 1 $((XS_Y + XS_H - DLG_Y0)) | first_run "$ActiveTitle")
    DLG_Y1=$((DLG_Y0 + ${extent#* } - 1))
    [ $((DLG_X1 - DLG_X0)) -ge 100 ] && [ $((DLG_Y1 - DLG_Y0)) -ge 50 ]
}

weston_checks() {
    # The dialog is found on the screen, not by an X window of its own.
    win_dialog_shown() { find_dialog; }
    win_dialog_gone() { ! find_dialog; }
    xs_wait "the program's window in weston" main_view || give_up "no window of the program in weston's scene graph"
    weston_geometry
    echo "window at $VIEW_X0,$VIEW_Y0 to $VIEW_X1,$VIEW_Y1 (weston places it: Wayland lets no program place its window)"
    locate_page
    ActiveTitle=$(title_colour)
    echo "title bar of the active window: $ActiveTitle"
    # A colour of its own, which tells the dialog's bar from the page.
    [ "$ActiveTitle" != "$(win_px 5 5)" ] ||
        fail "the active title bar has the page's colour $ActiveTitle (Qt's stand-in title bar)"

    # The frame's buttons: where Qt's stand-in title bar puts maximise and
    # minimise (left of close at the right end), clicks must change nothing:
    # the window keeps its place and size and stays on the screen. Start's
    # key, pressed after them, shows when they have been dealt with.
    local before="$VIEW_X0 $VIEW_Y0 $VIEW_X1 $VIEW_Y1"
    wl_click_at $((VIEW_X1 - 3 - 8 - 18 - 5 - 9)) $((VIEW_Y0 + 15))
    wl_click_at $((VIEW_X1 - 3 - 8 - 36 - 10 - 9)) $((VIEW_Y0 + 15))
    wl_click_at $((VIEW_X0 + 150)) $((VIEW_Y0 + 15))
    DISPLAY=$WL_OUTER xdotool key F9
    if ! main_view; then
        xs_app_gone && give_up "the program ended after clicks in the title bar left of close (maximise?)"
        give_up "clicks in the title bar left of close hid the window (minimise?)"
    fi
    win_start_run || give_up "Start's key highlights nothing"
    main_view
    expect_eq "the window after clicks left of close" "$VIEW_X0 $VIEW_Y0 $VIEW_X1 $VIEW_Y1" "$before"
    weston_geometry
    [ "$(title_colour)" = "$ActiveTitle" ] || fail "the title bar changed after the clicks"

    # The dialog: inside the window, centred on it, no window of its own.
    win_press next
    xs_wait "the input dialog centred in the window" find_dialog ||
        give_up "no dialog inside the window after Next; the program's windows: $(wl_weston_views | tr '\n' ';')"
    dialog_shot
    [ "$(wl_weston_views | wc -l)" -eq 1 ] || fail "the dialog has a window of its own: $(wl_weston_views | tr '\n' ';')"
    local off_x=$((DLG_X0 + DLG_X1 - VIEW_X0 - VIEW_X1 + 1)) off_y=$((DLG_Y0 + DLG_Y1 - VIEW_Y0 - VIEW_Y1 + 1))
    [ "${off_x#-}" -le 2 ] && [ "${off_y#-}" -le 2 ] ||
        fail "the dialog ($DLG_X0,$DLG_Y0 to $DLG_X1,$DLG_Y1) is not centred on the window (twice the offset: $off_x, $off_y)"
    # Its caption whole: the text stands centred in the bar with room for the
    # close button on either side; a cut or shortened text runs up to where
    # it is cut, or to the button.
    local first last
    read -r first last < <(wl_screen_pixels $((DLG_X0 + 2)) $((DLG_Y0 + 15)) $((DLG_X1 - 30 - DLG_X0 - 2)) 1 |
        awk -v c="$ActiveTitle" -v x0=$((DLG_X0 + 2)) '$0 != c { if (first == "") first = x0 + NR - 1; last = x0 + NR - 1 }
            END { print first, last }')
    if [ -z "$first" ]; then
        fail "the dialog's title bar shows no caption"
    else
        echo "dialog caption from $first to $last in a bar from $DLG_X0 to $DLG_X1"
        local left=$((first - DLG_X0)) right=$((DLG_X1 - last))
        local skew=$((left - right))
        [ "$left" -ge 30 ] && [ "$right" -ge 30 ] && [ "${skew#-}" -le 4 ] ||
            fail "the dialog's caption is not whole and centred: $first..$last in $DLG_X0..$DLG_X1 (gaps $left, $right)"
    fi
    # The window behind it is shown inactive while the dialog has the keyboard.
    [ "$(title_colour)" != "$ActiveTitle" ] || fail "the window's title bar looks active behind the dialog"

    # Modality: a click on the window behind the dialog (on the screen pane,
    # which takes the focus when clicked) leaves the keyboard in the dialog:
    # the digits typed next reach it (win_run_120).
    xs_click $((PAGE_X + 634)) $((PAGE_Y + 449))
}

# ---- Both ----------------------------------------------------------------------

# The screen with the dialog open, for a person to look at.
dialog_shot() {
    sleep 0.5 # let the dialog's first frame reach the screen (a picture only)
    wl_screen_shot "${E2E_SHOT_DIR:-$XS_DIR}/e2e_wayland_${compositor}_dialog.png"
}

locate_page() {
    if ! xs_wait "the code columns drawn" win_locate_page 2>/dev/null; then
        win_locate_page || give_up "the window's page is not drawn"
    fi
    echo "first tab's client area at $PAGE_X,$PAGE_Y in the window"
    Idle=$(xs_shot && win_cell n)
}

frame_report() { # what
    echo "$1 not centred: client ${XS_W}x${XS_H}+${XS_X}+${XS_Y}," \
        "frame extents $XS_FRAME_L,$XS_FRAME_R,$XS_FRAME_T,$XS_FRAME_B on ${XS_SCREEN_W}x${XS_SCREEN_H}" \
        "(frame centre off by $XS_OFF_X/2, $XS_OFF_Y/2 px)"
}

"${compositor}_checks"

# The run: 120 typed into the dialog (after the click on the window), then
# Next to the end, every step's line and colours checked.
win_run_120
wl_screen_shot "${E2E_SHOT_DIR:-$XS_DIR}/e2e_wayland_${compositor}.png"

# Closing: the close button of the frame (weston) or Alt+F4 (mutter).
if [ "$compositor" = weston ]; then
    main_view && wl_click_at $((VIEW_X1 - 1 - 4 - 11)) $((VIEW_Y0 + 15))
else
    DISPLAY=$WL_OUTER xdotool key --clearmodifiers alt+F4
fi
if xs_wait "the program to end" xs_app_gone; then
    wait "$XS_APP"
    expect_eq "exit code after closing the window" "$?" 0
    XS_APP=
else
    fail "the program did not end when its window was closed"
fi

# A platform named in QT_QPA_PLATFORM is what the program takes, even where
# it would choose X11 itself: under weston with an X server beside it (the
# outer one), the window must open in weston.
if [ "$compositor" = weston ]; then
    wl_launch env QT_QPA_PLATFORM=wayland DISPLAY="$WL_OUTER" "$binary"
    xs_wait "the window in weston with QT_QPA_PLATFORM=wayland" main_view ||
        fail "with QT_QPA_PLATFORM=wayland the window did not open in weston: $(cat "$XS_DIR/app.log")"
    xs_stop_app
fi

xs_verdict "e2e wayland ($compositor): frame, place, dialog and a run for n = 120 as designed"
