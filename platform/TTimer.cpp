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

#ifndef Q_OS_WIN

TTimer::TTimer(QObject *Owner)
    : QObject(Owner)
{
    // The default coarse timer may fire several per cent early; a lesson's
    // rhythm is one step a second, never sooner.
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TTimer::Tick);
}

TTimer::~TTimer() = default;

void TTimer::UpdateTimer()
{
    FTimer.stop();
    if (!FEnabled || FInterval <= 0)
        return;
    FTimer.start(FInterval);
    // A timer the system refused has id 0, though QTimer calls it active.
    if (FTimer.timerId() <= 0)
        NoTimerLeft();
}

#endif
