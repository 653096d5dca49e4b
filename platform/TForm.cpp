#include "TForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TForm::TForm(QWidget *Parent)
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

void TForm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FPositioned || Event->spontaneous())
        return;
    FPositioned = true;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centre the whole frame on the desktop spanning every monitor.
    const QRect desktop = screen->virtualGeometry();
    const QRect frame = frameGeometry();
    const QPoint frameOffset = pos() - frame.topLeft();
    QRect target(QPoint(), frame.size());
    target.moveCenter(desktop.center());
    move(target.topLeft() + frameOffset);
}
