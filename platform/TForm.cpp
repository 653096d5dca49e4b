#include "TForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace {

// A title and a close button only. Leaving out the minimise and maximise
// hints also keeps them out of the Motif hints that X11 window managers read;
// a fixed size alone would still offer maximise there.
Qt::WindowFlags DialogFrame()
{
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
}

void TForm::SetClientSize(int Width, int Height)
{
    setFixedSize(Width, Height);
}

void TForm::ShowMaximized()
{
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
}

void TForm::CentreOnDesktop()
{
    QWindow *window = windowHandle();
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    // The platform window's margins, not QWidget::frameGeometry(): the widget
    // refreshes its copy only when the window moves or resizes, and the frame
    // can arrive without either.
    const QMargins frame = window->frameMargins();
    QRect target(QPoint(), size().grownBy(frame));
    // The whole desktop, every monitor together, not just the primary one.
    target.moveCenter(screen->virtualGeometry().center());
    window->setPosition(target.topLeft() + QPoint(frame.left(), frame.top()));
    FCentredFrame = frame;
}

void TForm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FCentring != TCentring::NotYet || Event->spontaneous())
        return;
    if (isMaximized()) {
        FCentring = TCentring::Done;
        return;
    }
    FCentring = TCentring::Estimated;
    CentreOnDesktop();
}

bool TForm::event(QEvent *Event)
{
    // An X11 window manager adds its frame only after the window is mapped,
    // so the first centring saw a frame of zero width and centred the client
    // area instead, leaving the frame half a title bar too high. By the time
    // the window is first activated the frame is known: centre once more if
    // it changed the size.
    if (Event->type() == QEvent::WindowActivate && FCentring == TCentring::Estimated) {
        FCentring = TCentring::Done;
        if (windowHandle() && windowHandle()->frameMargins() != FCentredFrame)
            CentreOnDesktop();
    }
    return QWidget::event(Event);
}
