#!/usr/bin/env bash
# Builds the bare Qt window for the web (bench/web/CMakeLists.txt) into
# build-web-bench/page, in the Debian 13 root against the static Qt for
# WebAssembly that ./web.sh uses (both cached: made by ./web.sh first).
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/setup.sh
. scripts/debian-root.sh

root=$(scripts/web/root.sh | tail -n 1)
# WEB_FLOOR_QT: another static Qt for WebAssembly to build the floor with
# (such as the fuller Qt the page was first built with); by default the
# page's own.
WEB_QT=${WEB_FLOOR_QT:-$(scripts/web/build-qt.sh | tail -n 1)}
# The emsdk folder that ./web.sh makes (Qt's CMake files look for it).
emsdk=$PWD/build-web/emsdk
[ -f "$emsdk/.emscripten" ] || { echo "no $emsdk: run ./web.sh --no-serve first" >&2; exit 1; }
toolchain=$WEB_QT/lib/cmake/Qt6/qt.toolchain.cmake
forget_configuration build-web-bench "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain"
mkdir -p build-web-bench
# Configured as the program's page is (the web preset of CMakePresets.json).
in_root "$root" "$PWD" -- env EMSDK="$emsdk" sh -c '
    cd "$1" && cmake -S bench/web -B build-web-bench -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_TOOLCHAIN_FILE="$2" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF >/dev/null &&
    nice -n 10 cmake --build build-web-bench' sh "$PWD" "$toolchain"
