#include "TApplication.h"

#include "Fonts.h"
#include "TAccessible.h"
#include "TForm.h"
#include "WinApi.h"

#ifdef Q_OS_WASM
#include "WebPage.h"
#endif

#include <QAccessible>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QWidget>
#include <exception>

TApplication *Application = nullptr;

namespace {

// Whether whoever started the program asked for its window maximised: a
// shortcut set to "Maximised", or start /max. Windows passes the request in
// the start-up information; Qt shows a window in the state the program
// gives it, so the program has to read the request itself.
[[maybe_unused]] bool StartedMaximized()
{
#ifdef Q_OS_WIN
    STARTUPINFOW info{};
    info.cb = sizeof(info);
    GetStartupInfoW(&info);
    return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 && info.wShowWindow == SW_SHOWMAXIMIZED;
#else
    return false;
#endif
}

// Which of Qt's platforms draws the window, chosen before the application
// object exists. On a Wayland desktop that also offers X11 through XWayland
// (DISPLAY set beside WAYLAND_DISPLAY, as GNOME and KDE Plasma sessions do),
// the window goes to XWayland. Qt alone would take its native Wayland
// platform there, and Wayland forbids, or leaves to each client, what the
// window is designed to have:
// - a client cannot place its own window: the compositor places every
//   top-level window and ignores where the program asks for it, so neither
//   the window nor the input dialog could be centred;
// - a client cannot name its frame's buttons: GNOME and weston draw no frame
//   at all, and the title bar Qt draws in its place always carries minimise,
//   maximise and close;
// - a dialog is only a window with a parent: clicking the main window gives
//   it the keyboard while the dialog is still open.
// Under XWayland the desktop's own window manager frames the window with a
// close button only, centres it and the dialog, and keeps the keyboard in
// the dialog, as on any X11 desktop. Qt falls back to Wayland when the X
// server cannot be reached. A user or a desktop that names a platform in
// QT_QPA_PLATFORM gets that platform; on Wayland proper (no XWayland) the
// form and the dialog make up for what they can (TForm, InputQuery).
void PreferXWayland()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qgetenv("XDG_SESSION_TYPE") != "wayland")
        return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
#endif
}

// The window's look is fixed by design, so on Linux the program takes none of
// the desktop's settings: Qt would otherwise load the desktop's theme plugin
// (GTK's, in GNOME, Xfce, MATE, Cinnamon and LXDE sessions), whose palette
// greys the text of an inactive window under Qt 6.8 and whose dialogs put
// Cancel before OK, and whose gtk_init starts GTK's accessibility bridge: a
// second, empty application of the same name and process on the
// accessibility bus, ahead of ours, which a screen reader lists and a client
// may take for the program. Fonts, colours and sizes are the program's own
// already. On Windows the system colours are the design's, and in a browser
// the page is the program's; both keep them.
void TakeNoDesktopSettings()
{
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    QGuiApplication::setDesktopSettingsAware(false);
#endif
}

// What Qt sees of the command line: the program's name alone. Qt keeps
// references to both for as long as the application lives.
int QtArgc = 0;
char *QtArgv[] = {nullptr, nullptr};

int &ProgramNameOnly(int Argc, char **Argv)
{
    // A program can be started with no arguments at all, not even its name.
    QtArgv[0] = Argc > 0 && Argv ? Argv[0] : nullptr;
    QtArgc = QtArgv[0] ? 1 : 0;
    return QtArgc;
}

// What Qt needs to know before the application object exists.
int &BeforeQt(int Argc, char **Argv)
{
    PreferXWayland();
    TakeNoDesktopSettings();
    return ProgramNameOnly(Argc, Argv);
}

// The system colours of the design are one set, whether a window has the
// focus or not: a window behind a dialog keeps its black text. Qt's palettes
// from 6.5 on (Fusion's, the desktop themes') grey the text of an inactive
// window instead, so the inactive group is made the active one again, at
// start and after any change of the application's palette.
void SameColoursWhenInactive()
{
    QPalette palette = QGuiApplication::palette();
    bool same = true;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        if (colourRole == QPalette::NoRole
            || palette.brush(QPalette::Inactive, colourRole) == palette.brush(QPalette::Active, colourRole))
            continue;
        palette.setBrush(QPalette::Inactive, colourRole, palette.brush(QPalette::Active, colourRole));
        same = false;
    }
    if (!same)
        QApplication::setPalette(palette);
}

} // namespace

TApplication::TApplication(int argc, char **argv)
    : QApplication(BeforeQt(argc, argv), QtArgv)
{
    Application = this;
    LoadClassicFonts();
    SameColoursWhenInactive();
    // Before any control exists: Qt keeps the first interface it makes for a
    // widget, and an early event would otherwise fix an anonymous one.
    QAccessible::installFactory(PlatformAccessibleFactory);
}

TApplication::~TApplication()
{
    qDeleteAll(FForms);
    Application = nullptr;
}

void TApplication::AddForm(QWidget *Form)
{
    FForms.append(Form);
    if (!FMainForm)
        FMainForm = Form;
}

int TApplication::Run()
{
#ifdef Q_OS_WASM
    // In a browser the window lives in the page, which has no maximised
    // start.
    if (FMainForm)
        WebPage::ShowMainForm(FMainForm);
#else
    if (auto *form = qobject_cast<TForm *>(FMainForm); form && StartedMaximized())
        form->ShowMaximized();
    else if (FMainForm)
        FMainForm->show();
#endif
    return exec();
}

QString TApplication::Title() const
{
    return QFileInfo(applicationFilePath()).completeBaseName();
}

void TApplication::ShowException(const QString &Message) const
{
    QMessageBox box(QMessageBox::Critical, Title(), Message, QMessageBox::Ok, activeWindow());
    box.exec();
}

void TApplication::HandleException() const
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

bool TApplication::notify(QObject *Receiver, QEvent *Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        HandleException();
    }
    return false;
}

bool TApplication::event(QEvent *Event)
{
    const bool handled = QApplication::event(Event);
    if (Event->type() == QEvent::ApplicationPaletteChange)
        SameColoursWhenInactive();
    // A quit that every window agreed to ends the loop; nested loops such as a
    // modal dialog's must not start again after it.
    if (Event->type() == QEvent::Quit && Event->isAccepted())
        FTerminated = true;
    return handled;
}
