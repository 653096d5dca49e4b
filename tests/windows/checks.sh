# The checks of the Windows tests on winprobe's answers (see winesession.sh
# for ws_probe and ws_fact). Sourced.

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_fact KEY VALUE: the last probe answered KEY=VALUE.
expect_fact() {
    local got
    got=$(ws_fact "$1")
    [ "$got" = "$2" ] || fail "$1: Windows says '$got', want '$2'"
}

# All values of KEY in the last answer, one a line.
ws_facts_all() {
    awk -v key="$1" 'index($0, key "=") == 1 { print substr($0, length(key) + 2) }' <<<"$WS_FACTS"
}

# The project's version, which the build gives the tests.
Version=${PROJECT_VERSION:?the version of the project, which CTest gives the tests}

# The version record, the manifest and the icon group of an executable.
check_file_facts() {
    expect_fact version found
    expect_fact file_version "$Version"
    expect_fact product_version "$Version"
    expect_fact translation 040904E4
    [ "$(ws_facts_all translation | wc -l)" -eq 1 ] || fail "more than one translation: $(ws_facts_all translation)"
    local strings
    strings=$(ws_facts_all string | sort | tr '\n' ';')
    [ "$strings" = "040904E4/FileVersion=$Version;040904E4/ProductVersion=$Version;" ] ||
        fail "the version record's strings are not only the two versions: $strings"

    expect_fact manifest_count 1
    expect_fact manifest_id 1
    expect_fact manifest_assembly "Microsoft.Windows.Common-Controls 6.0.0.0"
    expect_fact manifest_level asInvoker
    expect_fact manifest_uiaccess false
    expect_fact manifest_elements \
        "assembly dependency dependentAssembly assemblyIdentity trustInfo security requestedPrivileges requestedExecutionLevel"
    expect_fact manifest_actctx ok
    # Under the manifest's activation context Windows loads comctl32 from the
    # side-by-side common controls 6 (Wine's copy calls itself 5.81 there).
    ws_fact comctl32_path | grep -qi 'common-controls_6595b64144ccf1df_6\.0\.' ||
        fail "the manifest does not bring common controls 6: comctl32 from '$(ws_fact comctl32_path)'"

    local size
    for size in 48 32 24 16; do
        ws_facts_all icon | grep -q "^$size bits=32 alpha=1 .* loaded=${size}x${size} " ||
            fail "no ${size} px 32-bit icon with alpha in the first icon group: $(ws_facts_all icon | tr '\n' ';')"
    done
}

# Caption and system menu with the close box only, the dialog frame, and no
# icon in the title bar.
check_dialog_frame() {
    expect_fact ws_caption 1
    expect_fact ws_sysmenu 1
    expect_fact ws_minimizebox 0
    expect_fact ws_maximizebox 0
    expect_fact ws_thickframe 0
    expect_fact ws_ex_dlgmodalframe 1
    # The title bar shows an icon set with WM_SETICON; with the dialog frame
    # a class icon is not shown, without it it would be.
    expect_fact icon_big 0
    expect_fact icon_small 0
    if [ "$(ws_fact ws_ex_dlgmodalframe)" != 1 ]; then
        expect_fact class_icon 0
        expect_fact class_icon_small 0
    fi
}

# The window rectangle (frame included) centred on the whole desktop, within
# a pixel of rounding.
check_centred() {
    local x y w h dx dy dw dh
    read -r x y w h <<<"$(ws_fact window_rect)"
    read -r dx dy dw dh <<<"$(ws_fact desktop_rect)"
    local offx=$((2 * x + w - 2 * dx - dw)) offy=$((2 * y + h - 2 * dy - dh))
    if [ "${offx#-}" -gt 2 ] || [ "${offy#-}" -gt 2 ]; then
        fail "window $w x $h at $x,$y is not centred on the desktop $dw x $dh at $dx,$dy"
    fi
}

# The X window Wine made for it is what a taskbar lists: one client with the
# caption, not marked to skip the taskbar.
check_taskbar_entry() {
    local clients id count=0 skip=""
    clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ',')
    if [ -z "$clients" ]; then
        echo "note: no window manager's client list; the taskbar entry is not checked"
        return
    fi
    for id in $clients; do
        if LC_ALL=C.UTF-8 xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -qF "= \"$1\""; then
            count=$((count + 1))
            xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q SKIP_TASKBAR && skip=$id
        fi
    done
    [ "$count" -eq 1 ] || fail "$count window manager clients show the caption, not one"
    [ -z "$skip" ] || fail "the window $skip asks to be left off the taskbar"
}

# wait_exit PID WHEN: the process ends within 30 s, with exit code 0.
wait_exit() {
    local deadline=$((SECONDS + 30)) code
    while kill -0 "$1" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            fail "the program did not end within 30 s $2"
            return
        fi
        sleep 0.1
    done
    wait "$1"
    code=$?
    [ "$code" -eq 0 ] || fail "exit code $code $2"
}

summary() {
    if [ "$failures" -ne 0 ]; then
        echo "--- what Windows answered:"
        cat "$WS_TMP/facts.log"
        echo "$1: $failures failures"
        exit 1
    fi
    echo "$1: as designed"
}
