# What bench.sh and bench/wine_bench.sh share: their private X server,
# reading a process's CPU time, wake-ups and memory, medians, and the table.
# Sourced.

# start_x DIR: a private X server (Xvfb, 1280 x 800, 24 bits) for the
# measurements, on a display it picks itself, noted in DIR; sets DISPLAY, and
# xvfb to the server's process, which the caller ends.
start_x() {
    exec 5>"$1/display"
    Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    exec 5>&-
    for _ in $(seq 50); do [ -s "$1/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$1/display")"
}

InputCaption='Ввод целого числа'
# wait_window_named NAME: prints the id of the first visible window called
# NAME once there is one (30 s at most); wait_window_gone NAME: until there
# is none.
wait_window_named() {
    local id deadline=$((SECONDS + 30))
    until id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) && [ -n "$id" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    echo "$id"
}
wait_window_gone() {
    local deadline=$((SECONDS + 30))
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# CPU time of all threads in ns, and their context switches.
# printf: awk would print a sum past 2^31 in exponent form, which bash cannot add.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s+=$1} END {printf "%.0f\n", s}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {s+=$2} END {print s}'; }
status() { awk -v k="$2:" '$1==k {print $2}' /proc/"$1"/status; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b + 0 > 0) printf "%.2f", a/b}'; }
per_s() { awk -v w="$1" 'BEGIN {printf "%.1f", w/10}'; }

# startups RUNS DIR: starts floor, text and app in turn RUNS times through
# xprobe ($probe, commands from who_cmd), noting into DIR the times to map
# and first paint and the CPU time (all threads) up to the first paint, read
# just after it; each is ended with stop_program PID.
startups() {
    local i who pid map paint
    for i in $(seq "$1"); do
        for who in floor text app; do
            # shellcheck disable=SC2046 # the command and its arguments, split on purpose
            read -r pid map _ paint _ < <("$probe" launch $(who_cmd $who))
            echo "$map" >>"$2/$who.map"
            echo "$paint" >>"$2/$who.paint"
            awk -v ns="$(cpu_ns "$pid")" 'BEGIN {printf "%.1f\n", ns / 1e6}' >>"$2/$who.cpu"
            stop_program "$pid"
            sleep 0.2
        done
    done
}

# collect DIR: the medians and the memory and Idle figures of floor, text and
# app from the files the measuring left in DIR, as ${who}_map and so on.
collect() {
    local who
    for who in floor text app; do
        declare -g "${who}_map=$(median <"$1/$who.map")" "${who}_paint=$(median <"$1/$who.paint")" \
            "${who}_cpu=$(median <"$1/$who.cpu")"
        read -r "${who}_hwm" "${who}_rss" <"$1/$who.mem"
        read -r "${who}_idle" "${who}_wake" <"$1/$who.idle"
    done
}

# table_header PROGRAM FLOOR: the table's head, naming the first two columns.
table_header() {
    printf '| %-40s | %14s | %14s | %6s | %14s | %6s |\n' "measure" "$1" "$2" "ratio" "floor + text" "ratio"
    printf '|%s|%s|%s|%s|%s|%s|\n' "------------------------------------------" "----------------" "----------------" "--------" "----------------" "--------"
}

# A row: measure, unit, then the program's, the floor's and the text floor's
# figures; the ratios are the program's to each floor.
row() {
    local cells=() i
    for i in 3 4 5; do
        if [ -n "${!i}" ]; then cells+=("$(printf '%11s %-2s' "${!i}" "$2")"); else cells+=(""); fi
    done
    local ratios=("" "")
    [ -n "$4" ] && [ "$2" != B ] && ratios[0]=$(ratio "$3" "$4")
    [ -n "$5" ] && ratios[1]=$(ratio "$3" "$5")
    printf '| %-40s | %14s | %14s | %6s | %14s | %6s |\n' \
        "$1" "${cells[0]}" "${cells[1]}" "${ratios[0]}" "${cells[2]}" "${ratios[1]}"
}

# The rows both tables have: start-up, memory and Idle.
common_rows() {
    row "exec to map (median of $runs)" ms "$app_map" "$floor_map" "$text_map"
    row "exec to first paint (median of $runs)" ms "$app_paint" "$floor_paint" "$text_paint"
    row "CPU time to first paint (median)" ms "$app_cpu" "$floor_cpu" "$text_cpu"
    row "peak resident (VmHWM)" kB "$app_hwm" "$floor_hwm" "$text_hwm"
    row "settled resident (VmRSS after 5 s)" kB "$app_rss" "$floor_rss" "$text_rss"
}
