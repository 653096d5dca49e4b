#!/usr/bin/env bash
# Remakes docs/screenshot.png: the window, frame included, in the middle of
# a run for n = 120 (first pass of the loop, a := n mod 10 just done), on a
# private X server with openbox, driven like a user with mouse and keyboard.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/setup.sh

ensure_packages "${PACKAGES[@]}"
build_project default program
. tests/common/x11/xsession.sh
. tests/common/x11/window.sh

xs_start_x 1280 800
xs_start_app build/app/Project1
win_locate_page
win_start_run
win_press next
win_answer 120
xs_wait "line 6 highlighted" win_shows_line 6
for line in 7 8 10; do
    win_next "$line"
done

# Away from the buttons, so that none shows the hover look.
xdotool mousemove 0 0
xs_wait "the pointer to leave" xs_shot
xs_window_shot docs/screenshot.png
echo "docs/screenshot.png: $((XS_W + XS_FRAME_L + XS_FRAME_R))x$((XS_H + XS_FRAME_T + XS_FRAME_B))"
