"""What a blind student hears: the program driven with its keys while Orca
runs, and Orca's own log of what it said.

    orca_run.py PROGRAM ORCA_LOG [auto]

With "auto", only the second run (for a quicker look at the lag).

Run by run_orca.sh, which has started the X server, the buses, the speech
server and Orca. Two runs with n = 120:

1. By hand: F9, F8 with the input dialog, F8 to the end. After each step Orca
   must say the current line's statement, each cell written with its new
   value, each cell read and each line added to the screen, and at the end
   the closing line; the dialog must be read as before (title, prompt, the
   typed digits); nothing else may be said once the run is under way (the
   focus never moves).
2. Automatic (Shift+F9), paused (F5) midway: Orca must then say the full
   sentence of the step where the run stands, read from the program over
   AT-SPI, and nothing older after it; the student must hear its first word
   within LAG_LIMIT seconds of F5. During the
   automatic steps the sentences must not pile up: each one's time to speak
   is measured by espeak-ng (Russian voice, default rate, punctuation spoken
   as Orca's default level has it), and no sentence may wait behind the ones
   before it for more than QUEUE_LIMIT seconds. The sound itself goes to
   ALSA's null device, which takes it at once, so the queue is worked out
   from those times rather than heard.

Every wait is bounded. Prints what was heard, and the measured lags.
"""

import datetime
import os
import re
import subprocess
import sys
import time

import pyatspi

from a11y_common import Failed, check_one_application, current_line, end_program, qt_application, run_main, walk

WAIT = 20.0  # seconds for Orca to say something expected
# Where keys are typed: the X server of the program's window, or the one of
# the compositor that hands them on to it (run_orca.sh's GNOME-like session).
KEYBOARD = dict(os.environ, DISPLAY=os.environ.get("ORCA_KEYS_DISPLAY", os.environ.get("DISPLAY", "")))
# Seconds from F5 until the sentence of where the run stands begins to be
# heard: behind at most one brief sentence (four seconds), with room for a
# busy machine.
LAG_LIMIT = 8.0
QUEUE_LIMIT = 2.0  # seconds a sentence may wait behind earlier ones in Auto
NOTIFICATION = "уведомление "  # Orca's word for the role, in Russian
KEYS = {"f5", "f8", "f9", "ctrl+f2", "shift+f9", "return"}  # what the driver presses
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(\{.*\})?\s*$")
# What Orca's default punctuation level speaks by name in our sentences.
SPOKEN_SYMBOLS = ":=;()'*+<>"


L5, L6, L7, L8, L10, L11, L12, L14 = (current_line(n, strip=True) for n in (5, 6, 7, 8, 10, 11, 12, 14))
END = "Программа закончена..."


def written(cell, value):
    return "Память %s = %s, запись" % (cell, value)


def read(cell):
    return "Память %s, чтение" % cell


# A run by hand with n = 120, from the design's step table: after each key,
# what Orca must say, in this order.
LOOP = [
    ("F8", [L8, read("N")]),
    ("F8", [L10, written("A", "{a}"), read("N")]),
    ("F8", [L11, written("N2", "{n2}"), read("A")]),
    ("F8", [L12, written("N", "{n}")]),
]
RUN = [
    ("F9", [L5, "Введите N:"]),
    ("dialog", [L6, written("N", "120")]),
    ("F8", [L7, written("N2", "0")]),
]
for a, n2, n in [(0, 0, 12), (2, 2, 1), (1, 21, 0)]:
    RUN += [(key, [part.format(a=a, n2=n2, n=n) for part in parts]) for key, parts in LOOP]
RUN += [
    ("F8", [L8, read("N")]),
    ("F8", [L14, read("N2"), "Новое число = 21"]),
    ("F8", [END]),
]


class OrcaLog:
    """Orca's speech output, read as it is written.

    Orca 43 logs a notification as one line, its word for the role first
    ("уведомление Строка 8: ..."); Orca 48 logs the role's word on a line of
    its own and the name on the next. Either way it is read here as one
    text, the role's word first."""

    def __init__(self, path):
        self.path = path
        self.said = []  # (seconds since midnight, text)
        self._offset = 0
        self._role = None  # (when, word): a role's word whose name is yet to come

    def poll(self):
        with open(self.path, "rb") as log:
            log.seek(self._offset)
            data = log.read()
        end = data.rfind(b"\n") + 1  # only whole lines
        self._offset += end
        for raw in data[:end].decode("utf-8", "replace").splitlines():
            match = SPEECH.match(raw)
            if not match:
                continue
            hours, minutes, seconds, text = match.group(1, 2, 3, 4)
            when = int(hours) * 3600 + int(minutes) * 60 + float(seconds)
            if self._role is not None:
                (when, word), self._role = self._role, None
                text = word + " " + text
            elif text.strip() == NOTIFICATION.strip():
                self._role = (when, text.strip())
                continue
            self.said.append((when, text))

    def mark(self):
        self.poll()
        return len(self.said)

    def since(self, mark):
        self.poll()
        return self.said[mark:]

    def wait_for(self, what, mark, probe, timeout=WAIT):
        """Waits until probe(text) holds for something said after mark."""
        deadline = time.monotonic() + timeout
        while True:
            for when, text in self.since(mark):
                if probe(text):
                    return when, text
            if time.monotonic() > deadline:
                heard = "\n  ".join(text for _, text in self.since(mark)) or "(nothing)"
                raise Failed("Orca did not say %s; it said:\n  %s" % (what, heard))
            time.sleep(0.05)


def now():
    clock = datetime.datetime.now()
    return clock.hour * 3600 + clock.minute * 60 + clock.second + clock.microsecond / 1e6


def has_in_order(text, parts):
    position = 0
    for part in parts:
        found = text.find(part, position)
        if found < 0:
            return False
        position = found + len(part)
    return True


def is_notification(text):
    return text.startswith(NOTIFICATION)


def is_key_echo(text):
    """Orca 48 says the name of each key pressed; Orca 43 did not."""
    return text.strip().lower() in KEYS


def accessibility_warnings(path):
    """Qt's AT-SPI bridge's warnings in the program's output, but the one
    line that answers a kind of event Orca 48 asks for and Qt does not know
    ("Subscription string not handled"): nothing the program does changes it."""
    with open(path, encoding="utf-8", errors="replace") as output:
        lines = [line.rstrip("\n") for line in output if line.startswith("qt.accessibility")]
    return [line for line in lines if "Subscription string not handled" not in line]


def key(name):
    """Presses a key; answers when it began to be sent, which the program
    (and Orca after it) may have handled before xdotool returns."""
    pressed = now()
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, env=KEYBOARD)
    return pressed


def speaking_time(text, cache={}):
    """Seconds that espeak-ng's Russian voice takes to say text."""
    if text not in cache:
        wave = subprocess.run(["espeak-ng", "-v", "ru", "--punct=" + SPOKEN_SYMBOLS, "--stdout", text],
                              check=True, capture_output=True).stdout
        cache[text] = (len(wave) - 44) / (22050 * 2)  # 16-bit mono at 22050 Hz
    return cache[text]


def answer_dialog(log, mark):
    """The input dialog of step 1, read as before, answered with 120."""
    log.wait_for("the dialog's title", mark, lambda t: t.startswith("Ввод целого числа"))
    # The prompt, as the field's label or with the title (Orca 48 may say
    # only the latter); the step's own sentence has it too, but is no proof.
    log.wait_for("the dialog's prompt", mark, lambda t: "Введите N:" in t and not is_notification(t))
    typed = log.mark()
    subprocess.run(["xdotool", "type", "--delay", "150", "120"], check=True, env=KEYBOARD)
    for digit in "120":
        log.wait_for("the typed digit %s" % digit, typed, lambda t, d=digit: t.strip() == d)
    return key("Return")


def run_by_hand(log):
    under_way = None
    heard = []  # (key pressed, sentence said, its text)
    for number, (command, parts) in enumerate(RUN):
        mark = log.mark()
        if command == "dialog":
            pressed = key("F8")
            pressed = answer_dialog(log, mark)
        else:
            pressed = key(command)
        when, text = log.wait_for("step %d: %s" % (number, " / ".join(parts)), mark,
                                  lambda t: is_notification(t) and has_in_order(t, parts))
        print("step %2d after %.2f s: %s" % (number, when - pressed, text))
        # Each key came once the sentence before had been said: nothing older
        # may come between the key and this step's sentence.
        said = [t for _, t in log.since(mark) if is_notification(t)]
        older = said[:said.index(text)]
        if older:
            raise Failed("after the key of step %d Orca said an older sentence first: %r" % (number, older))
        heard.append((pressed, when, text))
        if number == 2:
            under_way = mark
    # The keys came as soon as Orca had begun a sentence: the next one waits
    # until that one has had time to be said. With the sound of espeak-ng,
    # the silence between the end of one and the start of the next:
    gaps = [when - (before + speaking_time(said)) for (_, before, said), (pressed, when, _) in zip(heard, heard[1:])]
    print("By hand, silence between a sentence and the next one already asked for: %.2f to %.2f s"
          % (min(gaps[1:]), max(gaps[1:])))
    # Once the dialog has closed and the window is back, only the
    # announcements are heard (and Orca 48's echo of the keys pressed, by
    # its default settings): no focus moved, nothing else was read.
    others = [text for _, text in log.since(under_way) if not is_notification(text) and not is_key_echo(text)]
    if others:
        raise Failed("besides the announcements Orca said: %r" % others)


def where_the_run_stands(app):
    """The full sentence the program should say, from what it shows."""
    code = None
    cells = {}
    for node in walk(app):
        role, name = node.getRole(), node.name or ""
        if role == pyatspi.ROLE_PANEL and name.startswith("Строка "):
            code = name
        elif role == pyatspi.ROLE_LABEL and name.startswith("Память "):
            text = node.queryText()
            cells[name] = (text.getText(0, text.characterCount), node.description)
    if code is None:
        raise Failed("the code view names no current line")
    number, statement = code.split(":", 1)
    parts = ["%s: %s" % (number, statement.strip())]
    parts += ["%s = %s" % (name, value) for name, (value, state) in cells.items() if state == "запись"]
    parts += ["%s, чтение" % name for name, (value, state) in cells.items() if state == "чтение"]
    return parts


def wait_until(what, probe, timeout=WAIT):
    """probe()'s first true value, asked until timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed("timed out waiting for %s" % what)
        time.sleep(0.05)


def enabled(app, button):
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == button:
            return node.getState().contains(pyatspi.STATE_ENABLED)
    return False


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        app = qt_application(desktop, pid)
        if app is not None:
            return app
        time.sleep(0.1)
    raise Failed("the program is not on the accessibility bus")


def run_automatic(log, app):
    mark = log.mark()
    started = key("shift+F9")
    log.wait_for("the brief step 0", mark, lambda t: is_notification(t) and "Строка 5" in t)
    answered = answer_dialog(log, mark)
    # About half of the run's automatic steps, then Pause.
    time.sleep(8)
    before_pause = log.mark()
    paused = key("F5")
    wait_until("Next to be enabled by Pause", lambda: enabled(app, "Next"))
    stands = where_the_run_stands(app)
    when, text = log.wait_for("where the run stands: %s" % " / ".join(stands), before_pause,
                              lambda t: is_notification(t) and has_in_order(t, stands))
    lag = when - paused
    print("Pause: after %.2f s Orca said: %s" % (lag, text))
    # Nothing older may follow it.
    time.sleep(3)
    heard = log.since(before_pause)
    after = heard[[t for _, t in heard].index(text) + 1:]
    stale = [t for _, t in after if is_notification(t)]
    if stale:
        raise Failed("after where the run stands Orca still said: %r" % stale)

    # The announcements said during the automatic steps and at Pause, queued
    # one behind the other as the speech server does, each taking its time.
    queue_free = 0.0
    waits = []
    heard_at_pause = None
    for index, (when, said) in enumerate(log.since(mark), start=mark):
        if when < answered or not is_notification(said):
            continue
        start = max(when, queue_free)
        queue_free = start + speaking_time(said)
        if said == text and index >= before_pause:
            heard_at_pause = start
            break
        waits.append(start - when)
        print("  Auto: +%5.2f s, waits %.2f s, speaks %.2f s: %s"
              % (when - answered, start - when, queue_free - start, said))
    steps = round(paused - answered)
    longest = max(waits, default=0.0)
    print("Auto: %d sentences in about %d steps, the longest wait behind the one before %.2f s; "
          "from F5 to Orca's sentence of where the run stands %.2f s, to its first word heard %.2f s"
          % (len(waits), steps, longest, lag, heard_at_pause - paused))
    if longest > QUEUE_LIMIT:
        raise Failed("sentences piled up in Auto: one waited %.2f s" % longest)
    if heard_at_pause - paused > LAG_LIMIT:
        raise Failed("after F5 the student waits %.2f s for where the run stands" % (heard_at_pause - paused))

    mark = log.mark()
    key("ctrl+F2")
    log.wait_for("the end after Stop", mark, lambda t: is_notification(t) and END in t)
    return started


def main(program, log_path):
    log = OrcaLog(log_path)
    work = os.path.dirname(os.path.abspath(log_path))
    mark = log.mark()
    output_path = os.path.join(work, "program.log")
    with open(output_path, "w") as output:
        process = subprocess.Popen([program], stdout=output, stderr=subprocess.STDOUT,
                                   env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        log.wait_for("the window's title", mark, lambda t: t.startswith(os.environ["WINDOW_CAPTION"]))
        app = find_app(process.pid)
        # What Orca lists of the program (run_orca.sh's GNOME-like session).
        check_one_application(pyatspi.Registry.getDesktop(0), process.pid)
        if "auto" not in sys.argv[3:]:
            run_by_hand(log)
        run_automatic(log, app)
    finally:
        end_program(process)
    # Each warning of Qt's bridge answers a question about an object that
    # the program could not answer (one already destroyed, one that has no
    # value): none may be left.
    warnings = accessibility_warnings(output_path)
    print("Accessibility warnings on stderr: %d" % len(warnings))
    if warnings:
        raise Failed("Qt's AT-SPI bridge warned %d times, first: %s" % (len(warnings), warnings[0]))
    print("PASS: what Orca said after each step, and at Pause in Auto")
    return 0


if __name__ == "__main__":
    run_main(main, sys.argv[1], sys.argv[2])
