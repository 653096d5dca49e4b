"""The traced program as the window lists it, for the scripts that read the
window the way a screen reader does."""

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
