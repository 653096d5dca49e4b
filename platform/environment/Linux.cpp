// Linux desktops, X11 and Wayland.
//
// Wayland forbids, or leaves to each client, what the window is designed to
// have: a client cannot place its own window (the compositor places every
// top-level window, so neither the window nor the dialog could be centred);
// GNOME and weston draw no frame, and the title bar Qt draws instead always
// offers minimise and maximise; a dialog is only a window with a parent, so
// clicking the main window takes the keyboard from an open dialog. So on a
// Wayland desktop that also offers XWayland (DISPLAY beside WAYLAND_DISPLAY,
// as GNOME and KDE Plasma sessions do) the window goes to XWayland, where the
// desktop's window manager frames it with a close button only, centres it
// and the dialog, and keeps the keyboard in the dialog. On Wayland proper (no
// XWayland, or QT_QPA_PLATFORM naming it) the program draws the frame itself
// and shows the dialog inside the window.

#include "Environment.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace {

// Qt's Wayland platforms: "wayland", "wayland-egl" and the like.
bool OnWaylandProper()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

namespace Environment {

void BeforeQt()
{
    // A platform a user or a desktop names is the one taken; Qt falls back
    // to Wayland when the X server cannot be reached.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")
        && (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    // The look is fixed by design, so the program takes none of the desktop's
    // settings. The desktop's theme plugin (GTK's, in GNOME, Xfce, MATE,
    // Cinnamon and LXDE sessions) would grey an inactive window's text under
    // Qt 6.8, put Cancel before OK, and start GTK's accessibility bridge: a
    // second, empty application of the program's name on the accessibility
    // bus, which a screen reader lists and a client may take for the program.
    QGuiApplication::setDesktopSettingsAware(false);
}

TClassicFonts ClassicFonts()
{
    // Wine ships a Tahoma outside fontconfig's paths. Only these two files are
    // taken: the rest of that folder would also answer for "Courier", which
    // Liberation Mono must keep (fontconfig makes it Courier New's stand-in).
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    return {{{folder + QStringLiteral("tahoma.ttf"), false}, {folder + QStringLiteral("tahomabd.ttf"), true}}, {}};
}

void ShowMainForm(QWidget *Form)
{
    Form->show();
}

bool DrawsOwnFrame()
{
    return OnWaylandProper();
}

Qt::WindowType FramedWindowType()
{
    // On X11 a dialog is made transient for the application, and taskbars
    // may leave it out: the main window stays an ordinary window.
    return Qt::Window;
}

QMargins PlacedFrame(QWindow *Window)
{
    return Window->frameMargins();
}

bool DialogInsideWindow()
{
    return OnWaylandProper();
}

void DialogOpened(const QString &, const QString &) {}
void DialogClosed() {}
void AskBeforeLeaving(bool) {}

void Say(QObject *Announcer, const QString &)
{
    if (!QAccessible::isActive())
        return;
    // Orca speaks an object in the notification role when it is shown, with
    // its name. The name change just before makes Orca 48 read the new name:
    // its libatspi keeps a name once read until the object says it changed
    // (docs/screen-readers.md). run_by_hand in tests/a11y/orca_run.py fails
    // when Orca says an older sentence; Orca 48 runs it in
    // tests/a11y/orca_root.sh.
    QAccessibleEvent renamed(Announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(Announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace Environment
