#!/usr/bin/env python3
"""The call stacks under which the page's modal dialog waits for events: the
functions that asyncify must instrument (platform/environment/web/asyncify-only.txt).

    asyncify-stacks.py PAGE_FOLDER

PAGE_FOLDER holds a page linked with every function instrumented and with
the functions' names kept (cmake -DWEB_ASYNCIFY_LIST=OFF and
-DCMAKE_EXE_LINKER_FLAGS="-flto --profiling-funcs"; see the list's head).
Its Project1.js is changed in place so that each suspension records its
JavaScript stack, in which the module's frames carry their names. Headless
chromium then opens the dialog in each way a user can: the keys F8 and Page
Down, a click and a tap on Next, Auto's timer, and a screen reader's press
of the button's element. Prints the union of the names of the module's
frames, one a line, sorted; and on stderr, per way, how many stacks it saw
(SHOW_STACKS=1: the stacks themselves).
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
import cdp  # noqa: E402
import web_test  # noqa: E402

HOOK = "return Asyncify.handleSleep(sleepFn)"
RECORD = "(globalThis.__stacks||(globalThis.__stacks=[])).push(new Error().stack);"
# A frame of the module's: "at Project1.wasm.NAME (URL:wasm-function[N]:0xOFFSET)".
FRAME = re.compile(r"^\s*at \w+\.wasm\.(.*) \(\S*:wasm-function\[\d+\]:0x[0-9a-f]+\)$")


def patch(folder):
    path = os.path.join(folder, "Project1.js")
    text = open(path, encoding="utf-8").read()
    if RECORD not in text:
        if text.count(HOOK) != 1:
            sys.exit(f"{path}: no single suspension ({HOOK!r}) to record")
        open(path, "w", encoding="utf-8").write(text.replace(HOOK, RECORD + HOOK))


def button(s, name):
    for e in s.a11y_elements():
        if e["tag"] == "button" and e["name"] == name and e["rect"][2] > 0:
            x, y, w, h = e["rect"]
            return x + w / 2, y + h / 2
    raise web_test.Failure(f"no button {name!r} in the accessibility tree")


def press_element(s, name):
    """What a screen reader's press does: the element's own click."""
    s.query("for (const e of deep('button')) if (e.textContent === %r) { e.click(); return true; } return false;"
            % name)


def started(s):
    """Waits until the run has begun: its first sentence said."""
    cdp.wait_until("the run's first sentence", lambda: s.state().get("said", 0) > 0, 40)


WAYS = {
    "F8": lambda s: (s.focus_window(), s.page.key("F9"), s.page.key("F8")),
    "PageDown": lambda s: (s.focus_window(), s.page.key("F9"), s.page.key("PageDown")),
    "click": lambda s: (s.page.click(*button(s, "Start")), started(s), s.page.click(*button(s, "Next"))),
    "tap": lambda s: (s.page.tap(*button(s, "Start")), started(s), s.page.tap(*button(s, "Next"))),
    "auto": lambda s: (s.focus_window(), s.page.key("F9", "Shift")),
    "screen reader": lambda s: (press_element(s, "Start"), started(s), press_element(s, "Next")),
}


def main():
    folder = sys.argv[1]
    patch(folder)
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip()
    browser = cdp.Browser(os.environ.get("CHROMIUM", "/usr/bin/chromium"))
    names = set()
    try:
        for way, act in WAYS.items():
            page = browser.new_page()
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": "Error.stackTraceLimit = Infinity;"})
            # The test's session without its start: its queries and keys.
            s = web_test.Session.__new__(web_test.Session)
            s.page = page
            s.desktop_run = None
            page.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
            page.send("Page.bringToFront")
            page.navigate(url)
            cdp.wait_until("the program to start", lambda: s.state().get("loaded"), 90)
            cdp.wait_until("the window in the page", lambda: s.window_rect(), 30)
            act(s)
            try:
                s.dialog_open()
            except cdp.TimeoutError_:
                print(f"{way}: the dialog did not open", file=sys.stderr)
                page.send("Page.close")
                continue
            s.type_answer("120")
            s.page.key("Enter")
            s.dialog_closed()
            stacks = page.eval("globalThis.__stacks || []")
            for stack in stacks:
                for line in stack.splitlines():
                    m = FRAME.match(line)
                    if m:
                        names.add(m.group(1))
            print(f"{way}: {len(stacks)} stacks", file=sys.stderr)
            if os.environ.get("SHOW_STACKS"):
                print("\n\n".join(stacks), file=sys.stderr)
            page.send("Page.close")
    finally:
        browser.close()
        server.terminate()
        server.wait()
    for name in sorted(names):
        print(name)


if __name__ == "__main__":
    main()
