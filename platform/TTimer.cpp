/*
 * Restarts the system's timer only on real changes and sends each tick's handler through
 * RunHandler().
 */
#include "TTimer.h"

#include "Exceptions.h"
#include "TApplication.h"

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(int Milliseconds)
{
    // Setting the same interval again leaves a pending tick undisturbed.
    if (Milliseconds == FInterval)
        return;
    FInterval = Milliseconds;
    UpdateTimer();
}

void TTimer::Tick()
{
    RunHandler([this] { emit OnTimer(this); });
}

void TTimer::NoTimerLeft()
{
    throw EOutOfResources(QStringLiteral("Not enough timers available"));
}
