#!/usr/bin/env bash
# Builds the program for release and makes its Debian and RPM packages with
# CPack: build-pkg/reversedigits_1.0.0_amd64.deb and
# build-pkg/reversedigits-1.0.0-1.x86_64.rpm.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# Debian's own compiler and linker flags for packages, all hardening on; the
# package preset takes them from the environment.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS)
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CPPFLAGS CXXFLAGS LDFLAGS
build_project package
cpack --preset package
ls -l build-pkg/*.deb build-pkg/*.rpm
