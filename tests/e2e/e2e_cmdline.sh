#!/usr/bin/env bash
# Nothing from the command line changes the window: the real program started
# with Qt's own options keeps its caption, place, size, class, look and
# direction, while the scaling that a user or a desktop sets on purpose
# (QT_SCALE_FACTOR, the X resource Xft.dpi) still enlarges it.
#   e2e_cmdline.sh <Project1 binary>
set -uo pipefail
binary=$1
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../common/x11/xsession.sh"
. "$here/../common/x11/window.sh"

xs_require_tools

# Room for the window at twice its size.
xs_start_x 1920 1200 || exit 1
# The pointer off the window: nothing is hovered, no tooltip comes.
xdotool mousemove 0 0

# What a user sees of the window: caption, class, icon, place and size.
describe() {
    local props
    props=$(xprop -id "$XS_WIN")
    printf 'title: %s\n' "$(sed -n 's/^_NET_WM_NAME(UTF8_STRING) = //p' <<<"$props")"
    printf 'class: %s\n' "$(sed -n 's/^WM_CLASS(STRING) = //p' <<<"$props")"
    printf 'icon: %s\n' "$(xprop -id "$XS_WIN" _NET_WM_ICON | md5sum | cut -c1-32)"
    printf 'client: %sx%s+%s+%s\n' "$XS_W" "$XS_H" "$XS_X" "$XS_Y"
}

# How many pixels of the client area differ from the window started without
# arguments by more than 2 % of the range in some channel. Both are drawn by
# the same binary on the same server, so only something the options changed
# tells them apart: mirrored, the listing and the cells swap sides; another
# style or a style sheet redraws the tabs, bevels and buttons.
differing_pixels() {
    compare -metric AE -fuzz 2% -size "$plain_size" -depth 8 \
        "rgb:$XS_DIR/plain.rgb" "rgb:$XS_DIR/client.rgb" null: 2>&1 | awk '{ printf "%d", $1 }'
}
same_picture() {
    xs_shot && CHANGED=$(differing_pixels) && [ "${CHANGED:-1}" -eq 0 ]
}
# The window is re-centred once the window manager has framed it, and drawn
# some time after it is mapped: both are waited for before it is described.
painted() { win_locate_page 2>/dev/null && [ "$(win_px 634 449)" = "$ScreenPaper" ]; }

xs_start_app "$binary" || { cat "$XS_DIR/app.log"; exit 1; }
xs_wait "the frame centred" xs_frame_centred || fail "the frame is not centred"
xs_wait "the window drawn" painted || fail "the window was not drawn"
expected=$(describe)
grep -qxF "title: \"$Caption\"" <<<"$expected" || fail "the window's own caption: $expected"
xs_shot
mv "$XS_DIR/client.rgb" "$XS_DIR/plain.rgb"
plain_size="${XS_W}x${XS_H}"
xs_stop_app

printf '* { background: red; }\n' >"$XS_DIR/red.qss"
convert -size 16x16 xc:red "$XS_DIR/red.png"
variants=(
    "-reverse"
    "--reverse"
    "-qwindowtitle Foo"
    "-title Foo"
    "-style windows"
    "-stylesheet $XS_DIR/red.qss"
    "-qwindowgeometry 300x200+0+0"
    "-geometry 300x200+0+0"
    "-qwindowicon $XS_DIR/red.png"
    "-name Foo"
    "-platform offscreen"
)
for variant in "${variants[@]}"; do
    read -r -a args <<<"$variant"
    if ! xs_start_app "$binary" "${args[@]}"; then
        fail "no window with $variant:" "$(cat "$XS_DIR/app.log")"
        xs_stop_app
        continue
    fi
    xs_wait "the frame centred with $variant" xs_frame_centred || fail "the frame is not centred with $variant"
    expect_eq "the window with $variant" "$(describe)" "$expected"
    if [ "${XS_W}x${XS_H}" = "$plain_size" ]; then
        # Drawn late on a slow machine: it has 10 s to look as without arguments.
        XS_TIMEOUT=10 xs_wait "the picture without arguments" same_picture ||
            fail "$variant changed $CHANGED pixels of the window"
    fi
    xs_stop_app
done

# ---- What still acts: the scale a user or a desktop sets -------------------

check_scaled() { # description, expected client size, tolerance of XS_OFF
    # Scaled, the program places its window in its own larger pixels, and
    # the frame the window manager tells is rounded to them: each of top and
    # bottom by half of one, the place by half of one. The centre may be off
    # by a whole scaled pixel, XS_OFF (twice the offset) by twice the scale.
    XS_CENTRE_TOLERANCE=$3 xs_wait "the frame centred $1" xs_frame_centred ||
        fail "frame not centred $1: client ${XS_W}x${XS_H} at $XS_X,$XS_Y, frame $XS_FRAME_L/$XS_FRAME_T/$XS_FRAME_R/$XS_FRAME_B, centre off by $XS_OFF_X/2, $XS_OFF_Y/2 px"
    expect_eq "client size $1" "${XS_W}x${XS_H}" "$2"
    xs_stop_app
}
xs_start_app env QT_SCALE_FACTOR=2 "$binary" -reverse && check_scaled "with QT_SCALE_FACTOR=2" 1708x1082 4
# A desktop's font DPI of 144 (its 150 %), as xrdb would set it.
xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
xs_start_app "$binary" && check_scaled "at Xft.dpi 144" 1281x812 3
xprop -root -remove RESOURCE_MANAGER

xs_verdict "e2e command line: Qt's options leave the window as it is; the scale still acts"
