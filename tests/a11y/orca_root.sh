#!/usr/bin/env bash
# The real screen reader's test (run_orca.sh) on another Debian than this
# machine's, in a root of its own:
#   orca_root.sh SETUP DEB [DRIVER ARGS...]
# SETUP is one of
#   trixie              Debian 13: Orca 48 and Qt 6.8 from the release itself;
#   bookworm-backports  Debian 12 with Orca 48 from its backports, Qt 6.4
#                       (what Ubuntu 24.04 has is nearest to this).
# DEB, the program's package, is installed with `apt-get install ./DEB` as a
# user would, then run_orca.sh runs inside the root as on this machine. With
# ORCA_ROOT_PAGE=FOLDER (trixie only) it hears the web page of FOLDER instead,
# in the root's chromium (tests/a11y/orca_web.py).
#
# The root is made here with debootstrap from Debian's archive (DEBIAN_MIRROR,
# default deb.debian.org) with the screen reader, the speech server, the X
# server and the libraries the package depends on, ru_RU.UTF-8 generated, and
# kept under ~/.cache/reversedigits/orca-roots until its recipe changes. Each
# run works on an overlay of it that goes when the run ends, so the kept root
# stays as it was made. Everything runs in mount and PID namespaces of its
# own: not even a killed run leaves a mount or a process behind.
# Needs root. A missing tool is a skip outside CI, a failure in CI
# (scripts/require.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: orca_root.sh trixie|bookworm-backports DEB [DRIVER ARGS...]" >&2; exit 2; }
setup=$1
deb=$(realpath "$2")
shift 2
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/reversedigits/orca-roots

die() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../../scripts/require.sh"
[ "$(id -u)" -eq 0 ] || tool_missing "needs root for debootstrap, mount and chroot"
require_tools debootstrap:debootstrap chroot:coreutils unshare:util-linux flock:util-linux mount:mount
[ -f "$deb" ] || die "no package $deb"

# ---- The recipe of the root ------------------------------------------------
# What the test needs (as scripts/setup.sh has it on this machine), and the
# libraries and fonts the package depends on, so that installing it takes
# nothing from the network on a warm run.
packages=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd python3-pyatspi
    at-spi2-core dbus dbus-x11 xvfb xauth openbox x11-utils xdotool procps locales
    libqt6widgets6 libqt6gui6 fonts-wine fonts-liberation)
case $setup in
trixie)
    suite=trixie
    # The browser in which the web page is heard.
    packages+=(chromium)
    sources="deb $mirror trixie main
deb $mirror trixie-updates main
deb $security trixie-security main"
    backports=()
    ;;
bookworm-backports)
    suite=bookworm
    sources="deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
deb $mirror bookworm-backports main"
    # Orca from the backports, with the newer AT-SPI it needs from there;
    # everything else from the release.
    backports=(orca)
    ;;
*) die "unknown set-up $setup (trixie or bookworm-backports)" ;;
esac
recipe="recipe 1
suite $suite
$sources
packages ${packages[*]}${backports[*]:+
backports ${backports[*]}}
locale ru_RU.UTF-8"
key=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
base=$cache/$setup-$key

# Mount and PID namespaces of our own: when this script ends, whatever it
# started ends with it, and its mounts go.
if [ -z "${ORCA_ROOT_IN_NAMESPACE:-}" ]; then
    ORCA_ROOT_IN_NAMESPACE=1 exec unshare --mount --propagation private --pid --fork --kill-child \
        bash "$0" "$setup" "$deb" "$@"
fi

t0=$SECONDS
phase() { echo "[$((SECONDS - t0)) s] $*"; }
archives=$cache/archives-$setup
mkdir -p "$archives/partial"
scratch=$(mktemp -d "$cache/run.XXXXXX")
root=$scratch/root
cleanup() {
    local status=$? m
    # Deepest first; the namespace would drop them anyway.
    for m in $(awk -v d="$scratch" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo | sort -r); do
        umount -l "$m" 2>/dev/null
    done
    if awk -v d="$scratch" 'index($5, d) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "left $scratch: something is still mounted under it" >&2
    else
        rm -rf --one-file-system "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

in_root() { # ROOT COMMAND...
    local r=$1
    shift
    chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}
mount_system() { # ROOT: what programs in it need of the kernel
    mount -t proc proc "$1/proc" &&
        mount --bind /sys "$1/sys" &&
        mount --bind /dev "$1/dev" &&
        mount --bind /dev/pts "$1/dev/pts" &&
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$1/dev/shm" &&
        mount -t tmpfs -o mode=1777 tmpfs "$1/tmp" &&
        mount -t tmpfs -o mode=755 tmpfs "$1/run" &&
        mount --bind "$archives" "$1/var/cache/apt/archives"
}
unmount_system() {
    local m
    for m in var/cache/apt/archives run tmp dev/shm dev/pts dev sys proc; do
        umount "$1/$m" 2>/dev/null || umount -l "$1/$m"
    done
}

# ---- The root, made once per recipe ----------------------------------------
exec 9>"$cache/$setup.lock"
flock -x 9
if [ ! -f "$base/.complete" ]; then
    rm -rf --one-file-system "$cache/$setup"-*
    # The bare system, kept on its own so that a change of the packages
    # starts from it.
    minbase=$cache/minbase-$suite
    if [ ! -f "$minbase/.complete" ]; then
        phase "debootstrap --variant=minbase $suite from $mirror"
        rm -rf --one-file-system "$minbase"
        debootstrap --variant=minbase "$suite" "$minbase" "$mirror" >"$scratch/debootstrap.log" 2>&1 || {
            tail -n 20 "$scratch/debootstrap.log"
            rm -rf --one-file-system "$minbase"
            die "debootstrap failed"
        }
        touch "$minbase/.complete"
    fi
    phase "making the $setup root"
    cp -a "$minbase" "$base" || die "cannot copy $minbase"
    rm "$base/.complete"
    printf '%s\n' "$sources" >"$base/etc/apt/sources.list"
    # As in a container: installing a package starts no service.
    printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
    chmod 755 "$base/usr/sbin/policy-rc.d"
    echo 'ru_RU.UTF-8 UTF-8' >"$base/etc/locale.gen"
    cp -L /etc/resolv.conf "$base/etc/resolv.conf"
    mount_system "$base" || die "cannot mount the kernel's file systems in $base"
    phase "apt-get install ${packages[*]}${backports[*]:+, then from $suite-backports: ${backports[*]}}"
    if in_root "$base" apt-get update -qq >"$scratch/apt.log" 2>&1 &&
        in_root "$base" apt-get install -y -q --no-install-recommends "${packages[@]}" >>"$scratch/apt.log" 2>&1 &&
        { [ ${#backports[@]} -eq 0 ] || in_root "$base" apt-get install -y -q --no-install-recommends \
            -t "$suite-backports" "${backports[@]}" >>"$scratch/apt.log" 2>&1; } &&
        in_root "$base" locale-gen >>"$scratch/apt.log" 2>&1; then
        unmount_system "$base"
        printf '%s\n' "$recipe" >"$base/.recipe"
        touch "$base/.complete"
    else
        tail -n 30 "$scratch/apt.log"
        unmount_system "$base"
        rm -rf --one-file-system "$base"
        die "could not install the screen reader's packages in the $setup root"
    fi
fi
flock -u 9
flock -s 9

# ---- This run: an overlay of the root --------------------------------------
mkdir -p "$scratch/upper" "$scratch/work" "$root"
mount -t overlay overlay -o "lowerdir=$base,upperdir=$scratch/upper,workdir=$scratch/work" "$root" ||
    die "cannot mount an overlay of $base"
mount_system "$root" || die "cannot mount the kernel's file systems in the root"
cp "$deb" "$root/tmp/" && chmod 644 "$root/tmp/${deb##*/}"
phase "apt-get install ./${deb##*/}"
in_root "$root" apt-get install -y -q --no-install-recommends "/tmp/${deb##*/}" >"$scratch/install.log" 2>&1 ||
    { tail -n 30 "$scratch/install.log"; die "apt-get install ./${deb##*/} failed"; }
program=$(in_root "$root" dpkg-query -L reversedigits | grep -m1 '^/usr/bin/')
[ -n "$program" ] || die "the package installs no program under /usr/bin"
mkdir -p "$root/opt/a11y"
cp "$here"/*.py "$here/run_orca.sh" "$root/opt/a11y/"
target=$program
if [ -n "${ORCA_ROOT_PAGE:-}" ]; then
    [ "$setup" = trixie ] || die "the web page is heard in the trixie root only"
    cp -r "$ORCA_ROOT_PAGE" "$root/opt/page" && cp "$here/../../scripts/web/serve.py" "$root/opt/a11y/" ||
        die "cannot copy the page $ORCA_ROOT_PAGE into the root"
    target=/opt/page
fi
# shellcheck disable=SC2016 # dpkg-query's own fields
versions=$(in_root "$root" dpkg-query -W -f '${db:Status-Abbrev}${Package} ${Version}\n' orca libqt6core6t64 \
    libqt6core6 at-spi2-core speech-dispatcher 2>/dev/null | awk '$1 == "ii" { printf "%s%s %s", sep, $2, $3; sep = ", " }')
phase "run_orca.sh $target in the $setup root ($versions)"
# ORCA_KEEP=1 keeps the run's files (Orca's log, the program's output) in a
# folder of this machine's, as run_orca.sh does.
keep=()
if [ -n "${ORCA_KEEP:-}" ]; then
    kept=$(mktemp -d "$cache/kept.XXXXXX")
    mkdir -p "$root/kept" && mount --bind "$kept" "$root/kept" && keep=(ORCA_KEEP=1 TMPDIR=/kept)
    echo "run_orca.sh's files will be kept under $kept"
fi
chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 CI="${CI:-}" "${keep[@]}" \
    /opt/a11y/run_orca.sh "$target" "$@"
status=$?
phase "done (status $status)"
exit "$status"
