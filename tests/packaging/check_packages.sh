#!/usr/bin/env bash
# Checks the packages that ./package.sh made, without installing them: lintian
# on the .deb, rpmlint on the .rpm, the dependencies each declares, the
# metadata they ship, and that both hold the same files with the same modes.
#   check_packages.sh <folder with the .deb and the .rpm>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1
id=io.github.reversedigits.ReverseDigits

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

. "$here/../../scripts/require.sh"
require_tools dpkg-deb:dpkg lintian:lintian rpm:rpm rpmlint:rpmlint appstreamcli:appstream \
    desktop-file-validate:desktop-file-utils

shopt -s nullglob
debs=("$dir"/reversedigits_*.deb)
rpms=("$dir"/reversedigits-*.rpm)
if [ "${#debs[@]}" -ne 1 ] || [ "${#rpms[@]}" -ne 1 ]; then
    echo "FAIL: want one .deb and one .rpm in $dir, found ${#debs[@]} and ${#rpms[@]} (run ./package.sh)"
    exit 1
fi
deb=${debs[0]}
rpm=${rpms[0]}
echo "packages: $(stat -c '%n %s bytes' "$deb"), $(stat -c '%n %s bytes' "$rpm")"

# ---- lintian: no error; what else it says is printed -------------------------
echo "--- lintian"
lintian --pedantic --display-info --display-experimental --fail-on error "$deb" || fail "lintian reports errors"

# ---- rpmlint, with the settings that suit every RPM distribution --------------
echo "--- rpmlint"
rpmlint -c "$here/rpmlint.toml" "$rpm" || fail "rpmlint reports errors"

# ---- What each package asks the package manager for ---------------------------
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ *(.*//')
for pkg in libqt6widgets6 libqt6gui6 libqt6core6 fonts-wine fonts-liberation; do
    grep -qx "$pkg" <<<"$depends" || fail "the .deb does not depend on $pkg (Depends: $(dpkg-deb -f "$deb" Depends))"
done
requires=$(rpm -qp --requires "$rpm")
for req in 'libQt6Widgets.so.6()(64bit)' 'libQt6Gui.so.6()(64bit)' 'libQt6Core.so.6()(64bit)' \
    'font(tahoma)' 'font(liberationmono)'; do
    grep -qxF "$req" <<<"$requires" || fail "the .rpm does not require $req"
done

# ---- The same files, with the same modes, in both -----------------------------
# Directories aside: the .deb lists every directory on the way, the .rpm only
# those it owns.
deb_files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $1, $6 }' | sort)
rpm_files=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 !~ /^d/' | sort)
if [ "$deb_files" != "$rpm_files" ]; then
    fail "the .deb and the .rpm hold different files:"
    diff <(echo "$deb_files") <(echo "$rpm_files") | sed -n 's/^[<>]/  &/p'
fi
# The .rpm owns only its own directory: the others belong to the filesystem
# and the icon theme, and removing the package must not take them away.
rpm_dirs=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" | awk '$1 ~ /^d/ { print $2 }')
[ "$rpm_dirs" = /usr/share/doc/reversedigits ] || fail "the .rpm owns other directories than its own: $rpm_dirs"

# ---- The desktop entry and the AppStream metadata as shipped ------------------
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"
echo "--- appstreamcli"
appstreamcli validate --no-net --pedantic "$work/usr/share/metainfo/$id.metainfo.xml" ||
    fail "appstreamcli rejects the metadata"
desktop-file-validate "$work/usr/share/applications/$id.desktop" || fail "desktop-file-validate rejects the entry"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' \
    "$work/usr/share/metainfo/$id.metainfo.xml")
[ -f "$work/usr/share/applications/$launchable" ] || fail "the metadata launches '$launchable', which is not shipped"
file -b "$work/usr/bin/Project1" | grep -q ', stripped' || fail "the program is not stripped"

[ "$failures" -eq 0 ] || exit 1
echo "packages: lintian and rpmlint without errors, same files in both, metadata valid"
