// What differs with where the program runs, asked in one place. Each question
// has one answer per environment, one file each, and CMake builds the one for
// the target (platform/CMakeLists.txt):
//   Linux.cpp    X11 and Wayland desktops: one program for both, which one
//                draws is settled as it starts (BeforeQt)
//   Windows.cpp  Windows, and Wine; with WindowsTimer.cpp
//   Web.cpp      a browser: the window lives in a page (web/)
// The rest of the program asks these questions and tests no system itself.
#pragma once

#include <QList>
#include <QMargins>
#include <QString>
#include <QtGlobal>
#include <utility>

class QObject;
class QWidget;
class QWindow;

namespace Environment {

// Before the application object exists: which of Qt's platforms draws the
// window, and whether the desktop's theme has a say in its look.
void BeforeQt();

// The font files that stand in for the design's Tahoma and Courier New where
// the system has no Tahoma, and the family names that answer for others.
struct TFontFile
{
    QString Path;
    // Wine's bold Tahoma, which needs its weight marked anew (Fonts.cpp).
    bool Emboldened = false;
};
struct TClassicFonts
{
    QList<TFontFile> Files;
    QList<std::pair<QString, QString>> Substitutes; // family, stand-in
};
TClassicFonts ClassicFonts();

// Shows the main form as a user who started the program expects: in its
// page in a browser, maximised on Windows when the shortcut says so.
void ShowMainForm(QWidget *Form);

// Whether the program draws the window's frame itself (TCaptionBar): where
// the platform's own frame would offer what the design leaves out.
bool DrawsOwnFrame();
// What a framed top-level window is to the system: Qt::Window or Qt::Dialog.
Qt::WindowType FramedWindowType();
// The frame by which the system places a window (TCentring): its rectangle
// less the client area.
QMargins PlacedFrame(QWindow *Window);

// Whether the input dialog is shown inside the window that asks, framed by
// the program, rather than as a window of its own; and the page's part when
// it opens and closes.
bool DialogInsideWindow();
void DialogOpened(const QString &Caption, const QString &Prompt);
void DialogClosed();

// While Busy, leaving the page that holds the window asks first (a reload,
// closing the tab); a desktop window ends the program as ever.
void AskBeforeLeaving(bool Busy);

// Hands Text, a notification of Announcer's, to the screen reader in the
// events this system's accessibility bridge turns into speech.
void Say(QObject *Announcer, const QString &Text);

} // namespace Environment
