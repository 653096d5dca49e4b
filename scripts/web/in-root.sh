# Runs commands in the Debian 13 root that scripts/web/root.sh makes. Sourced,
# not run.
#
#   in_root ROOT [DIR...] -- COMMAND...
#
# runs COMMAND as root inside ROOT with the host's /dev, /proc and /sys, the
# cache folder (scripts/qt-cache.sh) and each DIR mounted at the same paths as
# outside, so that a path means the same inside and out. The mounts live in a
# mount namespace of their own and vanish with COMMAND: nothing is left
# mounted when a run is stopped. The environment inside is a clean one.
# (Only where the root's files are seen from: what is built inside depends on
# the root and the build scripts, which the cache keys cover.)
in_root() {
    local root=$1 cache
    shift
    cache=$(qt_cache_root)
    local dirs=("$cache")
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        dirs+=("$(cd "$1" && pwd)")
        shift
    done
    [ "${1:-}" = -- ] && shift
    local d
    for d in "${dirs[@]}"; do mkdir -p "$root$d"; done
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    unshare -m --propagation private /bin/sh -c '
        set -e
        root=$1; shift
        mount --rbind /dev "$root/dev"
        mount --rbind /proc "$root/proc"
        mount --rbind /sys "$root/sys"
        while [ "$1" != -- ]; do mount --bind "$1" "$root$1"; shift; done
        shift
        exec chroot "$root" /usr/bin/env -i \
            PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin \
            HOME=/root LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive \
            "$@"' sh "$root" "${dirs[@]}" -- "$@"
}
