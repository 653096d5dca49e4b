// A program that meets the error the platform raises when Windows refuses a
// timer, so that the standard error box can be asked about from outside:
// the real program cannot be brought to it. It uses up its thread's timers
// with Windows' own calls, then enables a timer from an event handler, as the
// program's Auto does. Built as Project1.exe, in a folder of its own, so that
// the box carries the program's title. Closing the box closes the last
// window, which ends the program.

#include "TApplication.h"
#include "TTimer.h"
#include "TakenTimers.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TTimer timer(nullptr);
    QTimer::singleShot(0, &timer, [&timer] {
        // Given back as the error leaves the handler, before the box shows.
        const TakenTimers taken;
        timer.SetEnabled(true);
    });
    return app.exec();
}
