#!/usr/bin/env bash
# Runs a Windows program of this build under Wine, in the given prefix
# (created on first use). CTest calls it for every test of the Windows build.
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wineprefix.sh"
prefix=$(realpath -m "$1")
shift
wine_prefix_ensure "$prefix"

# Wine keeps the host's QT_* variables away from Windows programs (they
# would be meant for the host's Qt) and hands WINEQT_X on as QT_X instead.
for name in $(compgen -e); do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done

# The prefix's X server, if the tests started one (wine-display.sh).
if [ -f "$prefix.display" ]; then
    read -r DISPLAY _ <"$prefix.display"
    export DISPLAY
fi

exec wine "$@"
