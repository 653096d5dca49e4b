# Shared by the scripts that build a static Qt from Debian's source package
# (scripts/windows/build-qt.sh, scripts/web/build-qt.sh): where the builds are
# cached, the key that names one, the lock that keeps two runs of the same
# build apart, and the steps that resume where an interrupted run stopped.
# Sourced, not run.

# The cache folder: ${REVERSEDIGITS_CACHE:-~/.cache/reversedigits}.
qt_cache_root() {
    printf '%s\n' "${REVERSEDIGITS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/reversedigits}"
}

# qt_source_version PACKAGE [APT_ARGS...]: the version of PACKAGE's source
# that `apt-get source` would fetch now, as apt reports it; fails when apt
# knows no source of it (no deb-src entry, or no package lists).
qt_source_version() {
    local pkg=$1 version
    shift
    version=$(apt-get "$@" source --print-uris "$pkg" 2>/dev/null |
        sed -n "s/^'[^']*' ${pkg}_\(.*\)\.dsc .*/\1/p" | head -n 1)
    if [ -z "$version" ]; then
        echo "apt knows no source package $pkg (is there a deb-src entry?)" >&2
        return 1
    fi
    printf '%s\n' "$version"
}

# qt_cache_key TEXT FILE...: 12 hex digits over TEXT and the whole of each
# FILE, so that a change to any line of the build script, of a file it reads
# or of the source's version names another build.
qt_cache_key() {
    local text=$1
    shift
    { printf '%s\n' "$text"; cat "$@"; } | sha256sum | cut -c1-12
}

# qt_cache_lock NAME: holds an exclusive lock on NAME in the cache folder
# until the calling shell exits, waiting while another run holds it. Two runs
# of one build thus take turns: the second finds the first's result.
qt_cache_lock() {
    local root
    root=$(qt_cache_root)
    mkdir -p "$root"
    exec 9>"$root/$1.lock"
    if ! flock -n 9; then
        echo "Another run is building $1; waiting for it..." >&2
        flock 9
    fi
}

# qt_step WORK NAME COMMAND...: runs COMMAND once per work folder. A step
# that finished leaves WORK/.done-NAME behind and is skipped by the next run,
# so a run that was stopped resumes with the step it was in (the build step
# itself resumes where ninja stopped).
qt_step() {
    local work=$1 name=$2
    shift 2
    [ -f "$work/.done-$name" ] && return 0
    "$@"
    touch "$work/.done-$name"
}
