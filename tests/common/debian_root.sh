# A Debian root of a test's own, for checks that need another Debian than
# this machine's (tests/a11y/orca_root.sh, tests/windows/wine_root.sh).
# Sourced by a script run as root, after it has set:
#   DR_CACHE      where the roots are kept
#   DR_SETUP      the name of this kind of root (one root of each name is kept)
#   DR_SUITE      the Debian release: bookworm, trixie
#   DR_SOURCES    apt's sources.list of the root
#   DR_PACKAGES   (array) installed with --no-install-recommends
#   DR_BACKPORTS  (array, may be empty) then installed from DR_SUITE-backports
#
# dr_debian_sources SUITE [backports]  apt's sources.list of a Debian
#     release from DR_MIRROR and DR_SECURITY: the release, its updates and
#     security updates, and with "backports" its backports
# dr_enter_namespace SCRIPT ARGS...  runs SCRIPT again in mount and PID
#     namespaces of its own, unless it already is in them: when it ends,
#     whatever it started ends with it, and its mounts go, even if killed.
# dr_begin       the run's scratch folder (removed at exit) and DR_ARCHIVES,
#                the downloaded packages kept between runs
# dr_make_root   makes the root once per recipe with debootstrap from
#                Debian's archive (DEBIAN_MIRROR, default deb.debian.org),
#                ru_RU.UTF-8 generated; DR_BASE is it, held shared until exit
# dr_overlay     DR_ROOT: this run's overlay of DR_BASE, the kernel's file
#                systems mounted in it; it goes when the run ends, so the
#                kept root stays as it was made
# dr_in_root ROOT COMMAND...  COMMAND in ROOT with a clean environment
# dr_phase TEXT  prints TEXT with the seconds since dr_begin
# Needs root. A missing tool is a skip outside CI, a failure in CI.

DR_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DR_MIRROR=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
DR_SECURITY=${DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}

dr_die() { echo "FAIL: $*"; exit 1; }

dr_debian_sources() {
    printf 'deb %s %s main\ndeb %s %s-updates main\ndeb %s %s-security main' \
        "$DR_MIRROR" "$1" "$DR_MIRROR" "$1" "$DR_SECURITY" "$1"
    [ "${2:-}" = backports ] && printf '\ndeb %s %s-backports main' "$DR_MIRROR" "$1"
    return 0
}

dr_require() {
    . "$DR_HERE/../../scripts/require.sh"
    [ "$(id -u)" -eq 0 ] || tool_missing "needs root for debootstrap, mount and chroot"
    require_tools debootstrap:debootstrap chroot:coreutils unshare:util-linux flock:util-linux mount:mount
}

dr_enter_namespace() {
    [ -n "${DR_IN_NAMESPACE:-}" ] && return 0
    DR_IN_NAMESPACE=1 exec unshare --mount --propagation private --pid --fork --kill-child bash "$@"
}

dr_phase() { echo "[$((SECONDS - DR_T0)) s] $*"; }

dr_cleanup() {
    local status=$? m
    # Deepest first; the namespace would drop them anyway.
    for m in $(awk -v d="$DR_SCRATCH" 'index($5, d) == 1 { print $5 }' /proc/self/mountinfo | sort -r); do
        umount -l "$m" 2>/dev/null
    done
    if awk -v d="$DR_SCRATCH" 'index($5, d) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
        echo "left $DR_SCRATCH: something is still mounted under it" >&2
    else
        rm -rf --one-file-system "$DR_SCRATCH"
    fi
    exit "$status"
}

dr_begin() {
    DR_T0=$SECONDS
    DR_ARCHIVES=$DR_CACHE/archives-$DR_SETUP
    mkdir -p "$DR_ARCHIVES/partial"
    DR_SCRATCH=$(mktemp -d "$DR_CACHE/run.XXXXXX")
    trap dr_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

dr_in_root() { # ROOT COMMAND...
    local r=$1
    shift
    chroot "$r" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

dr_mount_system() { # ROOT: what programs in it need of the kernel
    mount -t proc proc "$1/proc" &&
        mount --bind /sys "$1/sys" &&
        mount --bind /dev "$1/dev" &&
        mount --bind /dev/pts "$1/dev/pts" &&
        mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$1/dev/shm" &&
        mount -t tmpfs -o mode=1777 tmpfs "$1/tmp" &&
        mount -t tmpfs -o mode=755 tmpfs "$1/run" &&
        mount --bind "$DR_ARCHIVES" "$1/var/cache/apt/archives"
}

dr_unmount_system() {
    local m
    for m in var/cache/apt/archives run tmp dev/shm dev/pts dev sys proc; do
        umount "$1/$m" 2>/dev/null || umount -l "$1/$m"
    done
}

dr_make_root() {
    local recipe key
    recipe="recipe 1
suite $DR_SUITE
$DR_SOURCES
packages ${DR_PACKAGES[*]}${DR_BACKPORTS[*]:+
backports ${DR_BACKPORTS[*]}}
locale ru_RU.UTF-8"
    key=$(printf '%s' "$recipe" | sha256sum | cut -c1-12)
    DR_BASE=$DR_CACHE/$DR_SETUP-$key
    exec 9>"$DR_CACHE/$DR_SETUP.lock"
    flock -x 9
    if [ ! -f "$DR_BASE/.complete" ]; then
        rm -rf --one-file-system "$DR_CACHE/$DR_SETUP"-*
        # The bare system, kept on its own so that a change of the packages
        # starts from it.
        local minbase=$DR_CACHE/minbase-$DR_SUITE
        if [ ! -f "$minbase/.complete" ]; then
            dr_phase "debootstrap --variant=minbase $DR_SUITE from $DR_MIRROR"
            rm -rf --one-file-system "$minbase"
            debootstrap --variant=minbase "$DR_SUITE" "$minbase" "$DR_MIRROR" >"$DR_SCRATCH/debootstrap.log" 2>&1 || {
                tail -n 20 "$DR_SCRATCH/debootstrap.log"
                rm -rf --one-file-system "$minbase"
                dr_die "debootstrap failed"
            }
            touch "$minbase/.complete"
        fi
        dr_phase "making the $DR_SETUP root"
        cp -a "$minbase" "$DR_BASE" || dr_die "cannot copy $minbase"
        rm "$DR_BASE/.complete"
        printf '%s\n' "$DR_SOURCES" >"$DR_BASE/etc/apt/sources.list"
        # As in a container: installing a package starts no service.
        printf '#!/bin/sh\nexit 101\n' >"$DR_BASE/usr/sbin/policy-rc.d"
        chmod 755 "$DR_BASE/usr/sbin/policy-rc.d"
        echo 'ru_RU.UTF-8 UTF-8' >"$DR_BASE/etc/locale.gen"
        cp -L /etc/resolv.conf "$DR_BASE/etc/resolv.conf"
        dr_mount_system "$DR_BASE" || dr_die "cannot mount the kernel's file systems in $DR_BASE"
        dr_phase "apt-get install ${DR_PACKAGES[*]}${DR_BACKPORTS[*]:+, then from $DR_SUITE-backports: ${DR_BACKPORTS[*]}}"
        if dr_in_root "$DR_BASE" apt-get update -qq >"$DR_SCRATCH/apt.log" 2>&1 &&
            dr_in_root "$DR_BASE" apt-get install -y -q --no-install-recommends "${DR_PACKAGES[@]}" >>"$DR_SCRATCH/apt.log" 2>&1 &&
            { [ ${#DR_BACKPORTS[@]} -eq 0 ] || dr_in_root "$DR_BASE" apt-get install -y -q --no-install-recommends \
                -t "$DR_SUITE-backports" "${DR_BACKPORTS[@]}" >>"$DR_SCRATCH/apt.log" 2>&1; } &&
            dr_in_root "$DR_BASE" locale-gen >>"$DR_SCRATCH/apt.log" 2>&1; then
            dr_unmount_system "$DR_BASE"
            printf '%s\n' "$recipe" >"$DR_BASE/.recipe"
            touch "$DR_BASE/.complete"
        else
            tail -n 30 "$DR_SCRATCH/apt.log"
            dr_unmount_system "$DR_BASE"
            rm -rf --one-file-system "$DR_BASE"
            dr_die "could not install the packages of the $DR_SETUP root"
        fi
    fi
    flock -u 9
    flock -s 9
}

dr_overlay() {
    DR_ROOT=$DR_SCRATCH/root
    mkdir -p "$DR_SCRATCH/upper" "$DR_SCRATCH/work" "$DR_ROOT"
    mount -t overlay overlay -o "lowerdir=$DR_BASE,upperdir=$DR_SCRATCH/upper,workdir=$DR_SCRATCH/work" "$DR_ROOT" ||
        dr_die "cannot mount an overlay of $DR_BASE"
    dr_mount_system "$DR_ROOT" || dr_die "cannot mount the kernel's file systems in the root"
}
