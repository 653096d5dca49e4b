#!/usr/bin/env bash
# The Debian 13 ("trixie") root in which the program is built for the web:
# Debian's emscripten, the host tools of the same Qt (qt6-base-dev), the
# source of that Qt, chromium, and the fonts the page embeds.
#
#   scripts/web/root.sh          # prints the root's path (makes it first if needed)
#
# Made and kept by scripts/debian-root.sh under a name that carries a key over
# this recipe; the build scripts key what they build in it by that name.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../debian-root.sh"
root_require >&2
root_enter_namespace "$0" "$@"

# The release is named here alone (scripts/web/build-qt.sh checks the Qt
# version it offers).
ROOT_SUITE=trixie
ROOT_NAME=web-$ROOT_SUITE
ROOT_SOURCES=$(root_sources "$ROOT_SUITE" source)
# The tools that build Qt and the program for WebAssembly, the browser the
# tests drive, and the fonts that come with the page (Tahoma, and the
# monospaced face metric-compatible with the desktop's).
ROOT_PACKAGES=(
    emscripten qt6-base-dev cmake ninja-build
    chromium python3 python3-websocket
    fonts-wine fonts-liberation
    xz-utils ca-certificates
)
# apt runs as root in here (no sandbox user in a chroot of a container),
# and no manuals or translations are unpacked.
web_root_prepare() {
    echo 'APT::Sandbox::User "root";' >"$1/etc/apt/apt.conf.d/90sandbox"
    cat >"$1/etc/dpkg/dpkg.cfg.d/90nodoc" <<'DPKG'
path-exclude /usr/share/man/*
path-exclude /usr/share/info/*
path-exclude /usr/share/locale/*
path-exclude /usr/share/doc/*
path-include /usr/share/doc/*/copyright
DPKG
}
ROOT_PREPARE=web_root_prepare
root_make >&2
echo "$ROOT_BASE"
