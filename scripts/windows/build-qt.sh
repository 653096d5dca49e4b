#!/usr/bin/env bash
# Builds the static Qt for Windows that the Windows program links against,
# from Debian's own source package of the Qt we use on Linux, with Debian's
# MinGW-w64. The result is cached outside the tree and reused:
#
#   scripts/windows/build-qt.sh          # prints the prefix (builds it first if needed)
#
# The cache folder is ${REVERSEDIGITS_CACHE:-~/.cache/reversedigits}
# (scripts/cache.sh); the prefix's name carries the Qt version and a key
# over the whole of this script, the toolchain file and the version of the
# source package as apt reports it, so that any change to how Qt is built
# builds a new Qt next to the old one. A run that was stopped resumes from its
# work folder; two runs at once take turns.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../cache.sh"

QT_VERSION=6.4.2
# Release, static, and only what the program and its tests use: Core, Gui,
# Widgets and Test, the windows platform plugin, the windowsvista style and
# the offscreen plugin for headless tests. Each option removes a module or
# plugin the program does not use, or is needed to build at all:
# - INPUT_opengl=no: FEATURE_opengl=OFF alone leaves dynamic OpenGL on, and
#   the windows plugin then fails to compile;
# - directwrite3 off with Direct2D off: otherwise the link misses
#   QWindowsDirectWriteFontDatabase (the GDI font database stays, 6.4's
#   default on Windows);
# - tabletevent off: Debian's tarball leaves out the wintab headers.
# Sections of their own let a link drop whatever it never calls, but MinGW's
# linker keeps every function that has unwind data unless the link goes
# through gc-link.sh (Project1.exe's does): elsewhere a class that is linked
# in at all comes whole. Leaving parts out of Qt makes every executable
# smaller; each of these is code that the program and its tests never use,
# but that Qt itself links in (the dialogs through QDialog, the dock widget
# through the windowsvista style, the calendar through accessibility, style
# sheets through QApplication, QMimeDatabase through QIcon):
# - the widgets no window of ours has: graphics view (with the graphics
#   effects), dock widgets, MDI areas, the calendar and date edits, and the
#   file, font and colour dialogs, the error message box and wizards (the
#   item views, the input dialog and the tool bar stay: the windowsvista
#   style does not build without them);
# - style sheets: the program paints its looks itself and sets none;
# - the MIME database (340 kB of data): only the file dialog and icon
#   loading by content ask it;
# - the Jalali and Islamic calendars and time zones other than the local one:
#   the program shows no dates;
# - SHA-3 in its unrolled form (the compact one gives the same hashes), and
#   the regular expression JIT (pcre2 then interprets; the program has no
#   regular expression, the tests have one, small).
QT_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    "-DCMAKE_C_FLAGS=-ffunction-sections -fdata-sections -DPCRE2_DISABLE_JIT"
    "-DCMAKE_CXX_FLAGS=-ffunction-sections -fdata-sections"
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_dockwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_mimetype=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_timezone=OFF -DFEATURE_sha3_fast=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_freetype=OFF
)

source_version=$(apt_source_version qt6-base)
case $source_version in
"$QT_VERSION"+*) ;;
*) echo "apt offers qt6-base $source_version, not $QT_VERSION" >&2; exit 1 ;;
esac
cache=$(cache_root)
key=$(cache_key "$source_version" "$0" "$here/mingw-toolchain.cmake")
prefix="$cache/qt-$QT_VERSION-mingw-static-$key"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

cache_lock "qt-$QT_VERSION-mingw-static-$key"
# Built by the run we waited for.
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

work="$cache/work-$key"
mkdir -p "$work"
cd "$work"
src="$work/qtbase-everywhere-src-$QT_VERSION"

# Debian's source package of the same Qt (needs a deb-src entry in apt's
# sources; scripts/windows/setup.sh adds one).
fetch() {
    echo "Fetching Debian's source of qt6-base $source_version..." >&2
    apt-get source --download-only "qt6-base=$source_version" >&2
}
unpack() {
    rm -rf "$src"
    tar xf qt6-base_"$QT_VERSION"+dfsg.orig.tar.xz
}
configure() {
    rm -rf "$work/build"
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        "${QT_OPTIONS[@]}" >&2
}
[ -f "$work/.done-configure" ] && echo "Resuming the build of Qt in $work" >&2
cache_step "$work" fetch fetch
cache_step "$work" unpack unpack
cache_step "$work" configure configure
echo "Building the static Qt $QT_VERSION for Windows into $prefix (about half an hour on 2 cores)..." >&2
cmake --build "$work/build" >&2
cmake --install "$work/build" >&2

touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
