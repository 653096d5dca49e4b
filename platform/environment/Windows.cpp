// Windows, and Wine: the system's own maximised start, a dialog frame that
// only a dialog gets, the invisible borders of Windows 10 and UI Automation's
// notifications. The timer is Windows' own too (WindowsTimer.cpp).

#include "Environment.h"

#include "TForm.h"
#include "WinApi.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

// Whether whoever started the program asked for its window maximised: a
// shortcut set to "Maximised", or start /max. Windows passes the request in
// the start-up information; Qt shows a window in the state the program
// gives it, so the program has to read the request itself.
bool StartedMaximized()
{
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 && info.wShowWindow == SW_SHOWMAXIMIZED;
}

} // namespace

namespace Environment {

void BeforeQt() {}

TClassicFonts ClassicFonts()
{
    // Tahoma and Courier New are Windows' own (and Wine's).
    return {};
}

void ShowMainForm(QWidget *Form)
{
    if (auto *form = qobject_cast<TForm *>(Form); form && StartedMaximized())
        form->ShowMaximized();
    else
        Form->show();
}

bool DrawsOwnFrame()
{
    return false;
}

Qt::WindowType FramedWindowType()
{
    // Windows shows a close button without the system menu, and no icon in
    // the title bar, only for a dialog; without an owner it still gets its
    // own taskbar button.
    return Qt::Dialog;
}

QMargins PlacedFrame(QWindow *Window)
{
    // Qt takes Windows 10's invisible resize borders off the left, right and
    // bottom of every framed window's margins, a fixed dialog frame included,
    // so its frame is shorter than the window rectangle that Windows reports
    // and places. The design centres that rectangle, invisible borders and
    // all: the margins are read from the window itself (a window of Windows'
    // own platform plugin; the others' ids are no window handles).
    RECT outer{};
    RECT inner{};
    POINT origin{};
    const auto handle = reinterpret_cast<HWND>(Window->winId());
    if (QGuiApplication::platformName() == QLatin1String("windows") && GetWindowRect(handle, &outer)
        && GetClientRect(handle, &inner) && ClientToScreen(handle, &origin)) {
        const qreal ratio = Window->devicePixelRatio();
        const auto logical = [ratio](LONG Pixels) { return int(std::lround(Pixels / ratio)); };
        return {logical(origin.x - outer.left), logical(origin.y - outer.top),
                logical(outer.right - origin.x - inner.right), logical(outer.bottom - origin.y - inner.bottom)};
    }
    return Window->frameMargins();
}

bool DialogInsideWindow()
{
    return false;
}

void DialogOpened(const QString &, const QString &) {}
void DialogClosed() {}
void AskBeforeLeaving(bool) {}

void Say(QObject *Announcer, const QString &Text)
{
    if (!QAccessible::isActive())
        return;
    // Qt's UI Automation bridge ignores a shown object, but turns a value
    // change that carries a text into a notification, the newest replacing
    // any not yet spoken. So only the announcer sends one: a cell's new value
    // is a text change (ui/Accessibility.cpp).
    QAccessibleEvent shown(Announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleValueChangeEvent value(Announcer, Text);
    QAccessible::updateAccessibility(&value);
}

} // namespace Environment
