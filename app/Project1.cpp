// The program: one window that walks through a loop one statement at a time.

#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    // Of the command line the application object keeps the program's name
    // only; the program takes no arguments.
    TApplication app(argc, argv);
    // The taskbar takes the icon from the desktop entry of this name; the
    // window itself carries none, so its title bar shows none.
    TApplication::setDesktopFileName(QStringLiteral(APP_ID));
    app.CreateForm<TForm1>();
    // The message loop's own exit code: 0 when the window is closed.
    return app.Run();
}
