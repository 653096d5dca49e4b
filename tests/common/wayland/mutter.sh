# GNOME's compositor for the tests' GNOME-like desktops: mutter in Wayland
# mode with its XWayland, nested in the X server of DISPLAY, settings from
# memory (nothing read from or written to the user's). Sourced by
# session.sh (the end-to-end tests) and ../../a11y/run_orca.sh.
#
# mutter 44 and later draw the frames of X11 windows in a GTK 4 client of
# their own (mutter-x11-frames), whose title bar shows the buttons of GTK's
# decoration layout; of the framed window it reads only whether it can be
# closed and resized (src/frames/meta-frame.c), and minimise stands in GTK's
# built-in layout. In a GNOME session the settings daemon hands GTK the
# desktop's button-layout (org.gnome.desktop.wm.preferences, 'appmenu:close');
# these desktops have none, so a GTK settings file of mutter's says the same.

# mutter_start SOCKET WIDTHxHEIGHT CONFIG_DIR LOG: starts mutter in the
# background, its Wayland display named SOCKET; MUTTER_PID.
mutter_start() {
    mkdir -p "$3/gtk-4.0"
    printf '[Settings]\ngtk-decoration-layout=appmenu:close\n' >"$3/gtk-4.0/settings.ini"
    XDG_CONFIG_HOME=$3 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 MUTTER_DEBUG_DUMMY_MODE_SPECS=$2 \
        mutter --nested --wayland --wayland-display="$1" >"$4" 2>&1 &
    MUTTER_PID=$!
}

# mutter_xwayland LOG: succeeds once the XWayland of the mutter of MUTTER_PID
# is up, and sets MUTTER_XDISPLAY (named in mutter's LOG) and
# MUTTER_XAUTHORITY (the key on XWayland's command line).
mutter_xwayland() {
    local pid
    MUTTER_XDISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$1" | head -n1)
    pid=$(pgrep -P "$MUTTER_PID" -x Xwayland | head -n1)
    [ -n "$MUTTER_XDISPLAY" ] && [ -n "$pid" ] || return 1
    MUTTER_XAUTHORITY=$(tr '\0' '\n' <"/proc/$pid/cmdline" | awk 'prev == "-auth" { print; exit } { prev = $0 }')
    [ -n "$MUTTER_XAUTHORITY" ]
}
