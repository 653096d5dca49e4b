# The program's window as a user sees it on the screen: where the page, the
# cells, the code rows and the buttons are, and how to press the buttons and
# answer the input dialog. Sourced after xsession.sh, once xs_start_app has
# run. Places are the design's, relative to the first tab's client area.

# win_look_colour NAME: a colour that ui/Look.h names, in lower-case hex.
# These tests find the rows and cells by the colours the program is built
# with, whatever they are; whether they are the design's is for the look
# tests alone.
win_look_colour() {
    local look rgb
    look=$(dirname "${BASH_SOURCE[0]}")/../../../ui/Look.h
    rgb=$(sed -n "s/^inline constexpr QColor $1{0x\([0-9A-Fa-f]\{2\}\), 0x\([0-9A-Fa-f]\{2\}\), 0x\([0-9A-Fa-f]\{2\}\)};.*/\1\2\3/p" "$look")
    [ ${#rgb} -eq 6 ] || { echo "window.sh: no colour $1 in $look" >&2; return 1; }
    echo "${rgb,,}"
}
Highlight=$(win_look_colour CurrentLineBackground) || exit 1
Written=$(win_look_colour CellWrittenBackground) || exit 1
Read=$(win_look_colour CellReadBackground) || exit 1
ScreenPaper=$(win_look_colour ScreenBackground) || exit 1
CodePaper=$(win_look_colour CodeBackground) || exit 1
LoopInk=$(win_look_colour LoopText) || exit 1
CodeInk=$(win_look_colour PlainText) || exit 1
CodeLeft=47
CodeTop=28
CodeWidth=386
CodeHeight=442
InputCaption='Ввод целого числа'
. "$(dirname "${BASH_SOURCE[0]}")/../window_facts.sh" || exit 1

# The first tab's corner inside the window depends on the style's tab bar,
# so it is found from the code columns' paper, which starts 1 px inside the
# code panel at 1, 28. Sets PAGE_X, PAGE_Y.
win_locate_page() {
    local row col
    xs_shot || return 1
    row=$(xs_run_start "$CodePaper" column 10 200)
    [ -n "$row" ] || { echo "no code column at x = 10" >&2; return 1; }
    PAGE_Y=$((row - CodeTop))
    col=$(xs_run_start "$CodePaper" row $((row + 2)) 10)
    [ -n "$col" ] || { echo "no white code column in row $((row + 2))" >&2; return 1; }
    PAGE_X=$((col - 1))
}

win_px() { xs_pixel $((PAGE_X + $1)) $((PAGE_Y + $2)); }

# A point in a memory cell's own colour, left of any caption it shows.
win_cell() {
    case $1 in
    n) win_px 449 138 ;;
    a) win_px 583 138 ;;
    n2) win_px 717 138 ;;
    esac
}

# The highlighted rows, seen in a column at the code panel's right edge,
# beyond any text: first and last y, or nothing.
win_highlight_extent() {
    xs_extent "$Highlight" $((PAGE_X + CodeLeft + CodeWidth - 2)) $((PAGE_Y + CodeTop)) \
        $((PAGE_Y + CodeTop + CodeHeight - 1))
}

# The highlighted line, 0 for none, or the span of the highlight when it is
# not one row of ROW_HEIGHT.
win_highlighted_line() {
    local extent top bottom
    extent=$(win_highlight_extent)
    [ -n "$extent" ] || { echo 0; return; }
    read -r top bottom <<<"$extent"
    if [ $((bottom - top + 1)) -ne "$ROW_HEIGHT" ]; then
        echo "rows $top..$bottom"
        return
    fi
    echo $(((top - PAGE_Y - CodeTop) / ROW_HEIGHT + 1))
}

# The lines whose text has pixels of the loop's own colour.
win_loop_rows() {
    local line lines=()
    for line in $(seq 1 15); do
        [ "$(xs_count "$LoopInk" $((PAGE_X + CodeLeft)) $((PAGE_Y + CodeTop + (line - 1) * ROW_HEIGHT)) \
            "$CodeWidth" "$ROW_HEIGHT")" -gt 0 ] && lines+=("$line")
    done
    echo "${lines[*]}"
}

win_press() {
    case $1 in
    start) xs_click $((PAGE_X + 40)) $((PAGE_Y + 492)) ;;
    next) xs_click $((PAGE_X + 118)) $((PAGE_Y + 492)) ;;
    esac
}

win_shows_line() { xs_shot && [ "$(win_highlighted_line)" = "$1" ]; }
win_shows_highlight() { xs_shot && [ -n "$(win_highlight_extent)" ]; }

# Presses Start and waits for the first highlight, which tells the height of
# a code row: sets ROW_HEIGHT.
win_start_run() {
    local top bottom
    win_press start
    xs_wait "a highlighted row after Start" win_shows_highlight || return 1
    read -r top bottom <<<"$(win_highlight_extent)"
    ROW_HEIGHT=$((bottom - top + 1))
}

# win_next LINE: presses Next and waits for LINE to be highlighted.
win_next() {
    win_press next
    xs_wait "line $1 highlighted" win_shows_line "$1"
}

# The dialog's own window. mutter 44 and later frame an X11 window in a window
# of a client of their own (mutter-x11-frames), which bears the same title and
# names the window it frames in _MUTTER_FRAME_FOR: that one is left out.
win_dialog_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$InputCaption\$" 2>/dev/null); do
        xprop -id "$id" _MUTTER_FRAME_FOR 2>/dev/null | grep -q 'window id' || echo "$id"
    done
}
win_dialog_shown() {
    XS_DIALOG=$(win_dialog_windows | awk 'NR == 1')
    [ -n "$XS_DIALOG" ]
}
win_dialog_gone() { [ -z "$(win_dialog_windows)" ]; }
win_cell_shows() { xs_shot && [ "$(win_cell "$1")" = "$2" ]; }

# win_answer TEXT: types TEXT into the open input dialog and presses Enter;
# waits until cell n shows the written colour.
win_answer() {
    xs_wait "the input dialog" win_dialog_shown || return 1
    xdotool windowactivate --sync "$XS_DIALOG" 2>/dev/null || true
    xdotool type --delay 30 "$1"
    xdotool key Return
    xs_wait "the dialog to close" win_dialog_gone || return 1
    xs_wait "cell n written" win_cell_shows n "$Written"
}

# Verdicts on the cells and the highlighted row, through fail and expect_eq
# of xsession.sh.
expect_cells() { # when, n, a, n2 colours
    expect_eq "cell n $1" "$(win_cell n)" "$2"
    expect_eq "cell a $1" "$(win_cell a)" "$3"
    expect_eq "cell n2 $1" "$(win_cell n2)" "$4"
}
step() { # LINE: Next, and LINE is the one highlighted row
    win_next "$1" || { fail "after Next: highlighted '$(win_highlighted_line)', want line $1"; return 1; }
}

# win_run_120 [HOOK]: once the dialog asking for n is open, answers 120 and
# steps with Next to the end of the run, checking the highlighted line and
# the cells' colours at every step; runs HOOK after a := n mod 10.
win_run_120() {
    win_answer 120 || fail "cell n after reading 120: $(win_cell n)"
    xs_wait "line 6 highlighted" win_shows_line 6 || fail "after reading n: highlighted '$(win_highlighted_line)', want 6"
    expect_cells "after readln(n)" "$Written" "$Idle" "$Idle"
    step 7
    expect_cells "after n2 := 0" "$Idle" "$Idle" "$Written"
    step 8
    expect_cells "at the loop test" "$Read" "$Idle" "$Idle"
    expect_eq "loop rows at the loop test" "$(win_loop_rows)" "8 9 10 11 12 13"
    step 10
    expect_cells "after a := n mod 10" "$Read" "$Written" "$Idle"
    if [ -n "${1:-}" ]; then "$1"; fi
    step 11
    expect_cells "after n2 := n2 * 10 + a" "$Idle" "$Read" "$Written"
    step 12
    expect_cells "after n := n div 10" "$Written" "$Idle" "$Idle"
    for line in 8 10 11 12 8 10 11 12 8; do
        step "$line" || break
    done
    step 14
    expect_cells "at writeln" "$Idle" "$Idle" "$Read"
    expect_eq "loop rows after the loop" "$(win_loop_rows)" ""
    step 0
    expect_cells "after the run" "$Idle" "$Idle" "$Idle"
}
