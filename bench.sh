#!/usr/bin/env bash
# Measures the program against a bare Qt 6 window of the same size (the
# toolkit's floor), program by program in turn so that drift cancels out,
# on a private Xvfb. A third column shows that window with one line of text:
# what any window that shows text pays on top of the bare floor. Prints a
# table; takes about five minutes. Then the same for the Windows program
# under Wine, when ./windows.sh has built it.
#   ./bench.sh [RUNS]            RUNS start-ups of each (default 9, at least 7)
#   ./bench.sh --windows [RUNS]  only the Windows program
#   ./bench.sh --web [RUNS]      the web page against a bare Qt window's page
#                                in headless chromium (bench/web/bench.sh;
#                                RUNS 7 by default); needs ./web.sh --no-serve
#   ./bench.sh --web --slow [RUNS]  the same on a slow school PC: CPU 8 times
#                                slower, 20 Mbit/s, 40 ms, gzip only
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
if [ "${1:-}" = --web ]; then
    shift
    exec bench/web/bench.sh "$@"
fi
windows_only=0
if [ "${1:-}" = --windows ]; then
    windows_only=1
    shift
fi
runs=${1:-9}
ensure_packages "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
mkdir -p build-bench
gcc -O2 -Wall -Wextra -o build-bench/xprobe bench/xprobe.c -lX11 -lXdamage -lXtst
probe=build-bench/xprobe

# 6. The Windows program under Wine against the bare static Qt window, when
# both exist: Project1.exe of the Windows build (WINDOWS_PROGRAM, or
# build-windows/Project1.exe) and the static Qt it was built with.
windows_bench() {
    local win_app=${WINDOWS_PROGRAM:-build-windows/Project1.exe} qt_prefix="" toolchain
    toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$(dirname "$win_app")/CMakeCache.txt" 2>/dev/null || true)
    [ -n "$toolchain" ] && qt_prefix=${toolchain%/lib/cmake/Qt6/qt.toolchain.cmake}
    if [ ! -f "$win_app" ] || [ ! -f "$qt_prefix/.complete" ] || ! command -v wine >/dev/null; then
        echo
        echo "The Windows program is not measured: it needs Project1.exe (./windows.sh), the static Qt it was built with and Wine."
        return 0
    fi
    forget_configuration build-bench-windows "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6"
    cmake -S bench/windows -B build-bench-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/scripts/windows/mingw-toolchain.cmake" >/dev/null
    cmake --build build-bench-windows >/dev/null
    local setup
    setup=$(ls "$(dirname "$win_app")"/ReverseDigits-*-setup.exe 2>/dev/null | head -n1 || true)
    bench/wine_bench.sh "$runs" "$probe" "$win_app" build-bench-windows/floor.exe "$setup"
}
if [ "$windows_only" -eq 1 ]; then
    windows_bench
    exit 0
fi

build_project bench >/dev/null

app=build-bench/app/Project1
floor=build-bench/bench/floor
. bench/measure.sh
tmp=$(mktemp -d)
cleanup() { kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
start_x "$tmp"
export XDG_RUNTIME_DIR=$tmp LC_ALL=C.UTF-8

# The three programs, by name.
who_cmd() {
    case $1 in
    floor) echo "$floor" ;;
    text) echo "$floor text" ;;
    app) echo "$app" ;;
    esac
}

# 1. Start-up, interleaved.
stop_program() { kill "$1"; wait "$1" 2>/dev/null || true; }
startups "$runs" "$tmp"

# 2. Memory, then 10 s of Idle: the window as it starts.
for who in floor text app; do
    # shellcheck disable=SC2046
    read -r pid _ _ _ window < <("$probe" launch $(who_cmd $who))
    sleep 5
    echo "$(status "$pid" VmHWM) $(status "$pid" VmRSS)" >"$tmp/$who.mem"
    c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
    sleep 10
    echo "$(( ($(cpu_ns "$pid") - c0) / 1000 )) $(( $(switches "$pid") - s0 ))" >"$tmp/$who.idle"
    if [ $who = app ]; then
        # 3. 10 s of Auto: Shift+F9, then n typed into the dialog of step 1.
        # No window manager here: the window is given the focus by hand.
        "$probe" focus "$window"
        sleep 0.3
        "$probe" keys shift+F9
        dialog=$(wait_window_named "$InputCaption") || { echo "the input dialog did not open" >&2; exit 1; }
        "$probe" focus "$dialog"
        "$probe" keys 2 1 4 7 4 8 3 6 4 7 Return
        wait_window_gone "$InputCaption" || { echo "the input dialog did not close" >&2; exit 1; }
        c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
        sleep 10
        echo "$(( ($(cpu_ns "$pid") - c0) / 1000 )) $(( $(switches "$pid") - s0 ))" >"$tmp/app.auto"
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
done

# 4. Binary sizes, stripped (the floor's two windows are one binary).
for who in floor app; do
    strip -o "$tmp/$who.stripped" "$(who_cmd $who)"
    stat -c %s "$tmp/$who.stripped" >"$tmp/$who.size"
done

# 5. The engine and the rhythm of Auto, on the form itself.
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_steps >"$tmp/steps" 2>&1 || true
steps_ns=$(awk '/RESULT : BenchSteps::oneStep/ {getline; print $1}' "$tmp/steps")
run_ns=$(awk '/RESULT : BenchSteps::wholeRun/ {getline; print $1}' "$tmp/steps")
rhythm=$(grep -o 'median.*' "$tmp/steps" || echo "not measured")
# Qt Test runs itself under callgrind and counts the instructions of the
# measured block alone.
instr=""; step_instr=""
if command -v valgrind >/dev/null; then
    QT_QPA_PLATFORM=offscreen build-bench/bench/bench_steps -callgrind wholeRun oneStep >"$tmp/cg" 2>&1 || true
    instr=$(awk '/RESULT : BenchSteps::wholeRun/ {getline; gsub(",","",$1); print $1}' "$tmp/cg")
    step_instr=$(awk '/RESULT : BenchSteps::oneStep/ {getline; gsub(",","",$1); print $1}' "$tmp/cg")
fi

collect "$tmp"
read -r auto_cpu auto_wake <"$tmp/app.auto"

echo
echo "Benchmark $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
table_header program floor
common_rows
row "stripped binary" B "$(cat "$tmp/app.size")" "$(cat "$tmp/floor.size")" ""
row "CPU in 10 s Idle" us "$app_idle" "$floor_idle" "$text_idle"
row "wake-ups per second in Idle" "" "$(per_s "$app_wake")" "$(per_s "$floor_wake")" "$(per_s "$text_wake")"
row "CPU in 10 s Auto" us "$auto_cpu" "" ""
row "wake-ups per second in Auto" "" "$(per_s "$auto_wake")" "" ""
row "one DoStep (QBENCHMARK)" ms "${steps_ns:-?}" "" ""
row "whole run by hand, n = 2147483647" ms "${run_ns:-?}" "" ""
row "  one DoStep (callgrind)" Ir "${step_instr:-?}" "" ""
row "  whole run (callgrind)" Ir "${instr:-?}" "" ""
echo
echo "Auto, end of one step to start of the next: $rhythm"

windows_bench
