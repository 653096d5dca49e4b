# The project's cache folder, shared by everything slow that is made once and
# kept: the static Qt builds (scripts/windows/build-qt.sh,
# scripts/web/build-qt.sh) and the Debian roots (scripts/debian-root.sh).
# Here: where it is, the key that names one entry, the lock that keeps two
# runs making the same entry apart, and the steps that resume where an
# interrupted run stopped. Sourced, not run.

# The cache folder: ${REVERSEDIGITS_CACHE:-~/.cache/reversedigits}.
cache_root() {
    printf '%s\n' "${REVERSEDIGITS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/reversedigits}"
}

# apt_source_version PACKAGE [APT_ARGS...]: the version of PACKAGE's source
# that `apt-get source` would fetch now, as apt reports it; fails when apt
# knows no source of it (no deb-src entry, or no package lists).
apt_source_version() {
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

# cache_key TEXT FILE...: 12 hex digits over TEXT and the whole of each FILE,
# so that a change to any line of a build script, of a file it reads or of
# the source's version names another entry.
cache_key() {
    local text=$1
    shift
    { printf '%s\n' "$text"; cat "$@"; } | sha256sum | cut -c1-12
}

# cache_lock NAME: holds an exclusive lock on NAME in the cache folder until
# the calling shell exits, waiting while another run holds it. Two runs of
# one build thus take turns: the second finds the first's result.
cache_lock() {
    local root
    root=$(cache_root)
    mkdir -p "$root"
    exec 9>"$root/$1.lock"
    if ! flock -n 9; then
        echo "Another run is building $1; waiting for it..." >&2
        flock 9
    fi
}

# cache_step WORK NAME COMMAND...: runs COMMAND once per work folder. A step
# that finished leaves WORK/.done-NAME behind and is skipped by the next run,
# so a run that was stopped resumes with the step it was in (the build step
# itself resumes where ninja stopped).
cache_step() {
    local work=$1 name=$2
    shift 2
    [ -f "$work/.done-$name" ] && return 0
    "$@"
    touch "$work/.done-$name"
}
