# What ../../windows.sh needs on Debian 12 besides scripts/setup.sh: the
# MinGW-w64 cross compiler, the host Qt's tools (moc, rcc) for the cross
# build, Wine with the fonts the tests use, an X server with a window
# manager for the program under Wine, and NSIS for the installer.
# Sourced after scripts/setup.sh.

WINDOWS_PACKAGES=(
    cmake ninja-build xz-utils
    qt6-base-dev qt6-base-dev-tools
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 fonts-wine fonts-liberation
    xvfb xauth openbox xdotool x11-utils wmctrl imagemagick
    nsis
)

# The static Qt is built from Debian's own source package (apt-get source),
# which needs a deb-src entry in apt's sources.
ensure_deb_src() {
    if grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Adding Debian's source packages to apt's sources"
    "${sudo[@]}" tee /etc/apt/sources.list.d/reversedigits-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    "${sudo[@]}" apt-get update -qq
}
