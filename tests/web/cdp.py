"""A headless chromium driven over the DevTools protocol, for the browser
tests (tests/web/web_test.py): start it, open a page, evaluate JavaScript,
press keys and click as a user's keyboard and mouse would, take pictures."""

import json
import os
import re
import select
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

# Part of this module's interface, which the tests use as cdp.wait_until.
from waiting import TimeoutError_, wait_until  # noqa: E402,F401


# Keys as a keyboard sends them: DOM key, DOM code, Windows virtual key code,
# and the text typed, if any.
KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, None),
    "Tab": ("Tab", "Tab", 9, None),
    "Backspace": ("Backspace", "Backspace", 8, None),
    "PageDown": ("PageDown", "PageDown", 34, None),
    "PageUp": ("PageUp", "PageUp", 33, None),
    "Shift": ("Shift", "ShiftLeft", 16, None),
    "Control": ("Control", "ControlLeft", 17, None),
    **{f"F{i}": (f"F{i}", f"F{i}", 111 + i, None) for i in range(1, 13)},
    **{str(d): (str(d), f"Digit{d}", 48 + d, str(d)) for d in range(10)},
    " ": (" ", "Space", 32, " "),
    "-": ("-", "Minus", 189, "-"),
    "+": ("+", "Equal", 187, "+"),
}
MODIFIERS = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


class Browser:
    def __init__(self, chromium, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix="web-test-profile-")
        args = [
            chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
            "--no-first-run", "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--no-default-browser-check", "--mute-audio", "--hide-scrollbars",
            "--force-device-scale-factor=1", f"--window-size={width},{height}",
            f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
            "--remote-allow-origins=*", "about:blank",
        ]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        url = None
        deadline = time.monotonic() + 60
        buffered = b""
        while url is None:
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not start:\n" + buffered.decode(errors="replace"))
            ready, _, _ = select.select([self.process.stderr], [], [], 1.0)
            if ready:
                chunk = os.read(self.process.stderr.fileno(), 4096)
                buffered += chunk
                found = re.search(rb"DevTools listening on (ws://\S+)", buffered)
                if found:
                    url = found.group(1).decode()
        # Keep reading chromium's messages so that it never blocks on them.
        threading.Thread(target=self._drain, daemon=True).start()
        self.ws = websocket.create_connection(url, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def _drain(self):
        try:
            while self.process.stderr.read(4096):
                pass
        except (OSError, ValueError):
            pass

    def send(self, method, params=None, session=None, timeout=60):
        return self.send_all([(method, params)], session, timeout)[0]

    def send_all(self, commands, session=None, timeout=60):
        """Sends every (method, params) of `commands` before waiting for any
        answer, so that the browser has them all at once; returns the
        results in order."""
        ids = {}
        for method, params in commands:
            self.next_id += 1
            ids[self.next_id] = method
            message = {"id": self.next_id, "method": method, "params": params or {}}
            if session:
                message["sessionId"] = session
            self.ws.send(json.dumps(message))
        results = {}
        deadline = time.monotonic() + timeout
        while len(results) < len(ids):
            self.ws.settimeout(max(0.1, deadline - time.monotonic()))
            reply = json.loads(self.ws.recv())
            if reply.get("id") in ids:
                if "error" in reply:
                    raise RuntimeError(f"{ids[reply['id']]}: {reply['error']}")
                results[reply["id"]] = reply.get("result", {})
            elif "method" in reply:
                self.events.append(reply)
        return [results[i] for i in ids]

    def pump(self):
        """Collects the events that have arrived."""
        self.ws.settimeout(0.01)
        try:
            while True:
                reply = json.loads(self.ws.recv())
                if "method" in reply:
                    self.events.append(reply)
        except (websocket.WebSocketTimeoutException, TimeoutError):
            pass

    def new_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, session)

    def close(self):
        try:
            if getattr(self, "ws", None):
                self.ws.close()
        finally:
            if self.process.poll() is None:
                self.process.terminate()
                try:
                    self.process.wait(10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


def key_events(name, *modifiers):
    """The key events of pressing and releasing a key, with modifier keys held
    around it, as a keyboard does: the modifiers go down first and come up
    last."""
    events = []
    mask = 0
    for modifier in modifiers:
        mask |= MODIFIERS[modifier]
        key, code, vk, _ = KEYS[modifier]
        events.append({"type": "rawKeyDown", "key": key, "code": code, "windowsVirtualKeyCode": vk, "modifiers": mask})
    key, code, vk, text = KEYS[name]
    down = {"type": "keyDown" if text and not mask & ~MODIFIERS["Shift"] else "rawKeyDown",
            "key": key, "code": code, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk,
            "modifiers": mask}
    if down["type"] == "keyDown":
        down["text"] = down["unmodifiedText"] = text
    events.append(down)
    events.append({"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk,
                   "modifiers": mask})
    for modifier in reversed(modifiers):
        mask &= ~MODIFIERS[modifier]
        key, code, vk, _ = KEYS[modifier]
        events.append({"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": vk, "modifiers": mask})
    return events


# What a page prints to its console: its scripts' console calls, uncaught
# exceptions, and the browser's own messages about the page (Log).
CONSOLE_EVENTS = ("Runtime.consoleAPICalled", "Runtime.exceptionThrown", "Log.entryAdded")


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self._console = []
        for domain in ("Page", "Runtime", "Log"):
            self.send(f"{domain}.enable")

    def _keep_console(self):
        """Moves this page's console messages out of the event list, where
        clear_events would drop them, into the page's own list."""
        mine = [e for e in self.browser.events
                if e.get("sessionId") == self.session and e["method"] in CONSOLE_EVENTS]
        self._console += mine
        self.browser.events = [e for e in self.browser.events if not any(e is m for m in mine)]

    def console(self):
        """Every warning and error the page has had in its console since it
        opened, as texts."""
        self.browser.pump()
        self._keep_console()
        found = []
        for e in self._console:
            p = e["params"]
            if e["method"] == "Runtime.consoleAPICalled":
                if p["type"] in ("warning", "error", "assert"):
                    found.append(p["type"] + ": " + " ".join(str(a.get("value", a.get("description", "")))
                                                             for a in p["args"]))
            elif e["method"] == "Runtime.exceptionThrown":
                found.append("exception: " + p["exceptionDetails"].get("text", "") + " " +
                             p["exceptionDetails"].get("exception", {}).get("description", ""))
            elif p["entry"]["level"] in ("warning", "error"):
                found.append(p["entry"]["level"] + ": " + p["entry"]["text"])
        return found

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def events(self, method):
        self.browser.pump()
        return [e for e in self.browser.events if e.get("sessionId") == self.session and e["method"] == method]

    def clear_events(self):
        self.browser.pump()
        self._keep_console()
        self.browser.events = [e for e in self.browser.events if e.get("sessionId") != self.session]

    def eval(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def key(self, name, *modifiers):
        """Presses and releases a key, with modifier keys held around it, as a
        keyboard does: the modifiers go down first and come up last."""
        for event in key_events(name, *modifiers):
            self.send("Input.dispatchKeyEvent", event)

    def keys_at_once(self, *names):
        """Presses and releases the keys one after another, all handed to the
        browser before it has handled the first: as fast as a hand can."""
        self.browser.send_all([("Input.dispatchKeyEvent", event) for name in names for event in key_events(name)],
                              self.session)

    def type(self, text):
        for c in text:
            self.key(c)

    def click(self, x, y):
        for kind, extra in (("mouseMoved", {}), ("mousePressed", {"button": "left", "clickCount": 1}),
                            ("mouseReleased", {"button": "left", "clickCount": 1})):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, **extra})

    def tap(self, x, y):
        """A finger's tap, as a tablet's screen sends it."""
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        try:
            point = [{"x": x, "y": y}]
            self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
            self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        finally:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def screenshot(self, x, y, width, height):
        import base64
        result = self.send("Page.captureScreenshot", {
            "format": "png", "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        return base64.b64decode(result["data"])
