# One rule for the tools a test or script needs, shared by all of them:
# outside CI a missing tool skips the test (exit 77, which CTest reports as
# skipped) with a message naming the Debian package that brings it; in CI
# (CI=true), where the project's scripts install everything, it fails.
# Sourced, not run.

# tool_missing MESSAGE: ends the calling script by that rule.
tool_missing() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $* (CI installs every tool: a missing one is a fault)"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

# require_tools COMMAND:PACKAGE...: every COMMAND (a name on PATH or an
# absolute path) must be there; otherwise tool_missing names the missing ones
# with their packages. A COMMAND of the form python:MODULE asks Debian's
# python3 for the module instead.
require_tools() {
    local pair cmd pkg missing=() packages=()
    for pair in "$@"; do
        cmd=${pair%:*}
        pkg=${pair##*:}
        case $cmd in
        python:*) /usr/bin/python3 -c "import ${cmd#python:}" 2>/dev/null && continue ;;
        *) command -v "$cmd" >/dev/null 2>&1 && continue ;;
        esac
        missing+=("$cmd")
        case " ${packages[*]} " in *" $pkg "*) ;; *) packages+=("$pkg") ;; esac
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    tool_missing "missing ${missing[*]} (Debian: apt-get install ${packages[*]})"
}

# require_tool COMMAND PACKAGE: the same for one tool.
require_tool() {
    require_tools "$1:$2"
}
