#include "TForm.h"

#include "Environment.h"
#include "TCaptionBar.h"
#include "TCentring.h"

namespace {

// A title and a close button only. Leaving out the minimise and maximise
// hints also keeps them out of the Motif hints that X11 window managers read;
// a fixed size alone would still offer maximise there.
Qt::WindowFlags DialogFrame()
{
    // Where the program draws the frame (TCaptionBar), the window asks for
    // none: Qt would otherwise add its own, and with a title asked for it
    // ignores the request for none.
    if (Environment::DrawsOwnFrame())
        return Qt::Window | Qt::FramelessWindowHint;
    const Qt::WindowFlags frame = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                                  | Qt::MSWindowsFixedSizeDialogHint;
    return frame | Environment::FramedWindowType();
}

} // namespace

TForm::TForm(QWidget *Parent)
    : QWidget(Parent, DialogFrame())
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    if (Environment::DrawsOwnFrame())
        new TCaptionBar(this);
    // Where the compositor places every window (Wayland) this changes nothing.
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

void TForm::SetWorkInProgress(bool WorkInProgress)
{
    Environment::AskBeforeLeaving(WorkInProgress);
}
