#!/usr/bin/env bash
# Makes the Debian 13 ("trixie") root in which the program is built for the
# web: Debian's emscripten, the host tools of the same Qt (qt6-base-dev), the
# source of that Qt, chromium, and the fonts the page embeds. The machine's
# own apt sources are never touched: the root has its own.
#
#   scripts/web/root.sh          # prints the root's path (makes it first if needed)
#
# The root lives in the cache folder (scripts/qt-cache.sh) under a name that
# carries a key over this whole script, so that a change to what goes into it
# makes a new one. A run that was stopped resumes; two runs take turns.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../qt-cache.sh"
. "$here/in-root.sh"

SUITE=trixie
MIRROR=http://deb.debian.org/debian
# The tools that build Qt and the program for WebAssembly, the browser the
# tests drive, and the fonts that come with the page (Tahoma, and the
# monospaced face metric-compatible with the desktop's).
PACKAGES=(
    emscripten qt6-base-dev cmake ninja-build
    chromium python3 python3-websocket
    fonts-wine fonts-liberation
    xz-utils ca-certificates
)

cache=$(qt_cache_root)
key=$(qt_cache_key "$SUITE $MIRROR" "$0")
root="$cache/root-$SUITE-$key"
[ -f "$root/.complete" ] && { echo "$root"; exit 0; }

qt_cache_lock "root-$SUITE-$key"
[ -f "$root/.complete" ] && { echo "$root"; exit 0; }

for tool in debootstrap unshare chroot; do
    command -v "$tool" >/dev/null || {
        echo "root.sh needs $tool (Debian package debootstrap / util-linux)" >&2
        exit 1
    }
done

work="$cache/work-root-$key"
mkdir -p "$work"
new="$work/root"

bootstrap() {
    rm -rf "$new"
    echo "Making a Debian $SUITE root in $new..." >&2
    debootstrap --variant=minbase "$SUITE" "$new" "$MIRROR" >&2
}
configure_apt() {
    rm -f "$new/etc/apt/sources.list"
    cat >"$new/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb deb-src
URIs: $MIRROR
Suites: $SUITE
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    # apt runs as root in here (no sandbox user in a chroot of a container),
    # no daemons start, and no manuals or translations are unpacked.
    echo 'APT::Sandbox::User "root";' >"$new/etc/apt/apt.conf.d/90sandbox"
    printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
    chmod +x "$new/usr/sbin/policy-rc.d"
    cat >"$new/etc/dpkg/dpkg.cfg.d/90nodoc" <<'DPKG'
path-exclude /usr/share/man/*
path-exclude /usr/share/info/*
path-exclude /usr/share/locale/*
path-exclude /usr/share/doc/*
path-include /usr/share/doc/*/copyright
DPKG
}
install_packages() {
    in_root "$new" -- apt-get update >&2
    in_root "$new" -- apt-get install -y --no-install-recommends "${PACKAGES[@]}" >&2
    in_root "$new" -- apt-get clean >&2
}
qt_step "$work" bootstrap bootstrap
qt_step "$work" apt configure_apt
qt_step "$work" packages install_packages

rm -rf "$root"
mv "$new" "$root"
touch "$root/.complete"
rm -rf "$work"
echo "$root"
