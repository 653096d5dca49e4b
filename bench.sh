#!/usr/bin/env bash
# Measures the program against a bare Qt 6 window of the same size (the
# toolkit's floor), program by program in turn so that drift cancels out,
# on a private Xvfb. Prints a table; takes about three minutes.
#   ./bench.sh [RUNS]     RUNS start-ups of each (default 9, at least 7)
set -euo pipefail
cd "$(dirname "$0")"
. scripts/setup.sh
runs=${1:-9}
ensure_packages "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build_project build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DBUILD_BENCH=ON >/dev/null
gcc -O2 -Wall -Wextra -o build-bench/xprobe bench/xprobe.c -lX11 -lXdamage -lXtst

app=build-bench/app/Project1
floor=build-bench/bench/floor
probe=build-bench/xprobe
tmp=$(mktemp -d)
exec 5>"$tmp/display"
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 5>&-
cleanup() { kill "$xvfb" 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
export XDG_RUNTIME_DIR=$tmp LC_ALL=C.UTF-8

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# CPU time of all threads in ns, and their context switches.
# printf: awk would print a sum past 2^31 in exponent form, which bash cannot add.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s+=$1} END {printf "%.0f\n", s}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {s+=$2} END {print s}'; }
status() { awk -v k="$2:" '$1==k {print $2}' /proc/"$1"/status; }

# 1. Start-up, interleaved.
for i in $(seq "$runs"); do
    for who in floor app; do
        prog=$floor; [ $who = app ] && prog=$app
        read -r pid map expose paint < <("$probe" launch "$prog")
        echo "$map" >>"$tmp/$who.map"; echo "$paint" >>"$tmp/$who.paint"
        kill "$pid"; wait "$pid" 2>/dev/null || true
        sleep 0.2
    done
done

# 2. Memory, then 10 s of Idle: the window as it starts.
for who in floor app; do
    prog=$floor; [ $who = app ] && prog=$app
    read -r pid _ < <("$probe" launch "$prog")
    sleep 5
    echo "$(status "$pid" VmHWM) $(status "$pid" VmRSS)" >"$tmp/$who.mem"
    c0=$(cpu_ns "$pid"); s0=$(switches "$pid")
    sleep 10
    echo "$(( ($(cpu_ns "$pid") - c0) / 1000 )) $(( $(switches "$pid") - s0 ))" >"$tmp/$who.idle"
    if [ $who = app ]; then
        # 3. 10 s of Auto: Shift+F9, then n typed into the dialog of step 1.
        "$probe" keys shift+F9
        sleep 1.5
        "$probe" keys 2 1 4 7 4 8 3 6 4 7 Return
        sleep 1
        c0=$(cpu_ns "$pid")
        sleep 10
        echo "$(( ($(cpu_ns "$pid") - c0) / 1000 ))" >"$tmp/app.auto"
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
done

# 4. Binary sizes, stripped.
for who in floor app; do
    prog=$floor; [ $who = app ] && prog=$app
    strip -o "$tmp/$who.stripped" "$prog"
    stat -c %s "$tmp/$who.stripped" >"$tmp/$who.size"
done

# 5. The engine and the rhythm of Auto, on the form itself.
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_steps >"$tmp/steps" 2>&1 || true
steps_ns=$(awk '/RESULT : BenchSteps::oneStep/ {getline; print $1}' "$tmp/steps")
run_ns=$(awk '/RESULT : BenchSteps::wholeRun/ {getline; print $1}' "$tmp/steps")
rhythm=$(grep -o 'median.*' "$tmp/steps" || echo "not measured")
instr=""
if command -v valgrind >/dev/null; then
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" \
        build-bench/bench/bench_steps wholeRun -iterations 1 >/dev/null 2>&1 || true
    instr=$(callgrind_annotate "$tmp/cg" 2>/dev/null | awk '/BenchSteps::wholeRun\(\)/ && !/::run/ {gsub(",","",$1); print $1; exit}')
fi

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a/b}'; }
fm=$(median <"$tmp/floor.map"); am=$(median <"$tmp/app.map")
fp=$(median <"$tmp/floor.paint"); ap=$(median <"$tmp/app.paint")
read -r fh fr <"$tmp/floor.mem"; read -r ah ar <"$tmp/app.mem"
read -r fc fw <"$tmp/floor.idle"; read -r ac aw <"$tmp/app.idle"

echo
echo "Benchmark $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)"
printf '| %-38s | %14s | %14s | %7s |\n' "measure" "program" "floor" "ratio"
printf '|%s|%s|%s|%s|\n' "----------------------------------------" "----------------" "----------------" "---------"
printf '| %-38s | %11s ms | %11s ms | %7s |\n' "exec to map (median of $runs)" "$am" "$fm" "$(ratio "$am" "$fm")"
printf '| %-38s | %11s ms | %11s ms | %7s |\n' "exec to first paint (median of $runs)" "$ap" "$fp" "$(ratio "$ap" "$fp")"
printf '| %-38s | %11s kB | %11s kB | %7s |\n' "peak resident (VmHWM)" "$ah" "$fh" "$(ratio "$ah" "$fh")"
printf '| %-38s | %11s kB | %11s kB | %7s |\n' "settled resident (VmRSS after 5 s)" "$ar" "$fr" "$(ratio "$ar" "$fr")"
printf '| %-38s | %14s | %14s | %7s |\n' "stripped binary (bytes)" "$(cat "$tmp/app.size")" "$(cat "$tmp/floor.size")" ""
printf '| %-38s | %11s us | %11s us | %7s |\n' "CPU in 10 s Idle" "$ac" "$fc" ""
printf '| %-38s | %14s | %14s | %7s |\n' "wake-ups per second in Idle" "$(awk -v w="$aw" 'BEGIN {printf "%.1f", w/10}')" "$(awk -v w="$fw" 'BEGIN {printf "%.1f", w/10}')" ""
printf '| %-38s | %11s us | %14s | %7s |\n' "CPU in 10 s Auto" "$(cat "$tmp/app.auto")" "" ""
printf '| %-38s | %14s | %14s | %7s |\n' "one DoStep (QBENCHMARK, ms)" "${steps_ns:-?}" "" ""
printf '| %-38s | %14s | %14s | %7s |\n' "whole run by hand, n = 2147483647 (ms)" "${run_ns:-?}" "" ""
printf '| %-38s | %14s | %14s | %7s |\n' "  the same in instructions (callgrind)" "${instr:-?}" "" ""
echo
echo "Auto, end of one step to start of the next: $rhythm"
