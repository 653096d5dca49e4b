#!/usr/bin/env bash
# The standard error box under Wine, asked through the Windows API: titled
# with the program's name, an error icon, one OK button; closing it goes on
# (here: ends the helper, whose only window it is, with exit code 0).
#   errorbox_facts.sh <a Project1.exe that raises an error in a handler>
# tests/windows/errorbox.cpp is such a program (it meets a timer that Windows
# refuses); the real one cannot be brought to its error from outside.
set -uo pipefail
. "$(dirname "$0")/winesession.sh"
ws_begin "$1"
exe=$WS_FILE
name=$(basename "$exe")

wine "$exe" >"$WS_TMP/app.log" 2>&1 &
app=$!
# UI Automation only when asked (WINDOWS_TEST_UIA=1, on Windows): under
# Wine 8 a walk of a Qt window's tree never returns and leaves the program
# stuck, so it could not be closed afterwards.
uia=""
[ -n "${WINDOWS_TEST_UIA:-}" ] && uia=uia
if ws_probe errorbox "$name" 60000 $uia; then
    expect_fact box_title "${name%.exe}"
    expect_fact box_painted 1
    # The error icon: a red disc, whoever draws it. Under Wine the toolkit
    # draws its own (Wine hands out no stock icons); on Windows the system's.
    red=$(ws_fact box_red_pixels)
    others=$(($(ws_fact box_yellow_pixels) + $(ws_fact box_blue_pixels)))
    [ "${red:-0}" -ge 150 ] && [ "$red" -gt "$others" ] ||
        fail "no error icon: $red red pixels against $others yellow and blue"
    # One button, OK: as native controls (a system message box) or, where
    # the box draws its own, as UI Automation reports them.
    buttons=$(ws_facts_all box_child | grep -c '^Button|' || true)
    if [ "$(ws_fact box_class)" = "#32770" ]; then
        expect_fact box_child "Static|"
        [ "$buttons" -eq 1 ] && ws_facts_all box_child | grep -qx 'Button|OK' ||
            fail "the box's buttons: $(ws_facts_all box_child | grep '^Button' | tr '\n' ';')"
    elif [ "$(ws_fact uia)" = ok ] && [ -z "$(ws_fact uia_walk)" ]; then
        # Control type 50000 is a button.
        uia_buttons=$(ws_facts_all uia_element | awk -F'|' '$2 == 50000 { print $3 }')
        [ "$uia_buttons" = OK ] || fail "the box's buttons: '$(tr '\n' ';' <<<"$uia_buttons")'"
    else
        echo "note: no UI Automation tree ($(ws_fact uia) $(ws_fact uia_walk)); the toolkit's buttons are not checked"
    fi
    ws_probe close "$name" 10000 box || fail "could not close the box"
    wait_exit "$app" "after the box was closed"
else
    fail "no box titled ${name%.exe} within 60 s"
fi

summary "error box of $name"
