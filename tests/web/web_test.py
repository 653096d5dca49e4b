#!/usr/bin/env python3
"""The program in a real browser: headless chromium opens the page that
./web.sh builds, served on 127.0.0.1, and a user's keys and clicks drive it.
What the page shows and says is compared with the desktop program's, which
tests/web/desktop_run prints for the same commands.

    web_test.py PAGE_FOLDER DESKTOP_RUN SCREENSHOT_PNG [TEST...]

Each TEST (all by default) opens the page afresh:
    place    the window's size and place, its caption and the page's title
    keys     a whole run for n = 120 by the keyboard, the dialog typed into;
             every step's sentence, screen lines and cells; Ctrl+F2 stops;
             no warning in the console
    fast     Enter in the dialog and F8 at once: one answer, one dialog
    clicks   the same run by the mouse, the dialog's field and OK clicked;
             no warning in the console
    a11y     the browser's accessibility tree after Start, with the dialog
             open and in mid-loop: what the desktop's tells (names, values,
             descriptions, disabled buttons, the selected tab, the current
             line), the dialog as a dialog with its field holding the focus
    auto     Auto and Pause by their keys; F5 and Ctrl+R leave the page
    shot     the window in mid-run against docs/screenshot.png
    fit      index.html#fit on a projector's screen: scaled, sharp, tapped
    refocus  clicks on the title bar and beside the window: the keys still
             reach the program
    leave    leaving the page mid-run asks first; before a run and after
             Stop it does not
    small    on a netbook (1024 x 520), an 800 x 600 screen and a phone
             (360 x 640): the whole window and its title bar in the page,
             scaled down, and Start where it is seen; then a page resized
             after load: the window follows it
    file     opened from a file (a USB stick): it starts, and Start is heard;
             without the program's script beside it, the page says in
             Russian what to do
    revisit  a reload downloads nothing that did not change: each file of
             the page comes as a revalidation's headers alone
    early    the program's code is asked for by the page itself, before its
             scripts have run, and once
    plain    from a plain server that calls the code application/octet-stream
             (no streaming compilation): it starts, and Start is heard; no
             warning in the console
"""

import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import pixels  # noqa: E402


def window_facts():
    """The window's caption and client size, from ui/Window.h, where the window takes them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "Window.h")
    with open(path, encoding="utf-8") as header:
        text = header.read()
    caption = re.search(r'^inline constexpr char WindowCaption\[\] = "(.*)";$', text, re.M)
    width = re.search(r"^inline constexpr int WindowWidth = ([0-9]+);$", text, re.M)
    height = re.search(r"^inline constexpr int WindowHeight = ([0-9]+);$", text, re.M)
    if not (caption and width and height):
        sys.exit(f"web_test.py: no caption, width or height in {path}")
    return caption.group(1), int(width.group(1)), int(height.group(1))


CAPTION, WIDTH, HEIGHT = window_facts()
END = "Программа закончена..."
DIALOG_CAPTION = "Ввод целого числа"
PROMPT = "Введите N:"
# A sentence takes seconds to be spoken, and the next waits for it.
SENTENCE_TIMEOUT = 40

# What a screen reader hears: the live region's sentence and how many it has
# said; what the page shows of the window, through the accessibility tree
# that Qt builds in the page.
STATE_JS = r"""
(() => {
  const speech = document.getElementById("speech");
  const screen = document.getElementById("screen");
  const r = screen.getBoundingClientRect();
  return {
    sentence: speech ? speech.textContent : null,
    said: speech ? Number(speech.dataset.count || 0) : 0,
    title: document.title,
    caption: document.getElementById("caption").textContent,
    frame: [r.left, r.top, r.width, r.height],
    viewport: [innerWidth, innerHeight],
    loaded: !document.getElementById("status"),
  };
})()
"""


# Qt keeps its windows, and the elements it makes for screen readers, in
# shadow roots below the page's frame: deep(SELECTOR) finds every element
# there that matches, however deep. Put before the code of a query.
DEEP_JS = r"""
const deep = selector => {
  const found = [];
  const visit = root => {
    if (root.shadowRoot) visit(root.shadowRoot);
    found.push(...root.querySelectorAll(selector));
    for (const e of root.querySelectorAll("*")) if (e.shadowRoot) visit(e.shadowRoot);
  };
  visit(document.getElementById("screen"));
  return found;
};
"""


class Failure(AssertionError):
    pass


def blanks(text):
    return " ".join(text.split())


def check(condition, message):
    if not condition:
        raise Failure(message)


class Session:
    """One page of the program in one browser."""

    def __init__(self, browser, url, desktop_run, screen=None):
        """`screen`: (width, height, device pixel ratio) of the page's
        screen, when not the browser's own."""
        self.desktop_run = desktop_run
        self.page = browser.new_page()
        if screen:
            width, height, ratio = screen
            self.page.send("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})
        # A headless page is never the focused window of the desktop, and
        # the browser sends keys to the focused element of a focused page
        # only: without this the dialog's field never gets the keys typed.
        self.page.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.page.send("Page.bringToFront")
        self.page.navigate(url)
        cdp.wait_until("the program to start", lambda: self.state().get("loaded"), 90)
        # The window is there once Qt has made its element in the frame.
        cdp.wait_until("the window in the page", lambda: self.window_rect(), 30)
        self.page.clear_events()

    def close(self):
        """Closes the page, mid-run too (where it would ask before it goes),
        unless a test has closed it already."""
        if self.page:
            try:
                self.page.eval("delete document.body.dataset.busy")
                self.page.send("Page.close")
            except RuntimeError:
                pass
            self.page = None

    def state(self):
        try:
            return self.page.eval(STATE_JS) or {}
        except RuntimeError:
            return {}

    def windows(self):
        """Qt's windows shown in the page, biggest first: for each the place
        of its frame (title bar included) and of its client area (the
        canvas it draws in), in CSS pixels."""
        return self.query(r"""
  const found = [];
  for (const w of deep(".qt-window")) {
    const canvas = w.querySelector("canvas");
    const frame = w.getBoundingClientRect();
    if (!canvas || getComputedStyle(w).display === "none" || frame.width === 0) continue;
    const client = canvas.getBoundingClientRect();
    found.push({ frame: [frame.left, frame.top, frame.width, frame.height],
                 client: [client.left, client.top, client.width, client.height],
                 drawn: [canvas.width, canvas.height] });
  }
  found.sort((a, b) => b.client[2] * b.client[3] - a.client[2] * a.client[3]);
  return found;""") or []

    def query(self, body):
        """The value of the JavaScript function body `body`, which may use
        deep(SELECTOR)."""
        return self.page.eval("(() => {" + DEEP_JS + body + "\n})()")

    def window_rect(self):
        """The program's window in the page: its client area."""
        windows = self.windows()
        return windows[0]["client"] if windows else None

    def frame(self):
        return self.state()["frame"]

    def at(self, x, y):
        """The page point of the window's point (x, y)."""
        left, top, _, _ = self.frame()
        return left + x, top + y

    def focus_window(self):
        # A click on the task's text, which does nothing: the program then
        # has the keyboard, as a pupil's first click gives it.
        self.page.click(*self.at(600, 32))

    def desktop(self, n, commands, shots=False):
        """The desktop window's state after each command, and with `shots`
        its picture (PNG) too."""
        with tempfile.TemporaryDirectory() as folder:
            out = subprocess.run([self.desktop_run, *(["--shots", folder] if shots else []), str(n), *commands],
                                 check=True, capture_output=True, text=True,
                                 env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}).stdout
            states = [json.loads(line) for line in out.splitlines()]
            if shots:
                for i, state in enumerate(states):
                    with open(os.path.join(folder, f"{i}.png"), "rb") as f:
                        state["shot"] = f.read()
        return states

    def start_heard(self):
        """F9 in the window starts a run: the desktop program's first
        sentence after Start comes into the live region."""
        started = self.desktop(120, ["Start"])[0]["sentence"]
        self.focus_window()
        said = self.state()["said"]
        self.page.key("F9")
        self.wait_sentence(started, said)

    def window_shot(self):
        """The window as the page shows it, once it has stopped changing."""
        left, top, w, h = self.window_rect()
        def steady():
            a = self.page.screenshot(left, top, w, h)
            time.sleep(0.1)
            b = self.page.screenshot(left, top, w, h)
            return b if a == b else None
        return cdp.wait_until("the window to be drawn", steady, 20)

    def same_as_desktop(self, picture, what):
        ok, report = pixels.compare(self.page, self.window_shot(), picture)
        check(ok, f"{what}: the window differs from the desktop's: {report}")

    def wait_sentence(self, sentence, said_before):
        """Waits until the live region has said `sentence` (or one of a tuple
        of sentences) after the `said_before`th sentence; returns how many it
        has said."""
        wanted = (sentence,) if isinstance(sentence, str) else sentence
        def heard():
            s = self.state()
            return s["said"] if s.get("said", 0) > said_before and s["sentence"] in wanted else None
        try:
            return cdp.wait_until(f"the live region to say {sentence!r}", heard, SENTENCE_TIMEOUT)
        except cdp.TimeoutError_ as e:
            raise Failure(f"{e}; it says {self.state().get('sentence')!r}")

    def a11y_elements(self):
        """The elements Qt keeps in the page for screen readers: tag, name
        (a button's text, a field's name, a text's content), content (an
        edit field's value, once changed) and place."""
        return self.query(r"""
  return deep("button, textarea, input, dialog, [role]").map(e => {
    const r = e.getBoundingClientRect();
    return { tag: e.tagName.toLowerCase(), role: e.getAttribute("role") || "",
             name: e.tagName === "INPUT" ? e.getAttribute("name") || "" : e.textContent,
             text: e.textContent, rect: [r.left, r.top, r.width, r.height] };
  });""")

    def tree(self):
        """The browser's accessibility tree of the page in desktop_run's
        terms ("accessible"): kind, name, value, description, states; the
        names and values with their runs of blanks made one, as the
        browser makes them in names."""
        nodes = self.page.send("Accessibility.getFullAXTree")["nodes"]
        found = []
        for n in nodes:
            if n.get("ignored"):
                continue
            role = n.get("role", {}).get("value")
            props = {p["name"]: p["value"].get("value") for p in n.get("properties", [])}
            kind = {"button": "button", "tab": "tab", "group": "group", "dialog": "dialog",
                    "Canvas": "window"}.get(role)
            if role == "textbox":
                kind = "text" if props.get("multiline") else "field"
            if not kind:
                continue
            found.append({"kind": kind, "name": blanks(n.get("name", {}).get("value", "")),
                          "value": blanks(str(n.get("value", {}).get("value", ""))),
                          "description": n.get("description", {}).get("value", ""),
                          "disabled": bool(props.get("disabled")), "selected": bool(props.get("selected")),
                          "focused": bool(props.get("focused"))})
        return found

    def same_tree(self, desktop, when):
        """Waits until every control the desktop's window shows a screen
        reader (desktop_run's "accessible") is in the browser's tree with
        the same kind, name, value, description and states."""
        def differences():
            web = self.tree()
            wrong = []
            for want in desktop["accessible"]:
                name = blanks(want["name"])
                have = [w for w in web if w["kind"] == want["kind"] and w["name"] == name]
                if not have:
                    wrong.append(f"no {want['kind']} {name!r}")
                    continue
                for key in ("value", "description", "disabled", "selected"):
                    wanted = blanks(want[key]) if key == "value" else want[key]
                    if all(h[key] != wanted for h in have):
                        wrong.append(f"{want['kind']} {name!r}: {key} {[h[key] for h in have]}, not {wanted!r}")
            return wrong
        try:
            cdp.wait_until(f"the accessibility tree {when}", lambda: not differences(), 20)
        except cdp.TimeoutError_:
            raise Failure(f"{when}, the accessibility tree differs from the desktop's: {differences()}")

    def console_clean(self):
        messages = self.page.console()
        check(not messages, f"the console has {len(messages)} warnings: {messages[:5]}")

    def ok_button(self):
        """The middle of the dialog's OK button, found by its name among the
        page's accessibility elements."""
        def found():
            for e in self.a11y_elements():
                if e["tag"] == "button" and e["name"] == "OK" and e["rect"][2] > 0:
                    x, y, w, h = e["rect"]
                    return x + w / 2, y + h / 2
            return None
        return cdp.wait_until("the dialog's OK button in the accessibility tree", found, 10)

    def dialog_open(self):
        return cdp.wait_until("the input dialog", lambda: self.dialog_rect(), 20)

    def dialog_rect(self):
        """The input dialog's frame, while it is shown: the program shows it
        inside its window, so it is no window of the page but an element of
        the window's accessibility tree, placed by Qt where the dialog is
        drawn (in the window's coordinates) and hidden from screen readers
        while the dialog is closed."""
        return self.query(r"""
  let found = null;
  for (const w of deep(".qt-window")) {
    const canvas = w.querySelector("canvas");
    if (!canvas) continue;
    const origin = canvas.getBoundingClientRect();
    for (const d of w.querySelectorAll(".qt-window-a11y-container dialog")) {
      if (d.getAttribute("aria-hidden") === "true") continue;
      const px = v => parseFloat(d.style[v]);
      found = [origin.left + px("left"), origin.top + px("top"), px("width"), px("height")];
    }
  }
  return found;""")

    def type_answer(self, text, field=None):
        """Types `text` into the open dialog and waits until its field shows
        it, or `field` when given (the field's element in the accessibility
        tree holds its value), so that a key pressed next finds the answer
        typed."""
        self.page.type(text)
        field = text if field is None else field
        def shown():
            return any(e["tag"] == "input" and e["text"] == field for e in self.a11y_elements())
        cdp.wait_until(f"the dialog's field to show {field!r}", shown, 20)

    def answer(self, text):
        """Answers the dialog as a student does, by the keyboard, and waits
        until the answer is on the screen."""
        self.dialog_open()
        self.type_answer(text)
        self.page.key("Enter")
        self.dialog_closed()
        self.screen_shows("Введите N: " + text)

    def dialog_closed(self):
        cdp.wait_until("the dialog to close", lambda: not self.dialog_rect(), 20)

    def screen_shows(self, text):
        """Waits until the screen's element in the accessibility tree holds
        `text`: once the answer is on the screen, its step is over and the
        window takes commands again."""
        cdp.wait_until(f"the screen to show {text!r}",
                       lambda: any(e["tag"] == "input" and e["text"] == text for e in self.a11y_elements()), 20)


def test_place(s):
    st = s.state()
    check(st["title"] == CAPTION, f"page title {st['title']!r}")
    check(st["caption"] == CAPTION, f"caption above the window {st['caption']!r}")
    left, top, width, height = s.window_rect()
    check((width, height) == (WIDTH, HEIGHT), f"window {width}x{height}, not {WIDTH}x{HEIGHT}")
    check(all(abs(a - b) <= 0.5 for a, b in zip([left, top, width, height], st["frame"])),
          f"window at {left, top}, its frame in the page at {st['frame'][:2]}")
    vw, vh = st["viewport"]
    # Centred with its caption: the caption bar (20 px) and the border above.
    outer_top = top - 21
    check(abs(left - 1 - (vw - WIDTH - 2) / 2) <= 1, f"not centred across: left {left} in {vw}")
    check(abs(outer_top - (vh - HEIGHT - 22) / 2) <= 1, f"not centred down: top {top} in {vh}")
    fullscreen = s.page.eval("!!document.fullscreenElement")
    check(not fullscreen, "the page went full-screen")
    # Reachable by name in the browser's accessibility tree, with no switch
    # pressed by the user: the buttons, the tabs, the cells and the screen.
    s.page.send("Accessibility.enable")
    def names():
        nodes = s.page.send("Accessibility.getFullAXTree")["nodes"]
        return {(n.get("role", {}).get("value"), n.get("name", {}).get("value")) for n in nodes
                if not n.get("ignored")}
    wanted = {("button", b) for b in ("Start", "Next", "Stop", "Auto", "Pause")}
    wanted |= {("textbox", c) for c in ("Память N", "Память A", "Память N2")}
    def has_all():
        have = names()
        return have if wanted <= have else None
    try:
        have = cdp.wait_until("the window in the accessibility tree", has_all, 20)
    except cdp.TimeoutError_:
        have = names()
        raise Failure(f"missing from the accessibility tree: {sorted(wanted - have)}; it has {sorted(have)[:60]}")
    tabs = {n for r, n in have if r in ("tab", "button") and n in ("Демонстрация", "Скопировать текст программы")}
    check(len(tabs) == 2, f"the tabs by name: {tabs}")
    screen = {n for r, n in have if n == "Экран"}
    check(screen, "the screen by name")


def run_by_hand(s, use_keys):
    """A whole run for n = 120, the dialog answered with 120: after every
    step the live region says the desktop's sentence; by keys, the window
    (code rows, cells, screen, buttons) is the desktop's after every step,
    by clicks at the end."""
    commands = ["Start"] + ["Next"] * 17
    expected = s.desktop(120, commands, shots=True)
    check(expected[-1]["sentence"] == END, "the desktop run does not end")
    s.focus_window()
    said = s.state()["said"]
    next_keys = ["F8", "PageDown"]
    for i, (command, want) in enumerate(zip(commands, expected)):
        if use_keys:
            s.page.key("F9" if command == "Start" else next_keys[i % 2])
        else:
            x, y, w, h = expected[0]["places"][command]
            # One step by a tap, as on a tablet.
            (s.page.tap if i == 2 else s.page.click)(*s.at(x + w / 2, y + h / 2))
        if i == 1:
            # Step 1 reads n: the dialog, typed into.
            dx, dy, dw, dh = s.dialog_open()
            wl, wt, ww, wh = s.window_rect()
            check(abs((dx + dw / 2) - (wl + ww / 2)) <= 2 and abs((dy + dh / 2) - (wt + wh / 2)) <= 2,
                  f"dialog at {dx, dy, dw, dh} is not centred on the window {wl, wt, ww, wh}")
            if use_keys:
                s.type_answer("120")
                s.page.key("Enter")
            else:
                s.type_answer("120")
                # OK: the left of the two buttons at the dialog's foot.
                s.page.click(*s.ok_button())
            s.dialog_closed()
        said = s.wait_sentence(want["sentence"], said)
        if use_keys or i == len(commands) - 1:
            s.page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 0, "y": 0})
            s.same_as_desktop(want["shot"], f"after {command} #{i}")
    return expected


def test_keys(s):
    run_by_hand(s, True)
    # Ctrl+F2 stops a run in the middle.
    said = s.state()["said"]
    s.page.key("F9")
    said = s.wait_sentence("Строка 5: write('Введите N: '); Введите N:", said)
    s.page.key("F8")
    s.dialog_open()
    s.type_answer("120")
    s.page.key("Enter")
    s.dialog_closed()
    said = s.wait_sentence("Строка 6: readln(n); Память N = 120, запись.", said)
    s.page.key("F2", "Control")
    s.wait_sentence(END, said)
    s.console_clean()


def test_fast(s):
    """Enter in the dialog and F8 at once, faster than the dialog's loop
    returns in a browser: the answer is taken once and no second dialog
    opens; F8 either finds the run in the step that reads (and is ignored)
    or moves on to the next."""
    s.focus_window()
    s.page.key("F9")
    s.page.key("F8")
    s.dialog_open()
    s.type_answer("120")
    s.page.keys_at_once("Enter", "F8")
    try:
        s.screen_shows("Введите N: 120")
    except cdp.TimeoutError_ as e:
        raise Failure(f"{e}: the dialog is {'open again' if s.dialog_rect() else 'closed'}, "
                      f"the screen holds {[el['text'] for el in s.a11y_elements() if el['tag'] == 'input']}")
    check(not s.dialog_rect(), "a second dialog opened")
    # The keys work on: the next F8 makes line 7 or 8 the latest said.
    said = s.state()["said"]
    s.page.key("F8")
    s.wait_sentence(("Строка 7: n2 := 0; Память N2 = 0, запись.", "Строка 8: while n>0 do. Память N, чтение."), said)


def test_clicks(s):
    run_by_hand(s, False)
    s.console_clean()


def test_a11y(s):
    """What a screen reader finds in the page at three moments of a run, as
    the desktop's window tells it."""
    s.page.send("Accessibility.enable")
    commands = ["Start"] + ["Next"] * 6
    expected = s.desktop(120, commands)
    s.focus_window()
    s.page.key("F9")
    s.same_tree(expected[0], "after Start")
    # The dialog: a dialog by its caption and prompt; the keyboard in a
    # field named after both, holding what is typed.
    s.page.key("F8")
    s.dialog_open()
    s.type_answer("12")
    def dialog_told():
        tree = s.tree()
        dialogs = [t for t in tree if t["kind"] == "dialog" and t["name"] == DIALOG_CAPTION
                   and t["description"] == PROMPT]
        focused = [t for t in tree if t["focused"]]
        return (dialogs and focused and focused[0]["kind"] == "field"
                and focused[0]["name"] == f"{DIALOG_CAPTION}. {PROMPT}" and focused[0]["value"] == "12")
    try:
        cdp.wait_until("the dialog in the accessibility tree", dialog_told, 10)
    except cdp.TimeoutError_:
        raise Failure("with the dialog open: " + repr([t for t in s.tree() if t["kind"] in ("dialog", "field")
                                                       or t["focused"]]))
    s.type_answer("0", "120")
    s.page.key("Enter")
    s.dialog_closed()
    s.screen_shows("Введите N: 120")
    for _ in commands[2:]:
        s.page.key("F8")
    s.same_tree(expected[-1], "in mid-loop")
    # Once the dialog has closed, the keyboard is on the window, named.
    focused = [t for t in s.tree() if t["focused"]]
    check(focused and focused[0]["kind"] == "window" and focused[0]["name"] == CAPTION,
          f"after the dialog the focus is on {focused}")
    s.console_clean()


def test_auto(s):
    s.focus_window()
    s.page.eval("window.notReloaded = true")
    s.page.clear_events()
    said = s.state()["said"]
    s.page.key("F9", "Shift")
    s.wait_sentence("Строка 5. Введите N:", said)
    s.dialog_open()
    s.type_answer("120")
    s.page.key("Enter")
    s.dialog_closed()
    # A step a second: brief sentences, each after the last was spoken (the
    # steps between are not said).
    brief = [d["sentence"] for d in s.desktop(120, ["Auto"] + ["Tick"] * 17)]
    said = s.state()["said"]
    heard = []
    def two_more():
        st = s.state()
        if st["said"] > said and (not heard or heard[-1] != st["sentence"]):
            heard.append(st["sentence"])
        return st["said"] >= said + 2
    cdp.wait_until("two steps of Auto said", two_more, 40)
    for sentence in heard:
        check(sentence in brief, f"{sentence!r} is no desktop sentence of Auto")
    # Pause (F5): back to stepping by hand, the full sentence of where the
    # run stands; and F5 did not reload the page.
    said = s.state()["said"]
    s.page.key("F5")
    full = {d["sentence"] for d in s.desktop(120, ["Start"] + ["Next"] * 17)}
    sentence = cdp.wait_until("the full sentence after Pause",
                              lambda: s.state()["said"] > said and s.state()["sentence"], 40)
    check(sentence in full, f"after Pause {sentence!r}, not a desktop sentence by hand")
    stands = s.state()["sentence"]
    time.sleep(2.5)
    check(s.state()["sentence"] == stands, "the run went on after Pause")
    s.page.key("F5", "Control")
    s.page.key("F1")
    time.sleep(1.0)
    check(s.page.eval("window.notReloaded === true"), "the page was reloaded")
    check(not s.page.events("Page.frameNavigated"), "the page navigated")


def test_shot(s, reference):
    # As docs/screenshot.png: first pass of the loop, a := n mod 10 just done.
    s.focus_window()
    s.page.key("F9")
    s.page.key("F8")
    s.answer("120")
    said = s.state()["said"]
    for _ in range(3):
        s.page.key("F8")
    s.wait_sentence("Строка 10: a := n mod 10; Память A = 0, запись. Память N, чтение.", said)
    # Away from the buttons, as on the desktop picture.
    s.page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": 0, "y": 0})
    shot = s.window_shot()
    os.makedirs("build-web/test", exist_ok=True)
    with open("build-web/test/window.png", "wb") as f:
        f.write(shot)
    # The page as a whole, for the README.
    with open("build-web/test/page.png", "wb") as f:
        f.write(s.page.screenshot(0, 0, *s.state()["viewport"]))
    with open(reference, "rb") as f:
        desktop = f.read()
    # The desktop picture has the window's frame: 1 px at the sides and the
    # foot, the title bar at the top.
    ok, report = pixels.compare(s.page, shot, desktop, [1, 20, WIDTH, HEIGHT])
    check(ok, f"the window differs from {reference}: {report}")


def titlebar_point(s):
    return s.page.eval('(() => { const r = document.getElementById("titlebar").getBoundingClientRect();'
                       ' return [r.left + r.width / 3, r.top + r.height / 2]; })()')


def test_refocus(s):
    """The title bar and the page beside the window are the page's own, but
    a click there leaves the keyboard with the program."""
    s.focus_window()
    said = s.state()["said"]
    s.page.click(*titlebar_point(s))
    s.page.key("F9")
    s.wait_sentence("Строка 5: write('Введите N: '); Введите N:", said)
    s.page.click(3, 3)
    s.page.key("F8")
    s.answer("120")
    # Beside the window, below it, then F8 for the next step and F5 to
    # Auto: neither leaves the page.
    s.page.eval("window.notReloaded = true")
    s.page.clear_events()
    said = s.state()["said"]
    s.page.click(3, s.state()["viewport"][1] - 3)
    s.page.key("F8")
    s.wait_sentence("Строка 7: n2 := 0; Память N2 = 0, запись.", said)
    # The keyboard falling from the program to the page's body (a screen
    # reader's caret does that in chromium) goes back to the program.
    said = s.state()["said"]
    s.page.eval("(() => { let e = document.activeElement;"
                " while (e?.shadowRoot?.activeElement) e = e.shadowRoot.activeElement; e.blur(); })()")
    s.page.key("F8")
    s.wait_sentence("Строка 8: while n>0 do. Память N, чтение.", said)
    s.page.click(*titlebar_point(s))
    s.page.key("F5")
    time.sleep(1.0)
    check(s.page.eval("window.notReloaded === true"), "F5 after a click on the title bar reloaded the page")
    check(not s.page.events("Page.frameNavigated"), "the page navigated")


def closing_asks(s):
    """Closes the page as the browser's close button does (its beforeunload
    handlers run), and says whether it asked first; if it did, the answer is
    to stay, and the page is still there."""
    s.page.clear_events()
    s.page.send("Page.close")
    try:
        cdp.wait_until("the page to ask or to go",
                       lambda: s.page.events("Page.javascriptDialogOpening") or s.page.events("Inspector.detached")
                       or s.page.events("Page.frameDetached"), 10)
    except AssertionError:
        pass
    dialogs = s.page.events("Page.javascriptDialogOpening")
    if not dialogs:
        s.page = None  # gone
        return False
    check(dialogs[0]["params"]["type"] == "beforeunload", f"a dialog of another kind: {dialogs[0]['params']}")
    s.page.send("Page.handleJavaScriptDialog", {"accept": False})
    return True


def test_leave(s, browser, url):
    """Mid-run, closing or reloading the page asks first; otherwise not."""
    s.focus_window()
    said = s.state()["said"]
    s.page.key("F9")
    s.wait_sentence("Строка 5: write('Введите N: '); Введите N:", said)
    check(closing_asks(s), "closing the page in the middle of a run did not ask")
    # Still there, the run where it was.
    check(s.state().get("loaded"), "the page is gone after staying")
    said = s.state()["said"]
    s.page.key("F2", "Control")
    s.wait_sentence(END, said)
    s.console_clean()
    check(not closing_asks(s), "closing the page after Stop asked")
    fresh = Session(browser, url, s.desktop_run)
    try:
        fresh.focus_window()
        check(not closing_asks(fresh), "closing the page before a run asked")
    finally:
        fresh.close()


SMALL_SCREENS = [(1024, 520, 1), (800, 600, 1), (360, 640, 2)]


def window_in_page(s):
    """Whether the window with its title bar lies within the page's
    viewport, and a word on where it is."""
    left, top, width, height = s.page.eval(
        "(() => { const r = document.getElementById('window').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")
    vw, vh = s.state()["viewport"]
    inside = left >= -0.5 and top >= -0.5 and left + width <= vw + 0.5 and top + height <= vh + 0.5
    return inside, f"the window ({left:.0f},{top:.0f} {width:.0f}x{height:.0f}) in the page {vw}x{vh}"


def window_fits(s):
    """The window with its title bar within the page's viewport, and how
    much it is scaled, as seen on the page."""
    inside, where = window_in_page(s)
    check(inside, where + ": cut")
    client = s.windows()[0]["client"]
    return client, client[2] / WIDTH


def start_where_seen(s, client, scale):
    x, y, w, h = s.desktop(120, ["Start"])[0]["places"]["Start"]
    said = s.state()["said"]
    s.page.click(client[0] + (x + w / 2) * scale, client[1] + (y + h / 2) * scale)
    s.wait_sentence("Строка 5: write('Введите N: '); Введите N:", said)


def test_small(browser, url, desktop_run):
    for screen in SMALL_SCREENS:
        s = Session(browser, url, desktop_run, screen)
        try:
            client, scale = window_fits(s)
            check(scale < 1, f"on {screen[0]}x{screen[1]} the window is not scaled down ({scale:.3f})")
            drawn = s.windows()[0]["drawn"]
            check(drawn[0] >= client[2] * screen[2] - 2, f"on {screen[0]}x{screen[1]} drawn at {drawn} for {client}: blurred")
            start_where_seen(s, client, scale)
            print(f"  small {screen[0]}x{screen[1]}: scaled by {scale:.3f}")
        finally:
            s.close()
    # Loaded on a big page, then the page made small and big again.
    s = Session(browser, url, desktop_run)
    try:
        s.page.send("Emulation.setDeviceMetricsOverride", {"width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False})
        cdp.wait_until("the window to follow the smaller page", lambda: window_in_page(s)[0], 10)
        client, scale = window_fits(s)
        check(scale < 1, f"after the page got smaller the window is scaled by {scale:.3f}")
        start_where_seen(s, client, scale)
        s.page.send("Emulation.setDeviceMetricsOverride", {"width": 1280, "height": 800, "deviceScaleFactor": 1, "mobile": False})
        cdp.wait_until("the window back to its size",
                       lambda: window_in_page(s)[0] and abs(s.windows()[0]["client"][2] - WIDTH) < 1, 10)
        print(f"  small: 1280x800 to 800x600 after load: scaled by {scale:.3f}")
    finally:
        s.close()


def test_file(browser, page_dir, desktop_run):
    # The folder opened from a file starts, and a run goes: Start is heard.
    s = Session(browser, "file://" + os.path.abspath(os.path.join(page_dir, "index.html")), desktop_run)
    try:
        s.start_heard()
    finally:
        s.close()
    # Without the program's script beside it the page says in Russian what
    # to do.
    with tempfile.TemporaryDirectory() as folder:
        for name in ("index.html", "Project1.js", "qtloader.js", "icon.png"):
            shutil.copy(os.path.join(page_dir, name), folder)
        page = browser.new_page()
        try:
            page.navigate("file://" + os.path.join(folder, "index.html"))
            said = cdp.wait_until("the page to give up", lambda: page.eval(
                "(() => { const s = document.getElementById('status'); return s && !s.textContent.startsWith('Загрузка') && s.textContent; })()"), 60)
            print(f"  file, no program beside it: {said}")
            check("веб-сервер" in said and "http://localhost:8000/" in said, f"from a file the page says {said!r}")
        finally:
            page.send("Page.close")


PAGE_FILES = ("index.html", "Project1.js", "Project1.wasm", "qtloader.js")


def test_revisit(s):
    s.page.send("Network.enable")
    s.page.clear_events()
    s.page.send("Page.reload")
    cdp.wait_until("the page loaded again", lambda: s.page.events("Page.loadEventFired"), 60)
    cdp.wait_until("the program to start again", lambda: s.state().get("loaded") and s.window_rect(), 90)
    cdp.wait_until("the requests to finish",
                   lambda: len(s.page.events("Network.loadingFinished")) >= len(PAGE_FILES), 30)
    # What each file of the page cost on the way: its answer, and the bytes
    # that came over the wire for it (headers included).
    sizes = {e["params"]["requestId"]: e["params"]["encodedDataLength"]
             for e in s.page.events("Network.loadingFinished")}
    got = {}
    for event in s.page.events("Network.responseReceived"):
        response = event["params"]["response"]
        name = response["url"].rsplit("/", 1)[-1]
        if name in PAGE_FILES:
            cached = response.get("fromDiskCache") or response.get("fromMemoryCache")
            got[name] = (response["status"], "cache" if cached else "net", sizes.get(event["params"]["requestId"], 0))
    print(f"  revisit: {got}")
    for name in PAGE_FILES:
        check(name in got, f"{name} was not asked for on the second visit")
        # The answer to a revalidation is its headers alone ("304 Not
        # Modified"; chromium reports the kept answer's status with it).
        status, source, size = got[name]
        check(size < 1000, f"the second visit downloaded {size} bytes of {name} ({status}, {source})")


def test_early(s):
    s.page.send("Network.enable")
    s.page.clear_events()
    s.page.send("Page.reload")
    cdp.wait_until("the program to start again", lambda: s.state().get("loaded") and s.window_rect(), 90)
    asked = [e["params"] for e in s.page.events("Network.requestWillBeSent")
             if e["params"]["request"]["url"].endswith("/Project1.wasm")]
    by = [(a["initiator"].get("stack") or {}).get("callFrames", [{}])[0].get("url", a["initiator"]["type"])
          for a in asked]
    print(f"  early: Project1.wasm asked for {len(asked)} time(s), by {by}")
    check(len(asked) == 1, f"Project1.wasm was asked for {len(asked)} times")
    # Asked for by the page's own first script, not by the program's script
    # once that has come and run.
    check(by[0].endswith("/index.html"), f"Project1.wasm was asked for by {by[0]}, not by index.html")


class PlainHandler(http.server.SimpleHTTPRequestHandler):
    """A plain server, as an old school server is: no compression, and the
    code sent as bytes of no known kind."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/octet-stream"}

    def log_message(self, *args):
        pass


def test_plain(browser, page_dir, desktop_run):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(PlainHandler, directory=page_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        s = Session(browser, f"http://127.0.0.1:{server.server_port}/index.html", desktop_run)
        try:
            kind = s.page.eval("fetch('Project1.wasm', { method: 'HEAD' }).then(r => r.headers.get('Content-Type'))")
            check(kind == "application/octet-stream", f"the plain server sent the code as {kind}")
            s.start_heard()
            s.console_clean()
        finally:
            s.close()
    finally:
        server.shutdown()
        server.server_close()


# A projector's page: full HD, two device pixels to a CSS pixel.
FIT_SCREEN = (1920, 1080, 2)


def test_fit(s):
    """index.html#fit: the window scaled to the page, drawn at the scaled
    size in device pixels (sharp), and a tap lands where it is seen."""
    vw, vh, ratio = FIT_SCREEN
    scale = min((vw - 2) / WIDTH, (vh - 2) / (HEIGHT + 20))
    window = s.windows()[0]
    left, top, width, height = window["client"]
    check(abs(width - WIDTH * scale) <= 1 and abs(height - HEIGHT * scale) <= 1,
          f"window {width}x{height} in the page, not scaled by {scale:.3f} to {WIDTH * scale:.0f}x{HEIGHT * scale:.0f}")
    drawn = window["drawn"]
    check(drawn[0] >= (width * ratio) - 2 and drawn[1] >= (height * ratio) - 2,
          f"the window is drawn at {drawn} device pixels for {width}x{height} CSS pixels at ratio {ratio}: blurred")
    x, y, w, h = s.desktop(120, ["Start"])[0]["places"]["Start"]
    said = s.state()["said"]
    s.page.tap(left + (x + w / 2) * scale, top + (y + h / 2) * scale)
    s.wait_sentence("Строка 5: write('Введите N: '); Введите N:", said)


def main():
    page_dir, desktop_run, reference, *tests = sys.argv[1:]
    tests = tests or ["place", "keys", "fast", "clicks", "a11y", "auto", "shot", "fit", "refocus", "leave", "revisit", "file",
                      "small", "early", "plain"]
    chromium = os.environ.get("CHROMIUM", "/usr/bin/chromium")
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "../../scripts/web/serve.py"),
                               page_dir, "0"], stdout=subprocess.PIPE, text=True)
    url = server.stdout.readline().strip() + "index.html"
    browser = cdp.Browser(chromium)
    failed = []

    def in_session(test, *args, address=url, screen=None):
        """test(session, *args) on a page of its own, closed after it."""
        def run():
            s = Session(browser, address, desktop_run, screen)
            try:
                test(s, *args)
            finally:
                s.close()
        return run

    runs = {name: in_session(globals()["test_" + name])
            for name in ("place", "keys", "fast", "clicks", "a11y", "auto", "refocus", "revisit", "early")}
    runs.update(shot=in_session(test_shot, reference), leave=in_session(test_leave, browser, url),
                fit=in_session(test_fit, address=url + "#fit", screen=FIT_SCREEN),
                file=lambda: test_file(browser, page_dir, desktop_run), small=lambda: test_small(browser, url, desktop_run),
                plain=lambda: test_plain(browser, page_dir, desktop_run))
    try:
        for name in tests:
            start = time.monotonic()
            try:
                runs[name]()
                print(f"PASS {name} ({time.monotonic() - start:.0f} s)", flush=True)
            except (AssertionError, RuntimeError) as e:
                print(f"FAIL {name}: {e}", flush=True)
                failed.append(name)
    finally:
        browser.close()
        server.terminate()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
