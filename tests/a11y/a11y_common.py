"""What the scripts that read the window the way a screen reader does
share: the traced program as the window lists it, a walk over an accessible
tree, and the program's start and end."""

import subprocess
import sys

PROGRAM = [
    "program lab;",
    "var ",
    "  a, n, n2: integer;",
    "begin",
    "  write('Введите N: ');",
    "  readln(n);",
    "  n2 := 0;",
    "  while n>0 do",
    "  begin",
    "    a := n mod 10;",
    "    n2 := n2 * 10 + a;",
    "    n := n div 10;",
    "  end;",
    "  writeln('Новое число = ', n2);",
    "end.",
]


def current_line(number, strip=False):
    """How the window names line number: "Строка 8:   while n>0 do", the
    blanks kept as the code view's name has them, or dropped as the sentence
    said after a step has them."""
    text = PROGRAM[number - 1]
    return "Строка %d: %s" % (number, text.strip() if strip else text)


class Failed(Exception):
    pass


def walk(node, depth=0):
    """An accessible and everything below it, depth first."""
    if node is None or depth > 40:
        return
    yield node
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index), depth + 1)


def program_applications(desktop, pid):
    """The applications on the accessibility bus that the program's process
    registered: ("Qt", app) for its own, (toolkit, app) for any other."""
    found = []
    for app in desktop:
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                found.append((app.get_toolkit_name(), app))
        except Exception:  # an application that left the bus meanwhile
            continue
    return found


def qt_application(desktop, pid):
    """The program's own application (toolkit Qt), or None. A program that
    also started another toolkit's bridge (GTK's, through a desktop theme)
    has a second one of the same name and process, which has no window."""
    for toolkit, app in program_applications(desktop, pid):
        if toolkit == "Qt":
            return app
    return None


def check_one_application(desktop, pid):
    """Fails unless the program is one application on the bus: not beside an
    empty one of GTK's, which a desktop that names itself GNOME (Xfce, MATE,
    ...) would start through Qt's GTK theme, unless the program declines it."""
    apps = program_applications(desktop, pid)
    if len(apps) != 1:
        raise Failed("the program is %d applications on the accessibility bus: %s"
                     % (len(apps), ", ".join("%s (toolkit %s, %d children)" % (a.name, t, a.childCount)
                                             for t, a in apps)))


def end_program(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)


def run_main(main, *args):
    """Runs main(*args) as the script's body: exits with its status, or 1
    after printing a failure."""
    try:
        sys.exit(main(*args))
    except Failed as failure:
        print("FAIL: %s" % failure)
        sys.exit(1)
