#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${PACKAGES[@]}"
build_project build -DBUILD_TESTING=ON
cd build
# The screen reader's test takes minutes of speech; .ci/run runs it.
ctest --output-on-failure --timeout 300 -j2 -LE screenreader
