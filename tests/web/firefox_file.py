#!/usr/bin/env python3
"""The page opened from a file in Firefox, as a teacher double-clicks it on
a USB stick: headless Firefox ESR, driven over Marionette.

    firefox_file.py PAGE_FOLDER DESKTOP_RUN

    file     the folder's index.html, opened from file://, starts the
             program, and a click into the window and F9 bring the desktop
             program's first sentence after Start into the live region
    missing  without the program's script beside it, the page says in
             Russian what to do (a web server)"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import marionette  # noqa: E402
from waiting import wait_until  # noqa: E402


def settled(firefox):
    """[the page's status text], or [None] once the program has started and
    the text is gone; None while the page is still loading."""
    status = firefox.script("const s = document.getElementById('status'); return s ? s.textContent : null;")
    return [status] if status is None or not status.startswith("Загрузка") else None


def test_file(firefox, page_dir, started):
    firefox.navigate("file://" + os.path.abspath(os.path.join(page_dir, "index.html")))
    # The loading text goes once the program runs; it says why when the
    # program does not start.
    status = wait_until("the program to start", lambda: settled(firefox), 90)[0]
    if status is not None:
        raise AssertionError(f"from a file the page says {status!r}")
    left, top = firefox.script("const r = document.getElementById('screen').getBoundingClientRect(); return [r.left, r.top];")
    wait_until("the window in the page", lambda: firefox.script(
        "return [...document.querySelectorAll('*')].some(e => e.shadowRoot && e.shadowRoot.querySelector('canvas'));"), 30)
    # As a pupil does: a click into the window (on the task's text, which
    # does nothing), then F9.
    firefox.click(left + 600, top + 32)
    firefox.key(marionette.F9)
    said = wait_until("the first sentence after F9", lambda: firefox.script(
        "return document.getElementById('speech').textContent;"), 30)
    print(f"  file: F9 says {said!r}")
    if said != started:
        raise AssertionError(f"after F9 the page says {said!r}, the desktop program {started!r}")


def test_missing(firefox, page_dir):
    with tempfile.TemporaryDirectory() as folder:
        for name in ("index.html", "Project1.js", "qtloader.js", "icon.png"):
            shutil.copy(os.path.join(page_dir, name), folder)
        firefox.navigate("file://" + os.path.join(folder, "index.html"))
        said = wait_until("the page to give up", lambda: settled(firefox), 60)[0] or ""
        print(f"  file, no program beside it: {said}")
        if "веб-сервер" not in said or "http://localhost:8000/" not in said:
            raise AssertionError(f"from a file the page says {said!r}")


def main():
    page_dir, desktop_run = sys.argv[1:3]
    out = subprocess.run([desktop_run, "120", "Start"], check=True, capture_output=True, text=True,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
    started = json.loads(out.splitlines()[0])["sentence"]
    firefox = marionette.Firefox(os.environ.get("FIREFOX", "/usr/bin/firefox-esr"))
    failed = []
    try:
        print("Firefox", firefox.version)
        for name, test in (("file", lambda: test_file(firefox, page_dir, started)),
                           ("missing", lambda: test_missing(firefox, page_dir))):
            try:
                test()
                print(f"PASS {name}", flush=True)
            except (AssertionError, RuntimeError) as e:
                print(f"FAIL {name}: {e}", flush=True)
                failed.append(name)
    finally:
        firefox.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
