"""Starts Debian's Orca with its debug log written line by line.

    orca_launch.py LOG

The same start as /usr/bin/orca --debug-file LOG, with two differences that a
test needs: the log is line-buffered, so that each line of speech output can
be read as soon as Orca has sent it to the speech server, and Orca starts even
when the same user runs another Orca (a developer's own screen reader), which
/usr/bin/orca refuses to do; its --replace would kill that one instead.
Settings are Orca's defaults, kept under $HOME (the test's private one).
"""

import sys

from orca import debug


def main(log):
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")

    from orca import orca

    manager = orca.getSettingsManager()
    if not manager:
        print("orca_launch: no settings manager")
        return 1
    manager.activate(None, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
