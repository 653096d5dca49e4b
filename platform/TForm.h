// A top-level form of fixed client size with a dialog frame: a title and a
// close button, nothing to resize, minimise or maximise with. It fills with
// the button-face colour and is centred, frame included, on the desktop when
// first shown.
#pragma once

#include <QWidget>

class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *Parent = nullptr);

    void SetCaption(const QString &Value) { setWindowTitle(Value); }
    void SetClientSize(int Width, int Height);
    // Shown maximised at the system's request (a shortcut set to start the
    // program maximised): the window fills the screen and its docked
    // controls grow with it, while the frame still offers no way to resize.
    void ShowMaximized();
    // While WorkInProgress, leaving the page that holds the window (in a
    // browser: a reload, closing the tab) asks first. On a desktop closing
    // the window ends the program as ever.
    void SetWorkInProgress(bool WorkInProgress);
};
