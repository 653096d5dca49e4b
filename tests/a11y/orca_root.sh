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
# The root is made with debootstrap from Debian's archive with the screen
# reader, the speech server, the X server and the libraries the package
# depends on, ru_RU.UTF-8 generated, and kept until its recipe changes
# (scripts/debian-root.sh). Each run works on an overlay of it that goes when
# the run ends, so the kept root stays as it was made. Everything runs in mount and PID namespaces of its
# own: not even a killed run leaves a mount or a process behind.
# Needs root. A missing tool is a skip outside CI, a failure in CI
# (scripts/require.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { echo "usage: orca_root.sh trixie|bookworm-backports DEB [DRIVER ARGS...]" >&2; exit 2; }
. "$here/../../scripts/debian-root.sh"
root_require
root_enter_namespace "$0" "$@"
setup=$1
deb=$(realpath "$2")
shift 2
[ -f "$deb" ] || root_die "no package $deb"

# ---- The recipe of the root ------------------------------------------------
# What the test needs (as scripts/setup.sh has it on this machine), and the
# libraries and fonts the package depends on, so that installing it takes
# nothing from the network on a warm run.
ROOT_PACKAGES=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd python3-pyatspi
    at-spi2-core dbus dbus-x11 xvfb xauth openbox x11-utils xdotool procps locales
    libqt6widgets6 libqt6gui6 fonts-wine fonts-liberation)
ROOT_BACKPORTS=()
case $setup in
trixie)
    ROOT_SUITE=trixie
    # The browser in which the web page is heard.
    ROOT_PACKAGES+=(chromium)
    ROOT_SOURCES=$(root_sources trixie updates)
    ;;
bookworm-backports)
    ROOT_SUITE=bookworm
    ROOT_SOURCES=$(root_sources bookworm updates backports)
    # Orca from the backports, with the newer AT-SPI it needs from there;
    # everything else from the release.
    ROOT_BACKPORTS=(orca)
    ;;
*) root_die "unknown set-up $setup (trixie or bookworm-backports)" ;;
esac
ROOT_NAME=orca-$setup
ROOT_LOCALE=ru_RU.UTF-8
root_begin
root_make

# ---- This run: an overlay of the root --------------------------------------
root_overlay
root=$ROOT_DIR
cp "$deb" "$root/tmp/" && chmod 644 "$root/tmp/${deb##*/}"
root_phase "apt-get install ./${deb##*/}"
in_root "$root" -- apt-get install -y -q --no-install-recommends "/tmp/${deb##*/}" >"$ROOT_SCRATCH/install.log" 2>&1 ||
    { tail -n 30 "$ROOT_SCRATCH/install.log"; root_die "apt-get install ./${deb##*/} failed"; }
program=$(in_root "$root" -- dpkg-query -L reversedigits | grep -m1 '^/usr/bin/')
[ -n "$program" ] || root_die "the package installs no program under /usr/bin"
mkdir -p "$root/opt/a11y"
cp "$here"/*.py "$here/run_orca.sh" "$root/opt/a11y/"
target=$program
if [ -n "${ORCA_ROOT_PAGE:-}" ]; then
    [ "$setup" = trixie ] || root_die "the web page is heard in the trixie root only"
    cp -r "$ORCA_ROOT_PAGE" "$root/opt/page" && cp "$here/../../scripts/web/serve.py" "$root/opt/a11y/" ||
        root_die "cannot copy the page $ORCA_ROOT_PAGE into the root"
    target=/opt/page
fi
# shellcheck disable=SC2016 # dpkg-query's own fields
versions=$(in_root "$root" -- dpkg-query -W -f '${db:Status-Abbrev}${Package} ${Version}\n' orca libqt6core6t64 \
    libqt6core6 at-spi2-core speech-dispatcher 2>/dev/null | awk '$1 == "ii" { printf "%s%s %s", sep, $2, $3; sep = ", " }')
root_phase "run_orca.sh $target in the $setup root ($versions)"
# ORCA_KEEP=1 keeps the run's files (Orca's log, the program's output) in a
# folder of this machine's, as run_orca.sh does.
keep=()
if [ -n "${ORCA_KEEP:-}" ]; then
    kept=$(mktemp -d "$ROOT_CACHE/kept.XXXXXX")
    mkdir -p "$root/kept" && mount --bind "$kept" "$root/kept" && keep=(ORCA_KEEP=1 TMPDIR=/kept)
    echo "run_orca.sh's files will be kept under $kept"
fi
. "$here/../common/window_facts.sh"
in_root "$root" -- env CI="${CI:-}" "${keep[@]}" WINDOW_CAPTION="$Caption" \
    /opt/a11y/run_orca.sh "$target" "$@"
status=$?
root_phase "done (status $status)"
exit "$status"
