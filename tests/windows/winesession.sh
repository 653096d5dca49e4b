# Windows programs under Wine on a private X server with openbox, for the
# Windows tests. Sourced; builds on tests/common/x11/xsession.sh.
#
# ws_begin FILE [TOOLS...]: what every test starts with: the checks
#   (checks.sh), the tools, the session; FILE's full path in WS_FILE.
# ws_require: exits 77 (or fails in CI) when a tool is missing.
# ws_start: the X server (unless DISPLAY is given) and a fresh Wine prefix of
#   our own (unless WINEPREFIX is given together with DISPLAY), both removed
#   at exit.
# ws_probe ARGS...: runs the winprobe helper (WINPROBE, or built here from
#   its source with the MinGW C compiler) and prints its key=value lines.
# ws_fact KEY: the value of KEY in the last probe's answer (first line).
# ws_winpath PATH: a Linux path as Windows sees it (Z:\...).

WS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$WS_HERE/../common/x11/xsession.sh"
export WINEDEBUG=${WINEDEBUG:--all}
# Wine would offer to download Mono and Gecko when it makes a prefix, and
# would copy Start-menu shortcuts into the desktop's own menu in $HOME.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml,winemenubuilder.exe=}
WS_CC=${WS_CC:-x86_64-w64-mingw32-gcc-posix}

ws_require() { # extra tools...
    local missing="" tool
    for tool in wine wineserver "$@"; do
        command -v "$tool" >/dev/null || missing+="$tool "
    done
    if [ -z "${WINPROBE:-}" ]; then
        command -v "$WS_CC" >/dev/null || missing+="$WS_CC "
    fi
    if [ -z "${DISPLAY:-}" ]; then
        for tool in Xvfb openbox xprop; do
            command -v "$tool" >/dev/null || missing+="$tool "
        done
    fi
    [ -z "$missing" ] && return 0
    . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/require.sh"
    tool_missing "missing tools: $missing(Debian: wine wine64 xvfb openbox x11-utils gcc-mingw-w64-x86-64-posix nsis;" \
        "./windows.sh installs them)"
}

ws_cleanup() {
    # Only our own prefix's server: it ends every Windows process we started.
    if [ -n "${WS_OWN_PREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        rm -rf "$WS_OWN_PREFIX"
    fi
    [ -n "${WS_TMP:-}" ] && rm -rf "$WS_TMP"
    xs_cleanup
}

ws_start() {
    WS_TMP=$(mktemp -d)
    if [ -z "${DISPLAY:-}" ]; then
        # Wine ties a prefix's desktop to the display that opened it first:
        # a prefix handed down without its display is not ours to use.
        unset WINEPREFIX
        xs_start_x "${WS_SCREEN_W:-1280}" "${WS_SCREEN_H:-800}" || return 1
    else
        XS_DIR=$(mktemp -d)
    fi
    trap ws_cleanup EXIT
    if [ -z "${WINEPREFIX:-}" ]; then
        WS_OWN_PREFIX="$WS_TMP/prefix"
        export WINEPREFIX="$WS_OWN_PREFIX"
        wineboot -i >"$WS_TMP/wineboot.log" 2>&1 || { cat "$WS_TMP/wineboot.log"; return 1; }
        wineserver -w
    fi
    if [ -z "${WINPROBE:-}" ]; then
        WINPROBE="$WS_TMP/winprobe.exe"
        "$WS_CC" -municode -O2 -static -o "$WINPROBE" "$WS_HERE"/winprobe.c "$WS_HERE"/probe_*.c \
            -lversion -lshell32 -lgdi32 -lole32 -loleaut32 -luuid || return 1
    fi
}

ws_winpath() {
    printf 'Z:%s' "$(realpath "$1" | tr / '\\')"
}

WS_FACTS=""
ws_probe() {
    WS_FACTS=$(wine "$WINPROBE" "$@" 2>>"$WS_TMP/winprobe.err" | tr -d '\r')
    local code=$?
    printf '%s\n' "$WS_FACTS" >>"$WS_TMP/facts.log"
    return $code
}

ws_fact() {
    awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' <<<"$WS_FACTS"
}

ws_begin() {
    WS_FILE=$(realpath "$1")
    shift
    . "$WS_HERE/checks.sh"
    ws_require "$@"
    ws_start || exit 1
}
