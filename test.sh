#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${PACKAGES[@]}"
build_project default
# All but the screen reader's test, which takes minutes of speech (.ci/run
# runs it).
ctest --preset default
