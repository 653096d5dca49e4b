// The application object: owns the message loop, shows errors that escape an
// event handler in the standard error box and goes on, and remembers when it
// has been asked to quit.
#pragma once

#include <QApplication>
#include <functional>

class QWidget;

class TApplication : public QApplication
{
    Q_OBJECT

public:
    // Takes only the program's name from the command line: Qt's own options
    // (-reverse, -style, -platform, -qwindowtitle ...) would otherwise change
    // the window. The environment variables that a user or a desktop sets on
    // purpose (QT_SCALE_FACTOR, QT_QPA_PLATFORM, the desktop's scaling) act
    // as usual.
    TApplication(int argc, char **argv);
    ~TApplication() override;

    // Creates a form owned by the application; the first one becomes the main
    // form, whose closing ends the message loop.
    template <typename Form>
    Form *CreateForm()
    {
        auto *form = new Form();
        AddForm(form);
        return form;
    }

    // Shows the main form and runs the message loop until it ends.
    int Run();

    QWidget *MainForm() const { return FMainForm; }
    // True once the message loop has been told to end: by a quit every window
    // agreed to, or by anything that ends the loop directly (NoteQuit).
    bool Terminated() const { return FTerminated; }
    void NoteQuit() { FTerminated = true; }

    // The standard error box: error icon, the message, one OK button, titled
    // with Title().
    void ShowException(const QString &Message) const;
    // Shows the error being handled in the standard error box; for catch
    // blocks.
    void HandleException() const;
    // The application title: the executable's name without its extension.
    QString Title() const;

    bool notify(QObject *Receiver, QEvent *Event) override;

protected:
    bool event(QEvent *Event) override;

private:
    void AddForm(QWidget *Form);

    QWidget *FMainForm = nullptr;
    QList<QWidget *> FForms;
    bool FTerminated = false;
};

// The one application object, like qApp but typed; null before it exists.
extern TApplication *Application;

// Runs an event handler of one of our controls. An error it raises is shown
// there and then, and the program goes on; it never unwinds through Qt's
// event delivery, which is not built to be unwound through (notify() above is
// the last resort for handlers connected some other way). Without the
// application object the error goes on to the caller.
template <typename Handler>
void RunHandler(Handler &&Run)
{
    try {
        Run();
    } catch (...) {
        if (!Application)
            throw;
        Application->HandleException();
    }
}
