// The desktop program's side of the browser tests (tests/web/run_web.sh):
// runs the window headless through the commands given, answering the input
// dialog with N, and prints after each command, as one JSON object a line,
// what the window then shows and what a screen reader is told and finds. The browser
// tests do the same in the page and compare.
//
//   desktop_run [--shots DIR] N COMMAND...     (Start, Next, Stop, Auto, Pause, Tick)
//
// With --shots, the window as drawn after the Ith command is DIR/I.png.

#include "ButtonTable.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TestForm.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace {

// Where each button is in the window: x, y, width, height.
QJsonObject Places(const TestForm &Form)
{
    QJsonObject places;
    for (const TButtonInfo &button : ButtonTable) {
        const QRect place = Form.On(Form.*button.Button);
        places.insert(QLatin1String(button.Caption), QJsonArray{place.x(), place.y(), place.width(), place.height()});
    }
    return places;
}

// What a screen reader finds in the window: for each control shown that it
// reads (buttons, tabs, texts, edit fields, named panes, dialogs) its kind,
// name, value (a text without one reads as its name; the lines of a field one
// after another, "; " between), description and states.
void Accessible(QAccessibleInterface *Iface, QJsonArray &Found)
{
    if (!Iface || Iface->state().invisible)
        return;
    const QString name = Iface->text(QAccessible::Name);
    QString kind;
    QString value;
    switch (Iface->role()) {
    case QAccessible::Button:
        kind = QStringLiteral("button");
        break;
    case QAccessible::PageTab:
        kind = QStringLiteral("tab");
        break;
    case QAccessible::StaticText:
        kind = QStringLiteral("text");
        value = Iface->text(QAccessible::Value);
        if (value.isEmpty())
            value = name;
        break;
    case QAccessible::EditableText:
        kind = QStringLiteral("field");
        value = Iface->text(QAccessible::Value).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral("; "));
        break;
    case QAccessible::Dialog:
        kind = QStringLiteral("dialog");
        break;
    case QAccessible::Pane:
        if (!name.isEmpty())
            kind = QStringLiteral("group");
        break;
    default:
        break;
    }
    if (!kind.isEmpty()) {
        const QAccessible::State state = Iface->state();
        Found.append(QJsonObject{{"kind", kind},
                                 {"name", name},
                                 {"value", value},
                                 {"description", Iface->text(QAccessible::Description)},
                                 {"disabled", bool(state.disabled)},
                                 // Qt 6.4 marks the current tab focused,
                                 // later ones selected too.
                                 {"selected", bool(state.selected) ||
                                                  (Iface->role() == QAccessible::PageTab && state.focused)}});
    }
    for (int i = 0; i < Iface->childCount(); ++i)
        Accessible(Iface->child(i), Found);
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // The application object keeps the program's name alone.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString shots;
    if (args.size() > 1 && args.first() == QLatin1String("--shots")) {
        shots = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        std::fputs("usage: desktop_run [--shots DIR] N COMMAND...\n", stderr);
        return 2;
    }
    ScriptedInput input({Ok(args.first()), Ok(args.first())});
    TestForm form;
    form.show();
    int index = 0;
    for (const QString &command : args.mid(1)) {
        form.Press(command);
        if (!shots.isEmpty() && !form.Shot().save(QStringLiteral("%1/%2.png").arg(shots).arg(index)))
            return 1;
        ++index;
        QJsonArray lines;
        for (const int line : form.HighlightedLines())
            lines.append(line);
        QJsonArray accessible;
        Accessible(QAccessible::queryAccessibleInterface(&form), accessible);
        const QJsonObject state{
            {"command", command},
            {"sentence", form.LatestNews()},
            {"screen", QJsonArray::fromStringList(form.ScreenLines())},
            {"cells", QJsonObject{{"N", form.Value(TCell::N)},
                                  {"A", form.Value(TCell::A)},
                                  {"N2", form.Value(TCell::N2)}}},
            {"highlighted", lines},
            {"buttons", form.Buttons()},
            {"places", Places(form)},
            {"accessible", accessible},
        };
        std::fputs(QJsonDocument(state).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}
