# The Wine prefix the Windows build is tested in: a fresh 64-bit prefix of
# its own, with what a test machine needs set in its registry and nowhere
# else. Sourced by wine-run.sh, ../../windows.sh and tests/e2e/e2e_wine.sh.
#
#   wine_prefix_env DIR     exports WINEPREFIX and the quiet settings
#   wine_prefix_ensure DIR [WxH]  creates the prefix once (safe to call at
#                           once from several tests); with a size, its
#                           programs run in one Wine virtual desktop of that
#                           size, where Wine places, sizes and maximises
#                           windows itself as Windows does, instead of
#                           leaving that to an X window manager

wine_prefix_env() {
    export WINEPREFIX=$1
    export WINEARCH=win64
    export WINEDEBUG=${WINEDEBUG:--all}
    # No offer to install Mono or Gecko: nothing here uses .NET or HTML.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# Debian's Wine 8 looks for its own fonts (Tahoma, Marlett for the caption
# buttons, MS Sans Serif ...) under a path it cannot resolve
# ("/usr/share/wine/../fonts" as one Windows path component), so Windows
# programs never see them and Tahoma falls back to Liberation Sans. The
# prefix gets them in its Fonts folder, where Windows keeps them, except
# Wine's bold Tahoma: it has bold advance widths over regular strokes, so
# bold text came out wide but thin. Without it, bold Tahoma is the regular
# face emboldened by GDI, as on a Windows without tahomabd.ttf.
WINE_FONTS=${WINE_FONTS:-/usr/share/wine/fonts}
wine_prefix_fonts() {
    local fonts=$1/drive_c/windows/Fonts font
    mkdir -p "$fonts"
    for font in "$WINE_FONTS"/*; do
        case ${font##*/} in
        tahomabd.ttf) ;;
        *) ln -sf "$font" "$fonts/" ;;
        esac
    done
}

wine_prefix_ensure() {
    wine_prefix_env "$1"
    mkdir -p "$(dirname "$1")"
    (
        flock 9
        [ -f "$1/.ready" ] && exit 0
        rm -rf "$1"
        wineboot -i >/dev/null 2>&1 || true
        wine_prefix_fonts "$1"
        # Windows has Courier New and Wine does not: the program's screen
        # font is found as the metric-compatible Liberation Mono, in this
        # test prefix only, never by the program.
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /d 'Liberation Mono' /f >/dev/null 2>&1
        if [ -n "${2:-}" ]; then
            wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
            wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$2" /f >/dev/null 2>&1
        fi
        # A crash ends the test with its exit code instead of waiting on a
        # debugger's dialog.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        wineserver -w
        [ -f "$1/system.reg" ] || { echo "wineboot made no prefix in $1" >&2; exit 1; }
        touch "$1/.ready"
    ) 9>"$1.lock"
}
