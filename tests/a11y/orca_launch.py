"""Starts Debian's Orca with its debug log written line by line.

    orca_launch.py LOG

The same start as /usr/bin/orca --debug-file LOG, with two differences that a
test needs: the log is line-buffered, so that each line of speech output can
be read as soon as Orca has sent it to the speech server, and Orca starts even
when the same user runs another Orca (a developer's own screen reader), which
/usr/bin/orca refuses to do; its --replace would kill that one instead.
Settings are Orca's defaults, kept under $HOME (the test's private one).

Orca 43 (Debian 12) and Orca 48 (Debian 12's backports, Debian 13) name the
settings manager differently: orca.getSettingsManager() and getPrefsDir()
then, settings_manager.get_manager() and get_prefs_dir() now.
"""

import sys

from orca import debug


def main(log):
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

    try:
        # In the order /usr/bin/orca imports them: Orca 48's modules import
        # one another, and another order ends in a circular import.
        from orca import debugging_tools_manager  # noqa: F401 (Orca 48 only)
        from orca import messages, settings, script_manager  # noqa: F401
        from orca import settings_manager

        manager = settings_manager.get_manager()
        prefs_dir = manager.get_prefs_dir
    except ImportError:
        from orca import orca

        manager = orca.getSettingsManager()
        prefs_dir = manager.getPrefsDir if manager else None
    if not manager:
        print("orca_launch: no settings manager")
        return 1
    manager.activate(None, {})
    sys.path.insert(0, prefs_dir())

    from orca import orca

    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
