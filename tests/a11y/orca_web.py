"""The page in a browser heard through Orca with its default settings, as a
blind student uses it: chromium shows the page that ./web.sh built, served on
127.0.0.1, on run_orca.sh's X server; the student clicks into the page and
presses the program's keys (real X key events to the browser's window), types
the number into the dialog and steps to the end.

    orca_web.py PAGE_FOLDER ORCA_LOG

Every step's sentence must be said (through the page's live region, so with
no word for a role), the dialog's caption and prompt when it opens, and the
number typed must reach the program (the next sentence says N = 120).
Nothing of Orca's browse mode may be heard: in browse mode the digits typed
are Orca's commands (1 and 2 jump to headings), and it says so."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from a11y_common import Failed, end_program, run_main
from orca_run import KEYBOARD, RUN, OrcaLog, has_in_order, key, now, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
# The page's server: beside this file in orca_root.sh's root, else the tree's.
SERVE = next(path for path in (os.path.join(HERE, "serve.py"), os.path.join(HERE, "../../scripts/web/serve.py"))
             if os.path.exists(path))
# The window's caption (ui/Window.h), handed over by run_orca.sh.
CAPTION = os.environ["WINDOW_CAPTION"]
DIALOG = ["Ввод целого числа", "Введите N:"]
# What Orca says of its browse mode's structural commands (Russian): no more
# headings, links, ... of a level.
BROWSE_MODE = ("заголов", "Нет больше", "ссылк")
WAIT = 30.0


def chromium_command(url, profile):
    chromium = os.environ.get("CHROMIUM") or shutil.which("chromium")
    if not chromium:
        raise Failed("no chromium on PATH")
    command = [chromium, "--no-first-run", "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--disable-gpu", "--disable-features=Translate", "--lang=ru",
               "--force-renderer-accessibility", "--user-data-dir=" + profile,
               "--window-position=0,0", "--window-size=1200,900"]
    # Chromium refuses to start as root with its sandbox; users are not root.
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command + [url]


def browser_window():
    """The browser's window on the X server, and its geometry."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "chromium"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[-1]],
                              capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
    return found[-1], int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def press_start(log, mark, parts):
    """F9 until the run starts, as a student presses it again when nothing
    happened: the page says it has loaded before the program in it is
    ready for keys. Once started, F9 does nothing (Start is disabled)."""
    deadline = time.monotonic() + 90
    while True:
        pressed = key("F9")
        try:
            log.wait_for("the run to start", mark, lambda t: has_in_order(t, parts), 5)
            return pressed
        except Failed:
            if time.monotonic() > deadline:
                raise


def listen_to_the_end(log, mark, quiet=1.0, timeout=15):
    """Waits until Orca has said nothing new for `quiet` seconds, as a student
    listens to what the dialog's opening is told before typing. Orca 48
    switches to its focus mode as the dialog's field gets the keyboard and
    drops its browse-mode key grabs a moment later: a key typed within those
    milliseconds, long before anyone could have heard the dialog, is Orca's."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        said = log.since(mark)
        last = said[-1][0] if said else now()
        if now() - last >= quiet:
            return
        time.sleep(0.05)


def run_by_hand(log):
    """The run of orca_run.RUN, each key once the sentence before was said."""
    start = log.mark()
    for number, (command, parts) in enumerate(RUN):
        mark = log.mark()
        if command == "dialog":
            pressed = key("F8")
            when, text = log.wait_for("the dialog's caption and prompt", mark,
                                      lambda t: has_in_order(t, DIALOG), WAIT)
            print("dialog after %.2f s: %s" % (when - pressed, text))
            listen_to_the_end(log, mark)
            subprocess.run(["xdotool", "type", "--delay", "150", "120"], check=True, env=KEYBOARD)
            pressed = key("Return")
        elif number == 0:
            pressed = press_start(log, mark, parts)
        else:
            pressed = key(command)
        when, text = log.wait_for("step %d: %s" % (number, " / ".join(parts)), mark,
                                  lambda t: has_in_order(t, parts), WAIT)
        print("step %2d after %.2f s: %s" % (number, when - pressed, text))
    browse = [text for _, text in log.since(start) if any(word in text for word in BROWSE_MODE)]
    if browse:
        raise Failed("Orca's browse mode took keys meant for the program: %r" % browse)


def main(page, log_path):
    log = OrcaLog(log_path)
    mark = log.mark()
    work = tempfile.mkdtemp(prefix="orca-web.")
    server = subprocess.Popen([sys.executable, SERVE, page, "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip() + "index.html"
        profile = os.path.join(work, "profile")
        # A profile of the test's own that offers no translation: a Russian
        # page in a browser of another language gets a "Translate this
        # page?" bubble, which Orca reads out. The browser speaks Russian
        # too (chromium on Linux takes its language from the environment,
        # not from --lang).
        os.makedirs(os.path.join(profile, "Default"))
        with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
            json.dump({"translate": {"enabled": False}}, preferences)
        with open(os.path.join(work, "chromium.log"), "w") as output:
            browser = subprocess.Popen(chromium_command(url, profile), stdout=output, stderr=subprocess.STDOUT,
                                       env=dict(os.environ, LANGUAGE="ru", LANG="ru_RU.UTF-8"))
        log.wait_for("the page's title", mark, lambda t: CAPTION in t, 90)
        window, x, y, width, height = wait_until("the browser's window", browser_window, WAIT)
        # A click into the page, on the code listing, which takes no action:
        # the window then has the keyboard, as a student's first click gives it.
        # The keys that follow reach the browser after the click, in the X
        # server's order.
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=KEYBOARD)
        subprocess.run(["xdotool", "mousemove", str(x + width // 2 - 200), str(y + height // 2 + 40),
                        "click", "1"], check=True, env=KEYBOARD)
        run_by_hand(log)
    finally:
        if browser:
            end_program(browser)
        end_program(server)
        shutil.rmtree(work, ignore_errors=True)
    print("PASS: the page heard through Orca, every step, the dialog and the number typed")
    return 0


if __name__ == "__main__":
    run_main(main, sys.argv[1], sys.argv[2])
