// What a screen reader finds in the page: the elements Qt's WebAssembly
// bridge keeps for the window's controls, brought up to what the controls'
// accessible interfaces say, as the desktop's bridges tell it.
//
// Qt 6.8's bridge (qwasmaccessibility.cpp) makes one element per interface,
// with the interface's id, once, when it is first shown, and after that
// follows little: a button never says it is disabled, no tab is ever
// selected, a text's content is its name (never its value), an edit field
// gets its value as content (which nothing reads) and never its name, a
// pane keeps the name it had when it was made, a dialog is a closed
// <dialog> (which browsers leave out of the tree), and each tab claims to own
// the tab list. So every accessibility event goes to Qt's bridge first and
// then, once the events of the moment are handled, every element Qt made is
// set from its interface: names, values, states. Nothing here makes elements
// of its own.

#include "WebPage.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <private/qaccessiblebridgeutils_p.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/em_js.h>

#include <string>

namespace {

// How an interface's element is brought up to date (WebPageMirror).
enum TElementKind : int { Other, Button, Tab, Text, Field, Dialog, Group };
// The states handed with it.
enum TElementState : int { Disabled = 1, Selected = 2, ReadOnly = 4, Hidden = 8 };

} // namespace

// Qt builds the page's accessibility tree only once a hidden "Enable Screen
// Reader" button in the window is pressed; a blind pupil must not have to
// find it. Pressed from the page's own loop, once the window is in the page
// (WebPageLater) and the application's loop runs.
EM_JS(void, WebPagePressAccessibilitySwitch, (), {
    const visit = root => {
        for (const button of root.querySelectorAll("button"))
            if (button.textContent === "Enable Screen Reader")
                button.click();
        for (const element of root.querySelectorAll("*"))
            if (element.shadowRoot)
                visit(element.shadowRoot);
    };
    visit(document);
});

EM_JS(void, WebPageLater, (), {
    setTimeout(() => Module.webPageOpenAccessibility(), 0);
});

// Sets the element of the interface with the given id (a tab: the tab of
// that name, as Qt gives all tabs of a bar one id) from what the interface
// says. Only what differs is written, so that a screen reader hears of a
// change only when there is one.
EM_JS(void, WebPageMirror, (const char *Id, int Kind, const char *Name, const char *Value, int State), {
    const id = UTF8ToString(Id), name = UTF8ToString(Name), value = UTF8ToString(Value);
    // Qt keeps the elements in a container below each window, in shadow roots.
    let containers = Module.webPageA11yContainers;
    if (!containers || !containers.every(c => c.isConnected)) {
        containers = [];
        const visit = root => {
            containers.push(...root.querySelectorAll(".qt-window-a11y-container"));
            for (const element of root.querySelectorAll("*"))
                if (element.shadowRoot)
                    visit(element.shadowRoot);
        };
        visit(document);
        Module.webPageA11yContainers = containers;
    }
    const selector = Kind === 2 ? `[role="tab"][title="${CSS.escape(name)}"]` : "#" + CSS.escape(id);
    let element = null;
    for (const container of containers)
        if ((element = container.querySelector(selector)))
            break;
    if (!element)
        return;
    const attribute = (key, wanted) => {
        if (wanted === null) {
            if (element.hasAttribute(key))
                element.removeAttribute(key);
        } else if (element.getAttribute(key) !== wanted) {
            element.setAttribute(key, wanted);
        }
    };
    const disabled = (State & 1) !== 0, selected = (State & 2) !== 0, readOnly = (State & 4) !== 0,
          hidden = (State & 8) !== 0;
    switch (Kind) {
    case 1: // a button: its caption is its content already
        attribute("aria-disabled", disabled ? "true" : null);
        break;
    case 2: // a tab
        attribute("aria-selected", selected ? "true" : "false");
        attribute("aria-disabled", disabled ? "true" : null);
        attribute("aria-owns", null);
        break;
    case 3: // static text (a text area): named, its value as content
        attribute("aria-label", name);
        attribute("aria-disabled", disabled ? "true" : null);
        if (value && element.textContent !== value)
            element.textContent = value;
        break;
    case 4: // an edit field
        attribute("aria-label", name);
        attribute("readonly", readOnly ? "" : null);
        if (element.value !== value)
            element.value = value;
        break;
    case 5: // a dialog: open while shown, so that it is in the tree
        attribute("role", "dialog");
        attribute("aria-label", name);
        attribute("open", hidden ? null : "");
        break;
    case 6: // a pane named after what it shows: a group of that name
        attribute("role", "group");
        attribute("aria-label", name);
        if (element.textContent)
            element.textContent = "";
        break;
    }
});

namespace {

void MirrorInterface(QAccessibleInterface *Iface)
{
    if (!Iface || !Iface->isValid())
        return;
    const QString name = Iface->text(QAccessible::Name);
    QString value;
    TElementKind kind = Other;
    switch (Iface->role()) {
    case QAccessible::Button:
        kind = Button;
        break;
    case QAccessible::PageTab:
        kind = Tab;
        break;
    case QAccessible::StaticText:
        kind = Text;
        value = Iface->text(QAccessible::Value);
        break;
    case QAccessible::EditableText:
        kind = Field;
        // An <input> holds one line: the lines of a multi-line text, one
        // after another.
        value = Iface->text(QAccessible::Value).split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral("; "));
        break;
    case QAccessible::Dialog:
        kind = Dialog;
        break;
    case QAccessible::Pane:
    case QAccessible::Client:
    case QAccessible::Grouping:
        if (!name.isEmpty())
            kind = Group;
        break;
    default:
        break;
    }
    if (kind != Other) {
        const QAccessible::State state = Iface->state();
        const int flags = (state.disabled ? Disabled : 0) | (state.selected ? Selected : 0) |
                          (state.readOnly ? ReadOnly : 0) | (state.invisible ? Hidden : 0);
        WebPageMirror(QAccessibleBridgeUtils::accessibleId(Iface).toStdString().c_str(), kind,
                      name.toStdString().c_str(), value.toStdString().c_str(), flags);
    }
    for (int i = 0; i < Iface->childCount(); ++i)
        MirrorInterface(Iface->child(i));
}

void MirrorAccessibility()
{
    MirrorInterface(QAccessible::queryAccessibleInterface(qApp));
}

bool MirrorPending = false;

// Every event to Qt's bridge, then one pass over the tree once the events of
// the moment are through.
void ForwardUpdate(QAccessibleEvent *Event)
{
    if (QPlatformAccessibility *bridge = QGuiApplicationPrivate::platformIntegration()->accessibility())
        bridge->notifyAccessibilityUpdate(Event);
    if (!MirrorPending) {
        MirrorPending = true;
        QTimer::singleShot(0, qApp, [] {
            MirrorPending = false;
            MirrorAccessibility();
        });
    }
}

QPointer<QWidget> MainForm;

void OpenNow()
{
    if (!MainForm)
        return;
    // Qt's bridge builds its tree from the root object down: the application
    // by default (made so again as its loop starts), which is in no window,
    // and for which the bridge warns that it has no place. The window is the
    // root instead.
    QAccessible::setRootObject(MainForm);
    QAccessible::installUpdateHandler(ForwardUpdate);
    WebPagePressAccessibilitySwitch();
    MirrorAccessibility();
}

} // namespace

EMSCRIPTEN_BINDINGS(webPageAccessibility)
{
    emscripten::function("webPageOpenAccessibility", &OpenNow);
}

namespace WebPage {

void OpenAccessibility(QWidget *Form)
{
    MainForm = Form;
    WebPageLater();
}

} // namespace WebPage
