#!/usr/bin/env bash
# The Windows program's UI Automation notifications under Wine 10, which this
# machine's Debian 12 (Wine 8) does not have: uia_notifications.sh run in a
# Debian 13 root of the test's own.
#   wine_root.sh PROJECT1.EXE WINPROBE.EXE DESKTOP_RUN
# DESKTOP_RUN is the Linux build's tests/desktop_run: the sentences of a whole
# run for n = 120 by hand (Start, then Next to the end) are taken from the
# desktop program, run headless, and must be what the Windows one raises.
#
# The root (Wine, Xvfb, openbox, xdotool) is made once with debootstrap from
# Debian's archive and kept until its recipe changes
# (scripts/debian-root.sh); each run works on an overlay
# of it. Needs root.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: wine_root.sh PROJECT1.EXE WINPROBE.EXE DESKTOP_RUN" >&2; exit 2; }
. "$here/../../scripts/debian-root.sh"
root_require
root_enter_namespace "$0" "$@"
exe=$(realpath "$1")
winprobe=$(realpath "$2")
desktop_run=$(realpath "$3")
for file in "$exe" "$winprobe" "$desktop_run"; do
    [ -f "$file" ] || root_die "no $file"
done

ROOT_NAME=wine-trixie
ROOT_SUITE=trixie
ROOT_SOURCES=$(root_sources trixie updates)
ROOT_PACKAGES=(wine wine64 fonts-wine fonts-liberation xvfb xauth openbox x11-utils xdotool procps locales)
ROOT_BACKPORTS=()
ROOT_LOCALE=ru_RU.UTF-8
root_begin

# The sentences, from the desktop program.
next=()
for _ in $(seq 17); do next+=(Next); done
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$desktop_run" 120 Start "${next[@]}" >"$ROOT_SCRATCH/desktop.json" ||
    root_die "desktop_run failed"
/usr/bin/python3 -c '
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    print(json.loads(line)["sentence"])
' "$ROOT_SCRATCH/desktop.json" >"$ROOT_SCRATCH/sentences" || root_die "cannot read desktop_run's answers"

root_make
root_overlay
root=$ROOT_DIR
# The test with what it reads of the tree: the window's places and colours
# (tests/common/x11/window.sh with ui/Look.h, tests/common/window_facts.sh
# with ui/Window.h), the Wine prefix's making.
mkdir -p "$root/opt/t/tests/windows" "$root/opt/t/tests/common" "$root/opt/t/scripts/windows" "$root/opt/t/ui"
cp "$here/uia_notifications.sh" "$root/opt/t/tests/windows/" &&
    cp "$here/../../ui/Look.h" "$here/../../ui/Window.h" "$root/opt/t/ui/" &&
    cp -r "$here/../common/x11" "$here/../common/window_facts.sh" "$root/opt/t/tests/common/" &&
    cp "$here/../../scripts/require.sh" "$root/opt/t/scripts/" &&
    cp "$here/../../scripts/windows/wineprefix.sh" "$root/opt/t/scripts/windows/" &&
    cp "$exe" "$root/opt/t/Project1.exe" && cp "$winprobe" "$root/opt/t/winprobe.exe" &&
    cp "$ROOT_SCRATCH/sentences" "$root/opt/t/sentences" || root_die "cannot copy the test into the root"
# shellcheck disable=SC2016 # dpkg-query's own fields
versions=$(in_root "$root" -- dpkg-query -W -f '${Package} ${Version}\n' wine64 | paste -sd, -)
root_phase "uia_notifications.sh in the Debian 13 root ($versions)"
in_root "$root" -- env CI="${CI:-}" \
    bash /opt/t/tests/windows/uia_notifications.sh /opt/t/Project1.exe /opt/t/winprobe.exe /opt/t/sentences
status=$?
root_phase "done (status $status)"
exit "$status"
