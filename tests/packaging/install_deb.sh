#!/usr/bin/env bash
# Installs the .deb the way a school's administrator would, on a fresh minimal
# Debian 12 made here with debootstrap: `apt-get install ./….deb` without
# recommended packages, so that the declared dependencies alone must bring Qt
# and the fonts. Then a pupil starts the installed program from its desktop
# entry on a private X server (outside the root, its socket shared), its
# window shows and takes a number, closing it ends the program with status 0,
# and `apt-get purge` takes away every file the package brought.
#   install_deb.sh <reversedigits_….deb>
# Needs root and Debian's archive; the minimal root is made once a day
# (scripts/debian-root.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
id=io.github.reversedigits.ReverseDigits
package=reversedigits

. "$here/../../scripts/debian-root.sh"
root_require
. "$here/../common/x11/xsession.sh"
. "$here/../common/x11/window.sh"
missing=$(xs_missing_tools)
[ -z "$missing" ] || tool_missing "missing tools: $missing(Debian: xvfb openbox xdotool x11-utils wmctrl imagemagick)"
# Everything mounted or started here lives in namespaces of its own, so that
# not even a killed test can leave a mount or a process behind.
root_enter_namespace "$0" "$@"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die() { root_die "$@"; }
phase() { root_phase "$@"; }

# ---- A private X server, started before anything is mounted -----------------
xs_start_x 1280 800 || die "no X server"

root_begin
root_on_exit() {
    local pid
    xs_cleanup
    # Whatever still runs inside the root was started by this test.
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$ROOT_DIR" ] && kill -KILL "${pid#/proc/}" 2>/dev/null
    done
    return 0
}

# ---- The pristine root of the day, and this run's overlay of it --------------
ROOT_NAME=fresh-bookworm
ROOT_SUITE=bookworm
ROOT_SOURCES=$(root_sources bookworm updates)
ROOT_DAY=$(date -u +%Y%m%d)
fresh_root_prepare() { in_root "$1" -- useradd --create-home --uid 1000 pupil; }
ROOT_PREPARE=fresh_root_prepare
root_make
phase "an overlay of the pristine root"
root_overlay
root=$ROOT_DIR
scratch=$ROOT_SCRATCH
mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" ||
    die "cannot bind /tmp/.X11-unix into the root"

# Every name in the root but the kernel's, the logs, apt's and dpkg's own
# books and the scratch places.
snapshot() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
        -o -path ./var/log -o -path ./var/cache/apt -o -path ./var/lib/apt -o -path ./var/lib/dpkg \
        -o -path ./var/cache/debconf \) -prune -o -printf '/%P\n' | LC_ALL=C sort) >"$scratch/$1"
}

# ---- Install ---------------------------------------------------------------
# First what apt finds the package needs, by its declared dependencies alone;
# then the package itself, on a root that is the reference for the purge.
phase "apt-get update"
in_root "$root" -- apt-get update -qq >"$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; die "apt-get update failed"; }
cp "$deb" "$root/tmp/" && chmod 644 "$root/tmp/${deb##*/}"
local_deb=/tmp/${deb##*/}
in_root "$root" -- apt-get install -s --no-install-recommends "$local_deb" >"$scratch/plan.log" 2>&1 ||
    { cat "$scratch/plan.log"; die "apt cannot install the package"; }
mapfile -t needed < <(awk '$1 == "Inst" && $2 != "'"$package"'" { print $2 }' "$scratch/plan.log")
phase "apt-get install --no-install-recommends: the ${#needed[@]} packages the dependencies bring"
in_root "$root" -- apt-get install -y -q --no-install-recommends "${needed[@]}" >"$scratch/deps.log" 2>&1 ||
    { tail -n 30 "$scratch/deps.log"; die "installing the dependencies failed"; }
snapshot before
phase "apt-get install --no-install-recommends ./${deb##*/}"
in_root "$root" -- apt-get install -y -q --no-install-recommends "$local_deb" >"$scratch/install.log" 2>&1 ||
    { tail -n 30 "$scratch/install.log"; die "apt-get install failed"; }
others=$(grep '^Setting up ' "$scratch/install.log" | grep -v "^Setting up $package " || true)
[ -z "$others" ] || fail "installing the package set up more than the planned packages: $others"
for pkg in "$package" libqt6widgets6 libqt6gui6 libqt6core6 fonts-wine fonts-liberation; do
    [ "$(in_root "$root" -- dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null)" = "ii " ] ||
        fail "$pkg is not installed by the package's dependencies"
done
[ -n "$(find "$root/usr/lib" -name libqxcb.so)" ] || fail "no X11 platform plugin (libqxcb.so) in the root"
# Wine's Tahoma lies outside fontconfig's folders; the program loads it from there.
[ -f "$root/usr/share/wine/fonts/tahoma.ttf" ] || fail "no Tahoma at /usr/share/wine/fonts/tahoma.ttf"
[ -n "$(find "$root/usr/share/fonts" -name LiberationMono-Regular.ttf)" ] || fail "no Liberation Mono in the root"
install -d -m 700 -o 1000 -g 1000 "$root/run/user/1000"
snapshot installed
# Installing brought the package's own files and nothing else.
in_root "$root" -- dpkg-query -L "$package" | LC_ALL=C sort >"$scratch/package-paths"
LC_ALL=C comm -13 "$scratch/before" "$scratch/installed" | LC_ALL=C comm -23 - "$scratch/package-paths" >"$scratch/extra"
[ -s "$scratch/extra" ] && { fail "installing made files that are not the package's:"; sed 's/^/  /' "$scratch/extra"; }
echo "installed: ${#needed[@]} packages by the dependencies, then $(LC_ALL=C comm -13 "$scratch/before" "$scratch/installed" | grep -c .) paths of $package"

# ---- A pupil starts it from the desktop entry --------------------------------
entry=$root/usr/share/applications/$id.desktop
[ -f "$entry" ] || die "the package installs no desktop entry $id.desktop"
command=$(sed -n 's/^Exec=//p' "$entry")
cat >"$scratch/start" <<EOF
#!/bin/sh
exec chroot --userspec=1000:1000 "$root" env -i DISPLAY="\$DISPLAY" HOME=/home/pupil USER=pupil LANG=C.UTF-8 \
    PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR=/run/user/1000 DBUS_SESSION_BUS_ADDRESS=disabled: $command
EOF
chmod 755 "$scratch/start"
phase "starting '$command' as the pupil"
if xs_start_app "$scratch/start"; then
    props=$(xprop -id "$XS_WIN")
    grep -qF "_NET_WM_NAME(UTF8_STRING) = \"$Caption\"" <<<"$props" || fail "the window's title is not the caption"
    grep -qF "WM_CLASS(STRING) = \"Project1\", \"$(sed -n 's/^StartupWMClass=//p' "$entry")\"" <<<"$props" ||
        fail "the window's class is not the entry's StartupWMClass: $(grep '^WM_CLASS' <<<"$props")"
    [ "${XS_W}x${XS_H}" = "${WindowWidth}x$WindowHeight" ] ||
        fail "the window is ${XS_W}x${XS_H}, not ${WindowWidth}x$WindowHeight"
    # One step that needs the fonts, the glyphs and the input dialog.
    if win_locate_page && win_start_run && win_press next && win_answer 120; then
        xs_wait "line 6 highlighted" win_shows_line 6 || fail "no line 6 highlighted after answering 120"
    else
        fail "could not start a run and answer the dialog"
    fi
    if xs_close_app; then
        [ "$XS_STATUS" -eq 0 ] || fail "the program ended with status $XS_STATUS"
        echo "window: title, class and size as designed; a step for n = 120 shown; closed with status 0"
    else
        fail "the program did not end when its window was closed"
    fi
else
    fail "the installed program shows no window"
fi
[ "$failures" -eq 0 ] || { echo "--- program output:"; cat "$XS_DIR/app.log"; }
snapshot ran
diff "$scratch/installed" "$scratch/ran" | sed -n 's/^[<>] /  /p' >"$scratch/written"
[ -s "$scratch/written" ] && { fail "running the program changed files:"; cat "$scratch/written"; }

# ---- Purge -----------------------------------------------------------------
phase "apt-get purge $package"
in_root "$root" -- apt-get purge -y -q "$package" >"$scratch/purge.log" 2>&1 || { cat "$scratch/purge.log"; die "apt-get purge failed"; }
in_root "$root" -- dpkg-query -W "$package" >/dev/null 2>&1 && fail "dpkg still knows $package after the purge"
ls "$root/var/lib/dpkg/info/$package".* >/dev/null 2>&1 && fail "dpkg's files of $package are left"
# The root is again what it was before the package came, name for name.
snapshot purged
LC_ALL=C comm -13 "$scratch/before" "$scratch/purged" >"$scratch/left"
LC_ALL=C comm -23 "$scratch/before" "$scratch/purged" >"$scratch/lost"
[ -s "$scratch/left" ] && { fail "left behind after the purge:"; sed 's/^/  /' "$scratch/left"; }
[ -s "$scratch/lost" ] && { fail "gone after the purge, though there before the package:"; sed 's/^/  /' "$scratch/lost"; }
[ -s "$scratch/left" ] || [ -s "$scratch/lost" ] ||
    echo "purged: the root has the same $(grep -c . "$scratch/purged") paths as before the package"

phase "done"
[ "$failures" -eq 0 ] || exit 1
echo "deb: installed with its dependencies on a fresh Debian 12, ran, closed and purged without a trace"
