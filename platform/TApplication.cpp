#include "TApplication.h"

#include "Environment.h"
#include "Fonts.h"
#include "TAccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPalette>
#include <QWidget>
#include <exception>

TApplication *Application = nullptr;

namespace {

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
    Environment::BeforeQt();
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
    if (FMainForm)
        Environment::ShowMainForm(FMainForm);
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
