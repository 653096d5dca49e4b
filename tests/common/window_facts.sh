# The window's caption and client size, read from ui/Window.h, where the
# window takes them: Caption, WindowWidth, WindowHeight. Sourced; fails if
# the file no longer names them one definition a line.
window_facts_file=$(dirname "${BASH_SOURCE[0]}")/../../ui/Window.h
Caption=$(sed -n 's/^inline constexpr char WindowCaption\[\] = "\(.*\)";$/\1/p' "$window_facts_file")
WindowWidth=$(sed -n 's/^inline constexpr int WindowWidth = \([0-9]\+\);$/\1/p' "$window_facts_file")
WindowHeight=$(sed -n 's/^inline constexpr int WindowHeight = \([0-9]\+\);$/\1/p' "$window_facts_file")
if [ -z "$Caption" ] || [ -z "$WindowWidth" ] || [ -z "$WindowHeight" ]; then
    echo "window_facts.sh: no caption, width or height in $window_facts_file" >&2
    exit 1
fi
