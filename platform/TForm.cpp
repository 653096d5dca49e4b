#include "TForm.h"

#include "TCaptionBar.h"
#include "TCentring.h"

#ifdef Q_OS_WASM
#include "WebPage.h"
#endif

namespace {

// A title and a close button only. Leaving out the minimise and maximise
// hints also keeps them out of the Motif hints that X11 window managers read;
// a fixed size alone would still offer maximise there.
Qt::WindowFlags DialogFrame()
{
    // Where the program draws the frame (TCaptionBar), the window asks for
    // none: Qt would otherwise add its own, and with a title asked for it
    // ignores the request for none.
    if (DrawsOwnFrame())
        return Qt::Window | Qt::FramelessWindowHint;
    const Qt::WindowFlags frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                  | Qt::MSWindowsFixedSizeDialogHint;
#ifdef Q_OS_WIN
    // Windows shows a close button without the system menu, and no icon in
    // the title bar, only for a dialog; without an owner it still gets its
    // own taskbar button.
    return frame | Qt::Dialog;
#else
    // On X11 a dialog is made transient for the application, and taskbars
    // may leave it out: the main window must stay an ordinary window.
    return frame | Qt::Window;
#endif
}

} // namespace

TForm::TForm(QWidget *Parent)
    : QWidget(Parent, DialogFrame())
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // On Wayland proper the program draws the frame: Qt's own title bar
    // there offers minimise and maximise whatever the window asks for.
    if (DrawsOwnFrame())
        new TCaptionBar(this);
    // Wayland lets no window place itself: there the compositor places it,
    // and the centring below changes nothing.
    new TCentring(this, TCentring::TArea::Desktop);
}

void TForm::SetClientSize(int Width, int Height)
{
    // A frame drawn by the program lies around the client area.
    const QMargins frame = contentsMargins();
    setFixedSize(Width + frame.left() + frame.right(), Height + frame.top() + frame.bottom());
}

void TForm::ShowMaximized()
{
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
}

void TForm::SetWorkInProgress([[maybe_unused]] bool WorkInProgress)
{
#ifdef Q_OS_WASM
    WebPage::AskBeforeLeaving(WorkInProgress);
#endif
}
