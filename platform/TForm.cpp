#include "TForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

TForm::TForm(QWidget *Parent)
    // Leaving out the minimise and maximise hints also keeps them out of the
    // Motif hints that X11 window managers read; a fixed size alone would
    // still offer maximise there.
    : QWidget(Parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TForm::SetClientSize(int Width, int Height)
{
    setFixedSize(Width, Height);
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
