#!/usr/bin/env bash
# The Windows installer under Wine, silently (/S), in a fresh prefix:
# 1. started normally (not elevated, as a pupil or a teacher without
#    administrator rights starts it) it installs for the current user: the
#    program under the user's local Programs folder, the Start-menu shortcut
#    pointing at it, the uninstall key under HKCU; the program starts from the
#    shortcut and shows its window; the silent uninstaller leaves nothing.
# 2. asking for all users without being elevated is refused and installs
#    nothing.
# 3. started as administrator (elevated) it installs for all users: Program
#    Files, the common Start menu, HKLM; and uninstalls again.
#   installer_test.sh <ReverseDigits-VERSION-setup.exe>
# Wine's own user runs elevated: case 1 runs the installer with the linked
# limited token, which is what Windows gives an administrator's programs
# that are not started "as administrator".
set -uo pipefail
. "$(dirname "$0")/winesession.sh"
. "$(dirname "$0")/../common/window_facts.sh"
ws_begin "$1" winepath
setup=$WS_FILE

App='Перестановка цифр'
UninstKey='Software\Microsoft\Windows\CurrentVersion\Uninstall\ReverseDigits'
setup_win=$(ws_winpath "$setup")

winenv() { # the value of a Windows environment variable
    wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}
unixpath() {
    winepath -u "$1" 2>/dev/null
}
LocalAppData=$(winenv LOCALAPPDATA)
AppData=$(winenv APPDATA)
ProgramData=$(winenv ProgramData)
ProgramFiles=$(winenv ProgramW6432)

# check_installed ROOT DIR STARTMENU: the files, the shortcut and the key.
check_installed() {
    local root=$1 dir=$2 lnk="$3\\$App.lnk"
    local files
    files=$(cd "$(unixpath "$dir")" 2>/dev/null && ls | sort | tr '\n' ' ')
    [ "$files" = "Project1.exe uninstall.exe " ] || fail "$root: the folder $dir holds '$files'"
    ws_probe file "$dir\\Project1.exe"
    expect_fact file_version "$Version"

    ws_probe shortcut "$lnk" || fail "$root: no shortcut $lnk"
    expect_fact shortcut_target "$dir\\Project1.exe"
    expect_fact shortcut_icon "$dir\\Project1.exe"
    expect_fact shortcut_icon_index 0

    ws_probe regkey "$root" "$UninstKey" || fail "$root: no uninstall key"
    local values
    values=$(ws_facts_all value)
    expect_value() {
        grep -qxF -- "$1" <<<"$values" || fail "$root uninstall key: no $1 (has: $(tr '\n' ';' <<<"$values"))"
    }
    expect_value "DisplayName=$App"
    expect_value "DisplayIcon=$dir\\Project1.exe,0"
    expect_value "DisplayVersion=$Version"
    expect_value "Publisher=ReverseDigits"
    expect_value "InstallLocation=$dir"
    expect_value "UninstallString=\"$dir\\uninstall.exe\""
    expect_value "QuietUninstallString=\"$dir\\uninstall.exe\" /S"
    expect_value "NoModify=dword:1"
    expect_value "NoRepair=dword:1"
    # Apps & features shows the size in KiB: at least the program's own.
    local kib exe_kib
    kib=$(sed -n 's/^EstimatedSize=dword://p' <<<"$values")
    exe_kib=$(($(stat -c %s "$(unixpath "$dir\\Project1.exe")") / 1024))
    [ -n "$kib" ] && [ "$kib" -ge "$exe_kib" ] || fail "$root: EstimatedSize '$kib' KiB, the program alone is $exe_kib KiB"
}

# check_removed ROOT DIR STARTMENU: nothing of it is left.
check_removed() {
    [ ! -e "$(unixpath "$2")" ] || fail "$1: $2 is left: $(ls -A "$(unixpath "$2")" | tr '\n' ' ')"
    [ ! -e "$(unixpath "$3\\$App.lnk")" ] || fail "$1: the shortcut is left"
    ws_probe regkey "$1" "$UninstKey" && fail "$1: the uninstall key is left"
}

# The uninstaller copies itself out of the folder and goes on from there.
uninstalled() {
    [ ! -e "$(unixpath "$1")" ]
}

# ---- 1. For the current user, started normally ------------------------------

UserDir="$LocalAppData\\Programs\\ReverseDigits"
UserMenu="$AppData\\Microsoft\\Windows\\Start Menu\\Programs"
ws_probe limited "$setup_win" /S
expect_fact limited_token 1
expect_fact exit_code 0
check_installed HKCU "$UserDir" "$UserMenu"
ws_probe regkey HKLM "$UninstKey" && fail "a per-user installation wrote HKLM"
[ ! -e "$(unixpath "$ProgramFiles\\ReverseDigits")" ] || fail "a per-user installation wrote Program Files"

# The program starts from its shortcut.
wine start "$UserMenu\\$App.lnk" >"$WS_TMP/start.log" 2>&1
if ws_probe window Project1.exe 60000; then
    expect_fact caption "$Caption"
    ws_probe close Project1.exe
    gone() { ! ws_probe window Project1.exe 0; }
    xs_wait "the program to end" gone || fail "the installed program did not end when closed"
else
    fail "the installed program showed no window when started from its shortcut"
fi

ws_probe limited "$UserDir\\uninstall.exe" /S
expect_fact exit_code 0
xs_wait "the uninstaller" uninstalled "$UserDir"
check_removed HKCU "$UserDir" "$UserMenu"

# ---- 2. For all users without the rights: refused --------------------------

ws_probe limited "$setup_win" /S /AllUsers
[ "$(ws_fact exit_code)" != 0 ] || fail "/AllUsers without elevation was not refused"
check_removed HKLM "$ProgramFiles\\ReverseDigits" "$ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"
check_removed HKCU "$UserDir" "$UserMenu"

# ---- 3. For all users, started as administrator -----------------------------

MachineDir="$ProgramFiles\\ReverseDigits"
MachineMenu="$ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"
wine "$setup" /S || fail "the elevated installation ended with $?"
check_installed HKLM "$MachineDir" "$MachineMenu"
ws_probe regkey HKCU "$UninstKey" && fail "an installation for all users wrote HKCU"
[ ! -e "$(unixpath "$UserDir")" ] || fail "an installation for all users wrote the user's folder"
wine "$(unixpath "$MachineDir\\uninstall.exe")" /S || fail "the elevated uninstaller ended with $?"
xs_wait "the uninstaller" uninstalled "$MachineDir"
check_removed HKLM "$MachineDir" "$MachineMenu"

summary "installer $(basename "$setup")"
