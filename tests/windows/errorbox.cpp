// A program that meets the error the platform raises when Windows refuses a
// timer, so that the standard error box can be asked about from outside:
// the real program cannot be made to meet it. Built as Project1.exe, in a
// folder of its own, so that the box carries the program's title. Closing
// the box closes the last window, which ends the program.

#include "Exceptions.h"
#include "TApplication.h"
#include "TTimer.h"

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TTimer timer(nullptr);
    timer.SetInterval(1);
    QObject::connect(&timer, &TTimer::OnTimer, &timer, [&timer] {
        timer.SetEnabled(false);
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
    });
    timer.SetEnabled(true);
    return app.exec();
}
