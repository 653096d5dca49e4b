# Shared by the commands at the root and .ci/: install what is missing, then
# build with a preset of CMakePresets.json. Sourced, not run; expects to be
# called from the project's root.

# Everything the build, the program and the tests need on Debian 12.
PACKAGES=(
    cmake ninja-build g++
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    fonts-wine fonts-liberation fontconfig
    xvfb xauth
    dbus at-spi2-core python3-pyatspi
    # a real screen reader speaking through a real speech server (into ALSA's
    # null device): tests/a11y/run_orca.sh
    orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd dbus-x11 procps
    # packaging checks: the Windows resource script, the desktop entry, the
    # AppStream metadata
    binutils-mingw-w64-x86-64 desktop-file-utils appstream
    # the window on a real X server: window managers (Xfce's needs its
    # settings daemon, started by a D-Bus session bus), input, screenshots
    openbox xfwm4 xfconf xdotool x11-utils wmctrl imagemagick
    # Wayland desktops: GNOME's compositor with its XWayland, weston without,
    # Qt's Wayland platform, and the scene graph reader (weston-debug, in
    # weston)
    mutter xwayland weston qt6-wayland
)
# Only for ./fuzz.sh, the static check of .ci/run, and ./bench.sh.
FUZZ_PACKAGES=(clang libclang-rt-dev)
TIDY_PACKAGES=(clang-tidy)
BENCH_PACKAGES=(libx11-dev libxtst-dev libxdamage-dev valgrind binutils)
# Only for ./package.sh and the checks of the packages it makes.
PACKAGE_PACKAGES=(dpkg-dev file rpm lintian rpmlint debootstrap)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}\n' "$pkg" 2>/dev/null | grep -q '^install ok installed$' || printf '%s\n' "$pkg"
    done
}

ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These packages are missing and this is not root: ${missing[*]}" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# forget_configuration DIR CACHE_LINE: CMake keeps what the first configure
# of a build folder was given (the source folder, the toolchain file) and
# ignores a change of it later; unless DIR's cache holds CACHE_LINE, its
# cache goes, so that the next configure starts afresh (the rest stays).
forget_configuration() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qxF "$2" "$1/CMakeCache.txt"; then
        echo "$1: configured for another source or toolchain; configuring afresh"
        rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
    fi
}

# build_project PRESET [BUILD_PRESET]: configures with the configure preset
# PRESET and builds with the build preset of the same name, or BUILD_PRESET.
build_project() {
    cmake --preset "$1"
    cmake --build --preset "${2:-$1}"
}
