#!/usr/bin/env bash
# Builds the program for release and makes its Debian and RPM packages with
# CPack: build-pkg/reversedigits_1.0.0_amd64.deb and
# build-pkg/reversedigits-1.0.0-1.x86_64.rpm.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

# Debian's own compiler and linker flags for packages, all hardening on.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-pkg -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build build-pkg
(cd build-pkg && cpack)
ls -l build-pkg/*.deb build-pkg/*.rpm
