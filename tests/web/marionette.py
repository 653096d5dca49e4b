"""A small client of Firefox's Marionette protocol (the one geckodriver
speaks to Firefox): enough to open a page in a headless Firefox, run
JavaScript in it and send it a user's clicks and keys.

    firefox = Firefox("/usr/bin/firefox-esr")
    firefox.navigate("file:///.../index.html")
    firefox.script("return document.title")
    firefox.click(x, y); firefox.key(F9)
    firefox.close()

Each message is its length in decimal, a colon and a JSON array: a command
[0, id, name, parameters], answered by [1, id, error, result]."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

F9 = "\ue039"


class Firefox:
    def __init__(self, binary, width=1280, height=800):
        self.profile = tempfile.mkdtemp(prefix="web-test-firefox-")
        # A profile of the test's own: Marionette on a free port, which
        # Firefox writes into the profile; nothing from the network.
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for name, value in (("marionette.port", 0), ("browser.shell.checkDefaultBrowser", False),
                                ("app.update.disabledForTesting", True), ("datareporting.policy.dataSubmissionEnabled", False),
                                ("toolkit.telemetry.reportingpolicy.firstRun", False),
                                ("browser.startup.homepage_override.mstone", "ignore")):
                prefs.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen([binary, "--headless", "--marionette", "--no-remote", "--profile", self.profile,
                                         f"--width={width}", f"--height={height}", "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "MarionetteActivePort")
        deadline = time.monotonic() + 90
        while True:
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise RuntimeError("firefox did not start Marionette")
            if os.path.exists(port_file):
                with open(port_file) as f:
                    port = f.read().strip()
                if port:
                    break
            time.sleep(0.1)
        self.sock = socket.create_connection(("127.0.0.1", int(port)), timeout=60)
        self.buffer = b""
        self.last = 0
        self._receive()  # Marionette's greeting
        self.version = self.send("WebDriver:NewSession", {"capabilities": {}})["capabilities"]["browserVersion"]

    def _receive(self):
        while b":" not in self.buffer:
            self._more()
        length, self.buffer = self.buffer.split(b":", 1)
        while len(self.buffer) < int(length):
            self._more()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def _more(self):
        chunk = self.sock.recv(65536)
        if not chunk:
            raise RuntimeError("firefox closed Marionette's connection")
        self.buffer += chunk

    def send(self, name, parameters=None):
        self.last += 1
        data = json.dumps([0, self.last, name, parameters or {}]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            kind, number, error, result = self._receive()
            if kind == 1 and number == self.last:
                if error:
                    raise RuntimeError(f"{name}: {error}")
                return result

    def navigate(self, url):
        self.send("WebDriver:Navigate", {"url": url})

    def script(self, body, *args):
        """The value that the JavaScript function body `body` returns."""
        return self.send("WebDriver:ExecuteScript", {"script": body, "args": list(args)})["value"]

    def click(self, x, y):
        self.send("WebDriver:PerformActions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.send("WebDriver:ReleaseActions")

    def key(self, value):
        self.send("WebDriver:PerformActions", {"actions": [{
            "type": "key", "id": "keyboard",
            "actions": [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}]})
        self.send("WebDriver:ReleaseActions")

    def close(self):
        try:
            if getattr(self, "sock", None):
                self.send("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (OSError, RuntimeError):
            pass
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
