#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh

ensure_packages "${PACKAGES[@]}"
# The program alone, in build/ beside the tests that ./test.sh builds.
build_project default program

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG

There is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY
is set). The program is built as build/app/Project1. To run it without a
screen, start it under a virtual X server:

    xvfb-run -a -s '-screen 0 1280x800x24' build/app/Project1

or run ./run.sh from a desktop session.
MSG
    exit 2
fi
exec build/app/Project1
