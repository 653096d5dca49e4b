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

} // namespace

TApplication::TApplication(int argc, char **argv)
    : QApplication(ProgramNameOnly(argc, argv), QtArgv)
{
    Application = this;
    LoadClassicFonts();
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
    // A quit that every window agreed to ends the loop; nested loops such as a
    // modal dialog's must not start again after it.
    if (Event->type() == QEvent::Quit && Event->isAccepted())
        FTerminated = true;
    return handled;
}
