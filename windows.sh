#!/usr/bin/env bash
# The Windows program: installs what is missing, builds a static Qt for
# Windows from Debian's source (once; it is cached), cross-builds
# Project1.exe and the tests with MinGW-w64 into build-windows, and runs the
# tests under Wine.
#   ./windows.sh            everything
#   ./windows.sh --no-test  stop after the build
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
. scripts/windows/setup.sh

run_tests=1
[ "${1:-}" = --no-test ] && run_tests=0

ensure_packages "${WINDOWS_PACKAGES[@]}"
ensure_deb_src

# The windows preset takes the static Qt's prefix from WINDOWS_QT.
WINDOWS_QT=$(scripts/windows/build-qt.sh | tail -n 1)
export WINDOWS_QT
echo "Static Qt for Windows: $WINDOWS_QT"
# A static Qt of other options is another prefix: a build-windows made
# against the old one starts afresh.
forget_configuration build-windows "CMAKE_TOOLCHAIN_FILE:FILEPATH=$WINDOWS_QT/lib/cmake/Qt6/qt.toolchain.cmake"
build_project windows

exe=build-windows/Project1.exe
echo "$exe: $(stat -c %s "$exe") bytes"
[ "$run_tests" -eq 1 ] || exit 0

# One Wine prefix for the whole run, made before the tests share it, with
# the virtual desktop that scripts/windows/wine-display.sh gives it: where
# Wine places and maximises windows itself, as Windows does.
. scripts/windows/wineprefix.sh
wine_prefix_ensure "$PWD/build-windows/wineprefix" 1280x800
status=0
# The windows test preset leaves out the tests labelled wine-open: those
# known to fail under Wine for a reason that only real Windows can settle.
# None is labelled so at present.
ctest --preset windows || status=$?
WINEPREFIX=$PWD/build-windows/wineprefix wineserver -k 2>/dev/null || true
exit "$status"
