#!/usr/bin/env bash
# The Windows program under Wine, asked through the Windows API (winprobe)
# rather than through the hints it requests: the file's version record,
# manifest and icons; the running window's frame, icons, owner, size, place
# and caption; a clean exit when it is closed; and, started with
# "start /max", a maximised window.
#   window_facts.sh <Project1.exe> [all|facts|centring]
# "facts" leaves out whether the window is centred, "centring" checks that
# alone (see tests/windows/CMakeLists.txt for why they are apart).
# Uses DISPLAY and WINEPREFIX when given; otherwise starts its own Xvfb with
# openbox and makes a fresh Wine prefix, both removed at the end.
set -uo pipefail
. "$(dirname "$0")/winesession.sh"
ws_begin "$1"
exe=$WS_FILE
name=$(basename "$exe")
part=${2:-all}

. "$(dirname "$0")/../common/window_facts.sh"

if [ "$part" != centring ]; then
# ---- What the file carries --------------------------------------------------

ws_probe file "$(ws_winpath "$exe")" || fail "winprobe could not read $exe"
check_file_facts

# ---- The running window -----------------------------------------------------

wine "$exe" >"$WS_TMP/app.log" 2>&1 &
app=$!
ws_probe window "$name" 60000 || fail "no window of $name within 60 s"
expect_fact caption "$Caption"
expect_fact visible_top_level_windows 1
check_dialog_frame
# The window owns its taskbar button: no owner, not a tool window.
expect_fact owner 0
expect_fact ws_ex_toolwindow 0
expect_fact dpi 96
expect_fact client_size "$WindowWidth $WindowHeight"
expect_fact zoomed 0
check_taskbar_entry "$Caption"

ws_probe close "$name" || fail "could not close the window"
wait_exit "$app" "after the window was closed"
fi

# ---- Placed and maximised as Windows does it --------------------------------

# Under an X window manager Wine leaves placing and maximising to it: openbox
# puts its own frame, of another height than the one Wine reckons with,
# around the window, and refuses to maximise a window that offers no
# maximise button. In a Wine virtual desktop Wine places, frames and
# maximises windows itself, as Windows does: the place and the start-up
# request are checked there.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${WS_SCREEN_W:-1280}x${WS_SCREEN_H:-800}" /f >/dev/null 2>&1
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null

wine "$exe" >"$WS_TMP/app-desktop.log" 2>&1 &
app=$!
ws_probe window "$name" 60000 || fail "no window of $name in the virtual desktop within 60 s"
expect_fact client_size "$WindowWidth $WindowHeight"
[ "$part" = facts ] || check_centred
expect_fact zoomed 0
ws_probe close "$name" || fail "could not close the window"
wait_exit "$app" "after the window was closed"

[ "$part" = centring ] && { summary "place of $name"; exit; }

# "start /max" puts SW_SHOWMAXIMIZED into the start-up information, as a
# shortcut set to "Maximized" does.
wine start /max "$(ws_winpath "$exe")" >"$WS_TMP/app-max.log" 2>&1
ws_probe window "$name" 60000 zoomed || fail "no window of $name started with start /max"
expect_fact zoomed 1
ws_probe close "$name"

summary "window facts of $name"
