#!/usr/bin/env bash
# Links a Windows executable so that --gc-sections drops the functions that
# nothing calls, which MinGW's linker on its own does not do: its default
# script keeps every .pdata section (the unwind data of each function, which
# Windows needs to unwind through it, for C++ exceptions too), and each of
# them refers to its function, so no function with unwind data is dropped.
# Used as CMake's RULE_LAUNCH_LINK, in front of the link command:
#
#   scripts/windows/gc-link.sh <compiler> <arguments...> -o <program.exe> ...
#
# The linker never drops a .pdata or .xdata section (it keeps them all,
# whatever the script says), and with KEEP it also keeps what they refer to.
# So:
# 1. A first link with no KEEP on the unwind data: its map tells which code
#    sections are reachable without it. Its output is thrown away.
# 2. The next link KEEPs the unwind data of exactly that code (the .pdata
#    section named like the code's .text section, from the same object
#    file); what that unwind data refers to (personality routines, the
#    types a catch names) may bring in more code, so this repeats until no
#    code is added: then all code in the program has its unwind data kept.
# 3. The last link also discards the unwind data of the dropped code, which
#    would otherwise stay as entries pointing nowhere (at address 0) in the
#    program's function table, which Windows searches to unwind.
# 4. Checked on the result: the code placed is the code whose unwind data is
#    kept, and no function table entry points nowhere. If either fails, the
#    program is linked again the ordinary way, with a warning.
set -euo pipefail
command=("$@")
out=""
for ((i = 0; i < ${#command[@]}; i++)); do
    [ "${command[i]}" = -o ] && out=${command[i + 1]}
done
[ -n "$out" ] || exec "${command[@]}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ordinary() {
    echo "gc-link.sh: $1; linking $out the ordinary way" >&2
    exec "${command[@]}"
}
# The linker the compiler runs, and its built-in script.
ld=$("${command[0]}" -print-prog-name=ld)
"$ld" --verbose | sed -n '/^=====/,/^=====/p' | sed '1d;$d' >"$tmp/default.ld"
grep -q 'KEEP(\*(\.pdata\*))' "$tmp/default.ld" || ordinary "the linker's script keeps no .pdata"

# The command with another output file and more options.
run_link() {
    local target=$1
    shift
    local args=() i
    for ((i = 0; i < ${#command[@]}; i++)); do
        if [ "${command[i]}" = -o ]; then
            args+=(-o "$target")
            i=$((i + 1))
        else
            args+=("${command[i]}")
        fi
    done
    "${args[@]}" "$@"
}
# Object files as linker scripts name them: archive:member.
member_spec() { sed 's/^\([^ ]*\)(\([^()]*\)) /\1:\2 /'; }
# "FILE SECTION" for each code section (.text, .text$f, .text.unlikely.f ...)
# that a link map shows placed in the output.
placed_code() {
    awk '/^Linker script and memory map/ { m = 1; next }
         !m { next }
         /^ \.text/ { if (NF >= 4) print $4, $1; else pending = $1; next }
         pending != "" { if ($1 ~ /^0x/ && NF >= 3) print $3, pending; pending = "" }' "$1" |
        member_spec | sort -u
}
# "FILE SECTION" for each section of the given prefix that --print-gc-sections
# reported dropped (without the [COMDAT symbol] the linker appends).
dropped() {
    sed -n "s/.*removing unused section '\\($1[^'[]*\\)[^']*' in file '\\([^']*\\)'.*/\\2 \\1/p" "$2" |
        member_spec | sort -u
}
# The default script with the unwind data kept only for the code listed in
# $1 (FILE SECTION lines): one KEEP per object file.
script_keeping() {
    sed -n '1,/KEEP(\*(\.pdata\*))/p' "$tmp/default.ld" | sed '$d'
    sort "$1" | awk '
        function flush() { if (file != "") print "    KEEP(" file "(" names "))" }
        { sub(/^\.text/, ".pdata", $2) }
        $1 != file { flush(); file = $1; names = $2; next }
        { names = names " " $2 }
        END { flush() }'
    echo '    *(.pdata*)'
    sed -n '/KEEP(\*(\.pdata\*))/,$p' "$tmp/default.ld" | sed '1d' | sed 's/KEEP(\*(\.xdata\*))/*(.xdata*)/'
}

# 1. No unwind data kept (the link reports the references it then misses).
: >"$tmp/keep"
script_keeping "$tmp/keep" >"$tmp/pass.ld"
run_link "$tmp/pass.exe" -Wl,-T,"$tmp/pass.ld" -Wl,-Map,"$tmp/pass.map" -Wl,--noinhibit-exec \
    >"$tmp/pass.log" 2>&1 || true
placed_code "$tmp/pass.map" >"$tmp/reached"
[ -s "$tmp/reached" ] || ordinary "the first link placed no code"

# 2. Keep the unwind data of what was reached, until nothing more is.
for round in 1 2 3 4 5 6; do
    sort -u "$tmp/keep" "$tmp/reached" >"$tmp/keep.new"
    mv "$tmp/keep.new" "$tmp/keep"
    script_keeping "$tmp/keep" >"$tmp/pass.ld"
    status=0
    run_link "$out" -Wl,-T,"$tmp/pass.ld" -Wl,-Map,"$tmp/pass.map" -Wl,--print-gc-sections \
        >"$tmp/pass.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        grep -v "removing unused section" "$tmp/pass.log" >&2 || true
        exit "$status"
    fi
    placed_code "$tmp/pass.map" >"$tmp/reached"
    [ -n "$(comm -13 "$tmp/keep" "$tmp/reached")" ] || break
    [ "$round" -lt 6 ] || ordinary "the kept code still grew after $round rounds"
done
grep -v "removing unused section" "$tmp/pass.log" >&2 || true

# 3. Discard the unwind data of the code that was dropped.
dropped '\.text' "$tmp/pass.log" >"$tmp/gone"
{
    sed -n '1,/^SECTIONS/p' "$tmp/pass.ld"
    echo '{'
    echo '  /DISCARD/ : {'
    sort "$tmp/gone" | awk '
        function flush() { if (file != "") print "    " file "(" names ")" }
        { p = $2; x = $2; sub(/^\.text/, ".pdata", p); sub(/^\.text/, ".xdata", x) }
        $1 != file { flush(); file = $1; names = p " " x; next }
        { names = names " " p " " x }
        END { flush() }'
    echo '  }'
    sed -n '/^SECTIONS/,$p' "$tmp/pass.ld" | sed '1,2d'
} >"$tmp/final.ld"
run_link "$out" -Wl,-T,"$tmp/final.ld" -Wl,-Map,"$tmp/final.map"

# 4. The same code placed, and a function table without entries at 0.
placed_code "$tmp/final.map" >"$tmp/placed"
cmp -s "$tmp/placed" "$tmp/keep" || ordinary "the last link placed other code than the one before"
objdump=$("${command[0]}" -print-prog-name=objdump)
nowhere=$("$objdump" -p "$out" | awk '
    /^ImageBase/ { base = $2 }
    /Function Table/ { table = 1; next }
    table && $1 ~ /^[0-9a-f]+:$/ { if ($2 == base) n++ }
    END { print n + 0 }')
[ "$nowhere" -eq 0 ] || ordinary "$nowhere function table entries point nowhere"
