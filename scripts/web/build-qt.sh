#!/usr/bin/env bash
# Builds the static Qt for WebAssembly that the web program links against,
# from Debian 13's source package of qt6-base, with Debian 13's emscripten and
# the host tools of the same Qt, inside the root that scripts/web/root.sh
# makes. The result is cached outside the tree and reused:
#
#   scripts/web/build-qt.sh          # prints the prefix (builds it first if needed)
#
# The cache folder is ${REVERSEDIGITS_CACHE:-~/.cache/reversedigits}
# (scripts/cache.sh); the prefix's name carries the Qt version and a key
# over the whole of this script, the root's name (which carries the key of
# its recipe: its compilers and host tools) and the version of the source package as the
# root's apt reports it, so that any change to how Qt is built builds a new Qt
# next to the old one. A run that was stopped resumes from its work folder;
# two runs at once take turns. The prefix is seen at the same path inside the
# root and out.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../debian-root.sh"

QT_VERSION=6.8.2
# Release, static, sized for a page that is downloaded at every visit
# (-optimize-size), with asyncify so that a modal dialog's exec() returns in
# the browser. Only what the program and its tests use: Core, Gui, Widgets,
# OpenGL (the wasm backing store draws through WebGL) and Test, with the
# wasm platform plugin. As for the Windows Qt, each option removes a module
# or part the program never uses: the network, SQL, XML, printing and
# concurrency modules; Vulkan, ICU and the JPEG, GIF and ICO readers; the ODF
# and Markdown text formats; the widgets no window of ours has (graphics view,
# dock widgets, MDI areas, the calendar, the file, font and colour dialogs,
# the error message box and wizards); style sheets; the Jalali and Islamic
# calendars; unrolled SHA-3. Threads are off (Qt's default for the web).
# Since the page is downloaded at every visit, more goes than for Windows: the
# item views and models (the program shows no list, table or tree), combo and
# spin boxes, the main window with its menu, tool and status bars, the other
# widgets no window of ours has (tool box, splitter, LCD number, dial, command
# link button, text browser, splash screen, key sequence edit, syntax
# highlighter, the input and progress dialogs), the undo framework, the
# widget effects and kinetic scrolling, the rich-text HTML and CSS import (the
# program's texts are plain), PDF, movies, the MIME database, pictures in
# BMP, PPM and XBM, session management, the tray icon and QSettings (with
# which Qt looks for a qt.conf at start-up; the page has none). Regular
# expressions stay: Qt 6.8's configure requires PCRE2 even without them.
# Accessibility stays: the page's screen-reader support is Qt's
# accessibility tree.
QT_CONFIGURE=(
    -platform wasm-emscripten -static -release -optimize-size
    -qt-host-path /usr -device-option QT_EMSCRIPTEN_ASYNCIFY=1
    -nomake examples -nomake tests
)
QT_OPTIONS=(
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_dockwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_colordialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_calendarwidget=OFF
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_sha3_fast=OFF
    -DFEATURE_itemviews=OFF -DFEATURE_itemmodeltester=OFF -DFEATURE_proxymodel=OFF
    -DFEATURE_stringlistmodel=OFF -DFEATURE_standarditemmodel=OFF -DFEATURE_filesystemmodel=OFF
    -DFEATURE_combobox=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_spinbox=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_mainwindow=OFF -DFEATURE_menubar=OFF -DFEATURE_toolbar=OFF -DFEATURE_statusbar=OFF
    -DFEATURE_toolbox=OFF -DFEATURE_splitter=OFF -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_textbrowser=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_inputdialog=OFF -DFEATURE_progressdialog=OFF -DFEATURE_progressbar=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_effects=OFF -DFEATURE_scroller=OFF
    -DFEATURE_rubberband=OFF -DFEATURE_sizegrip=OFF -DFEATURE_whatsthis=OFF
    -DFEATURE_texthtmlparser=OFF -DFEATURE_cssparser=OFF -DFEATURE_pdf=OFF -DFEATURE_movie=OFF
    -DFEATURE_mimetype=OFF -DFEATURE_imageformat_bmp=OFF -DFEATURE_imageformat_ppm=OFF
    -DFEATURE_imageformat_xbm=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_systemtrayicon=OFF
    -DFEATURE_settings=OFF
)

root=$("$here/root.sh")
source_version=$(apt_source_version qt6-base -o Dir="$root/")
case $source_version in
"$QT_VERSION"+*) ;;
*) echo "Debian 13 offers qt6-base $source_version, not $QT_VERSION" >&2; exit 1 ;;
esac
cache=$(cache_root)
key=$(cache_key "$source_version ${root##*/}" "$0")
prefix="$cache/qt-$QT_VERSION-wasm-static-$key"
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

cache_lock "qt-$QT_VERSION-wasm-static-$key"
# Built by the run we waited for.
[ -f "$prefix/.complete" ] && { echo "$prefix"; exit 0; }

work="$cache/work-$key"
mkdir -p "$work"
src="$work/qtbase-everywhere-src-$QT_VERSION"
# Qt's configure finds emscripten through an emsdk folder: Debian's
# emscripten, its clang and binaryen, named the way emsdk would.
emsdk="$work/emsdk"

fetch() {
    echo "Fetching Debian's source of qt6-base $source_version..." >&2
    in_root "$root" -- sh -c "cd '$work' && apt-get source --download-only 'qt6-base=$source_version'" >&2
}
unpack() {
    rm -rf "$src"
    tar -C "$work" -xf "$work"/qt6-base_"$QT_VERSION"+dfsg.orig.tar.xz
}
make_emsdk() {
    rm -rf "$emsdk"
    mkdir -p "$emsdk/upstream"
    ln -s /usr/share/emscripten "$emsdk/upstream/emscripten"
    # Qt reads EMSCRIPTEN_ROOT as a path below $EMSDK, as emsdk writes it.
    cat >"$emsdk/.emscripten" <<'CONFIG'
EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'
LLVM_ROOT = '/usr/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '/usr/bin/node'
CONFIG
}
configure() {
    rm -rf "$work/build"
    mkdir -p "$work/build"
    in_root "$root" -- env EMSDK="$emsdk" sh -c 'cd "$1" && shift && "$@"' sh "$work/build" \
        "$src/configure" -prefix "$prefix" "${QT_CONFIGURE[@]}" -- "${QT_OPTIONS[@]}" >&2
}
[ -f "$work/.done-configure" ] && echo "Resuming the build of Qt in $work" >&2
cache_step "$work" fetch fetch
cache_step "$work" unpack unpack
cache_step "$work" emsdk make_emsdk
cache_step "$work" configure configure
echo "Building the static Qt $QT_VERSION for WebAssembly into $prefix (about an hour on 2 busy cores)..." >&2
in_root "$root" -- env EMSDK="$emsdk" nice -n 10 cmake --build "$work/build" --parallel "$(nproc)" >&2
in_root "$root" -- cmake --install "$work/build" >&2
# The error box's icon, the one picture of Qt's styles that the page shows
# and carries as a resource of its own (platform/environment/web/WebPage.cmake).
mkdir -p "$prefix/share/reversedigits"
cp "$src"/src/widgets/styles/images/critical-{16,32,128}.png "$prefix/share/reversedigits/"

touch "$prefix/.complete"
cd "$cache"
rm -rf "$work"
echo "$prefix"
