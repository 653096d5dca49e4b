#include "TCentring.h"

#include "Environment.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

TCentring::TCentring(QWidget *Window, TArea Area)
    : QObject(Window)
    , FWindow(Window)
    , FArea(Area)
{
    Window->installEventFilter(this);
}

void TCentring::Centre()
{
    QWindow *window = FWindow->windowHandle();
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    // The platform window's margins, not QWidget::frameGeometry(): the widget
    // refreshes its copy only when the window moves or resizes, and the frame
    // can arrive without either.
    const QMargins frame = Environment::PlacedFrame(window);
    QRect target(QPoint(), FWindow->size().grownBy(frame));
    target.moveCenter(FArea == TArea::Desktop ? screen->virtualGeometry().center()
                                              : screen->availableGeometry().center());
    const QPoint client = target.topLeft() + QPoint(frame.left(), frame.top());
    // Moved through the widget, which adds its own copy of the frame back, so
    // that the widget knows it has been placed: a dialog places itself over
    // its parent as it is shown, after this filter, unless it has been moved.
    FWindow->move(client - (FWindow->geometry().topLeft() - FWindow->pos()));
    FCentredFrame = frame;
}

bool TCentring::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != FWindow)
        return false;
    if (Event->type() == QEvent::Show && FStage == TStage::NotYet && !Event->spontaneous()) {
        // A maximised window is placed by the system.
        FStage = FWindow->isMaximized() ? TStage::Done : TStage::Estimated;
        if (FStage == TStage::Estimated)
            Centre();
    } else if ((Event->type() == QEvent::WindowActivate || Event->type() == QEvent::Move)
               && FStage == TStage::Estimated) {
        // An X11 window manager adds its frame only after the window is
        // mapped, so the first centring saw a frame of zero width and centred
        // the client area instead, leaving the frame half a title bar too
        // high. Centre once more as soon as the frame is known. It is known
        // by the first activation as a rule, but a busy window manager can
        // activate the window before it says how wide the frame is: then the
        // frame's arrival, which moves the client area, is awaited too.
        QWindow *window = FWindow->windowHandle();
        if (!window)
            return false;
        const QMargins frame = Environment::PlacedFrame(window);
        if (frame != FCentredFrame) {
            FStage = TStage::Done;
            Centre();
        } else if (Event->type() == QEvent::WindowActivate && !frame.isNull()) {
            FStage = TStage::Done;
        }
    }
    return false;
}
