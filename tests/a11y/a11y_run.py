"""A run by hand with n = 120, seen and driven the way a screen reader does:
over AT-SPI, from the accessible tree of the running program.

Checks the names of what a user meets, the disabled buttons, and after each
step the current line, the cells' values and states, and that events told a
listener about the new line and the cells that changed. Start, Next and the
dialog's OK are pressed through the Action interface; n is typed through the
EditableText interface. Every wait is bounded.

    a11y_run.py PROGRAM
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from a11y_common import Failed, check_one_application, current_line, end_program, qt_application, run_main, walk

WAIT = 15.0  # seconds for anything to appear or change

CODE_IDLE = "Код программы"
BUTTONS = ["Start", "Next", "Stop", "Auto", "Pause"]
CELLS = ["Память N", "Память A", "Память N2"]
ON_START = "10010"  # Start, Next, Stop, Auto, Pause
IN_RUN = "01101"


L5, L6, L7, L8, L10, L11, L12, L14 = (current_line(n) for n in (5, 6, 7, 8, 10, 11, 12, 14))

# After each press: the code view's name, then each cell as (value, state)
# in the order n, a, n2.
RUN = [
    ("Start", L5, [("?!", ""), ("?!", ""), ("?!", "")]),
    ("Next", L6, [("120", "запись"), ("?!", ""), ("?!", "")]),
    ("Next", L7, [("120", ""), ("?!", ""), ("0", "запись")]),
    ("Next", L8, [("120", "чтение"), ("?!", ""), ("0", "")]),
    ("Next", L10, [("120", "чтение"), ("0", "запись"), ("0", "")]),
    ("Next", L11, [("120", ""), ("0", "чтение"), ("0", "запись")]),
    ("Next", L12, [("12", "запись"), ("0", ""), ("0", "")]),
    ("Next", L8, [("12", "чтение"), ("0", ""), ("0", "")]),
    ("Next", L10, [("12", "чтение"), ("2", "запись"), ("0", "")]),
    ("Next", L11, [("12", ""), ("2", "чтение"), ("2", "запись")]),
    ("Next", L12, [("1", "запись"), ("2", ""), ("2", "")]),
    ("Next", L8, [("1", "чтение"), ("2", ""), ("2", "")]),
    ("Next", L10, [("1", "чтение"), ("1", "запись"), ("2", "")]),
    ("Next", L11, [("1", ""), ("1", "чтение"), ("21", "запись")]),
    ("Next", L12, [("0", "запись"), ("1", ""), ("21", "")]),
    ("Next", L8, [("0", "чтение"), ("1", ""), ("21", "")]),
    ("Next", L14, [("0", ""), ("1", ""), ("21", "чтение")]),
    ("Next", CODE_IDLE, [("?!", ""), ("?!", ""), ("?!", "")]),
]

SCREEN_AT_END = "Введите N: 120\nНовое число = 21\nПрограмма закончена..."


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=WAIT):
    """Polls probe until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        pump()
        try:
            last = probe()
        except GLib.GError as error:  # the object went away meanwhile
            last = error
        else:
            if last:
                return last
        if time.monotonic() > deadline:
            raise Failed("timed out waiting for %s (last seen: %r)" % (what, last))
        time.sleep(0.05)


def find(root, role, name=None, starts=None):
    for node in walk(root):
        if node.getRole() != role:
            continue
        if name is not None and node.name != name:
            continue
        if starts is not None and not node.name.startswith(starts):
            continue
        return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        raise Failed("%s has no Press action: %r" % (node.name, names))
    action.doAction(names.index("Press"))


def enabled(node):
    return node.getState().contains(pyatspi.STATE_ENABLED)


def check(condition, message):
    if not condition:
        raise Failed(message)


def main(program):
    heard = []

    def listen(event):
        source = event.source
        try:
            who = source.name
            if event.type.startswith("object:property-change:accessible-description"):
                heard.append("%s: %s" % (who, source.description or "(простой)"))
            elif event.type.startswith("object:text-changed:insert"):
                heard.append("%s: %s" % (who, event.any_data))
            elif event.type.startswith("object:property-change:accessible-name"):
                heard.append(who)
        except GLib.GError:
            pass

    pyatspi.Registry.registerEventListener(
        listen,
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "object:text-changed:insert",
    )

    process = subprocess.Popen([program])
    try:
        desktop = pyatspi.Registry.getDesktop(0)

        app = wait_for("the program on the accessibility bus", lambda: qt_application(desktop, process.pid))
        window = wait_for("the main window", lambda: find(app, pyatspi.ROLE_FRAME))
        code = wait_for("the code view", lambda: find(window, pyatspi.ROLE_PANEL, CODE_IDLE))
        buttons = [wait_for(caption, lambda c=caption: find(window, pyatspi.ROLE_PUSH_BUTTON, c)) for caption in BUTTONS]
        cells = [wait_for(name, lambda n=name: find(window, pyatspi.ROLE_LABEL, n)) for name in CELLS]
        screen = wait_for("the screen", lambda: find(window, pyatspi.ROLE_TEXT, "Экран"))
        check(find(window, pyatspi.ROLE_TEXT, "Текст программы") is not None, "no program text named")
        check(find(window, pyatspi.ROLE_PAGE_TAB, "Демонстрация") is not None, "no first tab")
        print("tree: window %r, %d buttons, cells %s" % (window.name, len(buttons), [c.name for c in cells]))
        # The session names its desktop GNOME (run_a11y.sh).
        check_one_application(desktop, process.pid)

        def buttons_state():
            return "".join("1" if enabled(b) else "0" for b in buttons)

        wait_for("buttons as on start", lambda: buttons_state() == ON_START)
        for cell in cells:
            check(text_of(cell) == "?!", "%s reads %r before a run" % (cell.name, text_of(cell)))

        for number, (command, current, values) in enumerate(RUN):
            heard.clear()
            press(buttons[BUTTONS.index(command)])
            if number == 1:
                dialog = wait_for("the input dialog", lambda: find(app, pyatspi.ROLE_DIALOG))
                field = wait_for("the dialog's field", lambda: find(dialog, pyatspi.ROLE_TEXT))
                field.queryEditableText().setTextContents("120")
                press(wait_for("OK", lambda: find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK")))

            wait_for("step %d: %r" % (number, current), lambda: code.name == current)
            expected = [(v, s) for v, s in values]

            def cells_now():
                return [(text_of(c), c.description) for c in cells]

            try:
                wait_for("cells after step %d" % number, lambda: cells_now() == expected)
            except Failed:
                raise Failed("step %d: cells %r, expected %r" % (number, cells_now(), expected))
            wait_for("the line announced at step %d" % number, lambda: current in heard)
            changed = [CELLS[i] for i in range(3) if command == "Next" and values[i] != RUN[number - 1][2][i]]
            for name in changed:
                wait_for("%s announced at step %d" % (name, number),
                         lambda n=name: any(h.startswith(n) for h in heard))
            print("step %2d: %s" % (number, " | ".join(heard)))
            if number == 0:
                wait_for("buttons in a run", lambda: buttons_state() == IN_RUN)

        wait_for("buttons after the run", lambda: buttons_state() == ON_START)
        check(text_of(screen) == SCREEN_AT_END, "screen reads %r" % text_of(screen))
        print("PASS: %d steps read and announced" % len(RUN))
        return 0
    finally:
        end_program(process)


if __name__ == "__main__":
    run_main(main, sys.argv[1])
