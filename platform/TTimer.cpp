#include "TTimer.h"

#include "Exceptions.h"

TTimer::TTimer(QObject *Owner)
    : QObject(Owner)
{
    // The default coarse timer may fire several per cent early; a lesson's
    // rhythm is one step a second, never sooner.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] { emit OnTimer(this); });
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(int Milliseconds)
{
    if (Milliseconds == FInterval)
        return;
    FInterval = Milliseconds;
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    FTimer.stop();
    if (!FEnabled || FInterval <= 0)
        return;
    FTimer.start(FInterval);
    if (!FTimer.isActive())
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}
