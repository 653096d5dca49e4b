# The Debian roots that the build and the tests make, for what needs another
# Debian than this machine's: the web build's (scripts/web/root.sh), the
# screen reader's (tests/a11y/orca_root.sh), Wine 10's
# (tests/windows/wine_root.sh) and the fresh Debian 12 the package is
# installed on (tests/packaging/install_deb.sh). Sourced, not run; needs root.
#
# A root is made once per recipe with debootstrap from Debian's archive
# (DEBIAN_MIRROR, default deb.debian.org; the machine's own apt sources are
# never touched) and kept in the cache folder (scripts/cache.sh) as
# roots/NAME-KEY, KEY being over the recipe: change what goes into a root and
# another one is made (and the old one of that NAME removed). The recipe is
# what the caller sets before root_make:
#   ROOT_NAME       what the root is for: one root of each name is kept
#   ROOT_SUITE      the Debian release: bookworm, trixie
#   ROOT_SOURCES    apt's sources.list of the root (root_sources)
#   ROOT_PACKAGES   (array, may be empty) installed with --no-install-recommends
#   ROOT_BACKPORTS  (array, may be empty) then installed from ROOT_SUITE-backports
#   ROOT_LOCALE     (may be empty) a locale generated in it, e.g. ru_RU.UTF-8
#   ROOT_PREPARE    (may be empty) a function run with the new root's path
#                   before apt; its text is part of the recipe
#   ROOT_DAY        (may be empty) a date: the root is remade when it changes
# Every root starts from the day's bare system of its release
# (roots/minbase-SUITE-DAY, debootstrap --variant=minbase); the packages that
# apt downloads are kept between runs in roots/archives-NAME.
#
# root_sources SUITE [updates] [backports] [source]
#                 apt's sources.list of a release: with "updates" its updates
#                 and security updates, "backports" its backports, "source"
#                 the release's source packages too
# root_require    the tools, and root; a missing one is a skip outside CI, a
#                 failure in CI (scripts/require.sh)
# root_enter_namespace SCRIPT ARGS...
#                 runs SCRIPT again in mount and PID namespaces of its own,
#                 unless it already is in them: when it ends, whatever it
#                 started ends with it, and its mounts go, even if killed
# root_begin      the run's scratch folder ROOT_SCRATCH (removed at exit,
#                 after the caller's root_on_exit if it defines one)
# root_make       makes the root of the recipe unless it is kept; ROOT_BASE is
#                 its path, held shared until the run ends (needs the
#                 namespace)
# root_overlay    ROOT_DIR: this run's overlay of ROOT_BASE with the kernel's
#                 file systems mounted in it; it goes when the run ends, so
#                 the kept root stays as it was made (needs root_begin)
# in_root ROOT [DIR...] -- COMMAND...
#                 COMMAND as root in ROOT with a clean environment, the cache
#                 folder and each DIR seen at the same paths as outside
# root_phase TEXT prints TEXT with the seconds since root_begin
# root_die TEXT   fails the run

ROOT_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$ROOT_LIB/cache.sh"
ROOT_MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
ROOT_SECURITY=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
ROOT_CACHE=$(cache_root)/roots
ROOT_PACKAGES=()
ROOT_BACKPORTS=()
ROOT_LOCALE=
ROOT_PREPARE=
ROOT_DAY=
ROOT_T0=$SECONDS

root_die() { echo "FAIL: $*"; exit 1; }
root_phase() { echo "[$((SECONDS - ROOT_T0)) s] $*"; }

root_sources() {
    local suite=$1 word
    shift
    printf 'deb %s %s main' "$ROOT_MIRROR" "$suite"
    for word in "$@"; do
        case $word in
        updates) printf '\ndeb %s %s-updates main\ndeb %s %s-security main' \
            "$ROOT_MIRROR" "$suite" "$ROOT_SECURITY" "$suite" ;;
        backports) printf '\ndeb %s %s-backports main' "$ROOT_MIRROR" "$suite" ;;
        source) printf '\ndeb-src %s %s main' "$ROOT_MIRROR" "$suite" ;;
        *) echo "root_sources: unknown $word" >&2; return 1 ;;
        esac
    done
}

root_require() {
    . "$ROOT_LIB/require.sh"
    [ "$(id -u)" -eq 0 ] || tool_missing "needs root for debootstrap, mount and chroot"
    require_tools debootstrap:debootstrap chroot:coreutils unshare:util-linux flock:util-linux mount:mount \
        mountpoint:util-linux
}

root_enter_namespace() {
    [ -n "${ROOT_IN_NAMESPACE:-}" ] && return 0
    ROOT_IN_NAMESPACE=1 exec unshare --mount --propagation private --pid --fork --kill-child --mount-proc bash "$@"
}

root_cleanup() {
    local status=$1 m
    declare -F root_on_exit >/dev/null && root_on_exit
    [ -n "${ROOT_SCRATCH:-}" ] || exit "$status"
    # Deepest first; the namespace would drop them anyway.
    for m in $(awk -v d="$ROOT_SCRATCH" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo | sort -r); do
        umount -l "$m" 2>/dev/null
    done
    if awk -v d="$ROOT_SCRATCH" 'index($5, d) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "left $ROOT_SCRATCH: something is still mounted under it" >&2
    else
        rm -rf --one-file-system "$ROOT_SCRATCH"
    fi
    exit "$status"
}

root_begin() {
    ROOT_T0=$SECONDS
    mkdir -p "$ROOT_CACHE"
    ROOT_SCRATCH=$(mktemp -d "$ROOT_CACHE/run.XXXXXX")
    trap 'root_cleanup $?' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

# What programs in a root need of the kernel, and apt's downloads.
root_mount_system() { # ROOT ARCHIVES
    mount -t proc proc "$1/proc" &&
        mount --bind /sys "$1/sys" &&
        mount --bind /dev "$1/dev" &&
        mount --bind /dev/pts "$1/dev/pts" &&
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$1/dev/shm" &&
        mount -t tmpfs -o mode=1777 tmpfs "$1/tmp" &&
        mount -t tmpfs -o mode=755 tmpfs "$1/run" &&
        mount --bind "$2" "$1/var/cache/apt/archives"
}

root_unmount_system() {
    local m
    for m in var/cache/apt/archives run tmp dev/shm dev/pts dev sys proc; do
        umount "$1/$m" 2>/dev/null || umount -l "$1/$m"
    done
}

in_root() {
    local root=$1
    shift
    local dirs=("$(cache_root)")
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        dirs+=("$(cd "$1" && pwd)")
        shift
    done
    [ "${1:-}" = -- ] && shift
    local d
    for d in "${dirs[@]}"; do mkdir -p "$root$d"; done
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    # A root being made or overlaid by a run has the kernel's file systems
    # already (root_mount_system); a kept root gets the host's for COMMAND
    # alone. Either way the mounts live in a mount namespace of their own
    # and vanish with COMMAND.
    local system=1
    mountpoint -q "$root/proc" && system=0
    unshare -m --propagation private /bin/sh -c '
        set -e
        root=$1 system=$2; shift 2
        if [ "$system" = 1 ]; then
            mount --rbind /dev "$root/dev"
            mount --rbind /proc "$root/proc"
            mount --rbind /sys "$root/sys"
        fi
        while [ "$1" != -- ]; do mount --bind "$1" "$root$1"; shift; done
        shift
        exec chroot "$root" /usr/bin/env -i \
            PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
            HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
            "$@"' sh "$root" "$system" "${dirs[@]}" -- "$@"
}

# The recipe as text: what the key is over, and what .recipe in the root says.
root_recipe() {
    printf 'suite %s\n%s\npackages %s\n' "$ROOT_SUITE" "$ROOT_SOURCES" "${ROOT_PACKAGES[*]}"
    [ ${#ROOT_BACKPORTS[@]} -eq 0 ] || printf 'backports %s\n' "${ROOT_BACKPORTS[*]}"
    [ -z "$ROOT_LOCALE" ] || printf 'locale %s\n' "$ROOT_LOCALE"
    [ -z "$ROOT_DAY" ] || printf 'day %s\n' "$ROOT_DAY"
    [ -z "$ROOT_PREPARE" ] || declare -f "$ROOT_PREPARE"
}

# root_minbase TARGET: a copy of the day's bare system of ROOT_SUITE, which
# is made once a day and kept for the roots made that day.
root_minbase() {
    local target=$1 day minbase log
    day=$(date -u +%Y%m%d)
    minbase=$ROOT_CACHE/minbase-$ROOT_SUITE-$day
    exec 7>"$ROOT_CACHE/minbase-$ROOT_SUITE.lock"
    flock -x 7
    if [ ! -f "$minbase/.complete" ]; then
        root_phase "debootstrap --variant=minbase $ROOT_SUITE from $ROOT_MIRROR" >&2
        rm -rf --one-file-system "$ROOT_CACHE/minbase-$ROOT_SUITE"-*
        log=$(mktemp)
        debootstrap --variant=minbase "$ROOT_SUITE" "$minbase" "$ROOT_MIRROR" >"$log" 2>&1 || {
            tail -n 20 "$log" >&2
            rm -rf --one-file-system "$minbase" "$log"
            root_die "debootstrap failed"
        }
        rm -f "$log"
        touch "$minbase/.complete"
    fi
    # Under the lock: a run of another day removes this one.
    cp -a "$minbase" "$target" || root_die "cannot copy $minbase"
    rm "$target/.complete"
    exec 7>&-
}

root_make() {
    local key archives log
    key=$(root_recipe | sha256sum | cut -c1-12)
    ROOT_BASE=$ROOT_CACHE/$ROOT_NAME-$key
    archives=$ROOT_CACHE/archives-$ROOT_NAME
    mkdir -p "$archives/partial"
    exec 8>"$ROOT_CACHE/$ROOT_NAME.lock"
    if ! flock -x -n 8; then
        echo "Another run is making or using the $ROOT_NAME root; waiting for it..." >&2
        flock -x 8
    fi
    if [ ! -f "$ROOT_BASE/.complete" ]; then
        rm -rf --one-file-system "$ROOT_CACHE/$ROOT_NAME"-*
        rm -f "$archives"/*.deb
        root_minbase "$ROOT_BASE"
        root_phase "making the $ROOT_NAME root in $ROOT_BASE" >&2
        printf '%s\n' "$ROOT_SOURCES" >"$ROOT_BASE/etc/apt/sources.list"
        # As in a container: installing a package starts no service.
        printf '#!/bin/sh\nexit 101\n' >"$ROOT_BASE/usr/sbin/policy-rc.d"
        chmod 755 "$ROOT_BASE/usr/sbin/policy-rc.d"
        [ -z "$ROOT_LOCALE" ] || echo "$ROOT_LOCALE ${ROOT_LOCALE#*.}" >"$ROOT_BASE/etc/locale.gen"
        cp -L /etc/resolv.conf "$ROOT_BASE/etc/resolv.conf"
        [ -z "$ROOT_PREPARE" ] || "$ROOT_PREPARE" "$ROOT_BASE" || root_die "could not prepare the $ROOT_NAME root"
        root_mount_system "$ROOT_BASE" "$archives" || root_die "cannot mount the kernel's file systems in $ROOT_BASE"
        log=$(mktemp)
        if [ ${#ROOT_PACKAGES[@]} -gt 0 ]; then
            root_phase "apt-get install ${ROOT_PACKAGES[*]}${ROOT_BACKPORTS[*]:+, then from $ROOT_SUITE-backports: ${ROOT_BACKPORTS[*]}}" >&2
        fi
        if { [ ${#ROOT_PACKAGES[@]} -eq 0 ] || {
            in_root "$ROOT_BASE" -- apt-get update -qq &&
                in_root "$ROOT_BASE" -- apt-get install -y -q --no-install-recommends "${ROOT_PACKAGES[@]}"
        }; } >"$log" 2>&1 &&
            { [ ${#ROOT_BACKPORTS[@]} -eq 0 ] || in_root "$ROOT_BASE" -- apt-get install -y -q --no-install-recommends \
                -t "$ROOT_SUITE-backports" "${ROOT_BACKPORTS[@]}" >>"$log" 2>&1; } &&
            { [ -z "$ROOT_LOCALE" ] || in_root "$ROOT_BASE" -- locale-gen >>"$log" 2>&1; }; then
            root_unmount_system "$ROOT_BASE"
            rm -f "$log"
            root_recipe >"$ROOT_BASE/.recipe"
            touch "$ROOT_BASE/.complete"
        else
            tail -n 30 "$log" >&2
            rm -f "$log"
            root_unmount_system "$ROOT_BASE"
            rm -rf --one-file-system "$ROOT_BASE"
            root_die "could not install the packages of the $ROOT_NAME root"
        fi
    fi
    flock -u 8
    flock -s 8
}

root_overlay() {
    ROOT_DIR=$ROOT_SCRATCH/root
    mkdir -p "$ROOT_SCRATCH/upper" "$ROOT_SCRATCH/work" "$ROOT_DIR"
    mount -t overlay overlay -o "lowerdir=$ROOT_BASE,upperdir=$ROOT_SCRATCH/upper,workdir=$ROOT_SCRATCH/work" "$ROOT_DIR" ||
        root_die "cannot mount an overlay of $ROOT_BASE"
    root_mount_system "$ROOT_DIR" "$ROOT_CACHE/archives-$ROOT_NAME" ||
        root_die "cannot mount the kernel's file systems in the root"
}
