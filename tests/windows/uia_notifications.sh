#!/usr/bin/env bash
# What the Windows program raises as UI Automation notifications through a
# whole run for n = 120 by hand: exactly the step's sentence once per step, in
# order, and nothing else. A screen reader speaks each notification; NVDA
# cuts off what it is saying for one raised "most recent", so a cell's value
# raised beside the sentence would be heard instead of it.
#   uia_notifications.sh PROJECT1.EXE WINPROBE.EXE SENTENCES
# SENTENCES holds the run's sentences, one a line, as the desktop program
# says them (tests/windows/wine_root.sh writes it).
#
# It reads what Wine 10 logs: no client under Wine can receive notifications,
# but Wine 10's UiaRaiseNotificationEvent is a stub that logs each call's
# kind, processing and text on the uiautomation channel. Wine before 10 has
# no such function, and Qt then raises nothing: that is a failure here, not
# a pass. The program is driven by real X key events on Xvfb with openbox.
set -uo pipefail
exe=$(realpath "$1")
winprobe=$(realpath "$2")
sentences=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../common/x11/xsession.sh"
. "$here/../common/x11/window.sh"
. "$here/../../scripts/require.sh"
require_tools wine:wine wineserver:wine Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils perl:perl-base
mapfile -t want <"$sentences"
[ ${#want[@]} -gt 2 ] || { echo "FAIL: no sentences in $sentences"; exit 1; }

. "$here/../../scripts/windows/wineprefix.sh"
work=$(mktemp -d)
wine_prefix_ensure "$work/prefix" || exit 1
wineserver -w
xs_start_x 1280 800 || exit 1
trap 'wineserver -k 2>/dev/null; xs_cleanup; rm -rf "$work"' EXIT
echo "$(wine --version)"

# The notifications raised so far, one a line: "KIND PROCESSING TEXT", the
# text decoded from Wine's escapes (\XXXX for a UTF-16 unit, \" and \\), and
# "[cut]" after a text Wine shortened.
raised() {
    perl -CS -ne '
        next unless /fixme:uiautomation:UiaRaiseNotificationEvent \([^,]*, (\d+), (\d+), L"((?:[^"\\]|\\.)*)"(\.\.\.)?/;
        my ($kind, $processing, $text, $cut) = ($1, $2, $3, $4);
        $text =~ s/\\([0-9a-f]{4})|\\(.)/defined $1 ? chr(hex $1) : $2 eq "n" ? "\n" : $2/ge;
        print "$kind $processing $text", ($cut ? "[cut]" : ""), "\n";
    ' "$XS_DIR/app.log"
}
raised_count() { [ "$(raised | wc -l)" -ge "$1" ]; }

WINEDEBUG=-all,fixme+uiautomation wine "$exe" >"$XS_DIR/app.log" 2>&1 &
XS_APP=$!
wine_window() {
    XS_WIN=$(xdotool search --onlyvisible --name "^$Caption\$" 2>/dev/null | awk 'NR == 1')
    [ -n "$XS_WIN" ]
}
XS_TIMEOUT=60 xs_wait "the program's window" wine_window || { cat "$XS_DIR/app.log"; exit 1; }
# A screen reader's first question, UI Automation's root of the window,
# switches Qt's accessibility on; until then nothing is raised.
probe=$(WINEDEBUG=-all wine "$winprobe" uia Project1.exe 30000 | tr -d '\r')
grep -qx 'uia=ok' <<<"$probe" || { echo "FAIL: no UI Automation tree: $probe"; exit 1; }
xdotool windowactivate --sync "$XS_WIN" 2>/dev/null || true

# step KEY: presses KEY and waits until one more notification has been
# raised. The sentences are paced (one is held while the one before is
# said), so each step waits for its own before the next key.
got=0
step() {
    xdotool key --window "$XS_WIN" "$1" 2>/dev/null || xdotool key "$1"
    if [ "$1" = F8 ] && [ "$got" -eq 1 ]; then
        # Next at the prompt opens the dialog asking for n.
        xs_wait "the input dialog" win_dialog_shown || return 1
        xdotool windowactivate --sync "$XS_DIALOG" 2>/dev/null || true
        xdotool type --delay 30 120
        xdotool key Return
    fi
    got=$((got + 1))
    XS_TIMEOUT=60 xs_wait "notification $got" raised_count "$got"
}
step F9 || fail "Start raised nothing"
while [ "$got" -lt ${#want[@]} ] && [ "$XS_FAILURES" -eq 0 ]; do
    step F8 || fail "step $got raised nothing"
done
# Whatever the last step raised beside its sentence is in the log once the
# program has ended.
WINEDEBUG=-all wine "$winprobe" close Project1.exe 10000 >/dev/null
xs_wait "the program to end" xs_app_gone || fail "the program did not end when closed"
wineserver -w

raised >"$work/raised"
i=0
while IFS= read -r line; do
    kind=${line%% *}
    rest=${line#* }
    processing=${rest%% *}
    text=${rest#* }
    echo "raised ($kind, $processing): $text"
    if [ "$i" -ge ${#want[@]} ]; then
        fail "notification $((i + 1)) beyond the run's ${#want[@]} sentences: '$text'"
    elif [ "$text" != "${want[$i]}" ]; then
        # A text Wine cut short must begin the sentence.
        if [ "${text%\[cut\]}" = "$text" ] || [ "${want[$i]#"${text%\[cut\]}"}" = "${want[$i]}" ]; then
            fail "notification $((i + 1)): got '$text', want '${want[$i]}'"
        fi
    fi
    # Other (4), ImportantMostRecent (1): a newer sentence replaces one
    # not yet spoken.
    [ "$kind $processing" = "4 1" ] || fail "notification $((i + 1)) raised as ($kind, $processing), want (4, 1)"
    i=$((i + 1))
done <"$work/raised"
[ "$i" -ge ${#want[@]} ] || fail "${#want[@]} sentences in the run, $i notifications raised"
xs_verdict "the run's ${#want[@]} sentences raised, one notification each and nothing else"
