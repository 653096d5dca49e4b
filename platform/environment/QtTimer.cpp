// The component timer on Qt's own timers: everywhere but Windows.

#include "TTimer.h"

#include <QTimer>

struct TTimer::TSystemTimer
{
    QTimer Timer;
};

TTimer::TTimer(QObject *Owner)
    : QObject(Owner)
    , FSystem(std::make_unique<TSystemTimer>())
{
    // The default coarse timer may fire several per cent early; a lesson's
    // rhythm is one step a second, never sooner.
    FSystem->Timer.setTimerType(Qt::PreciseTimer);
    connect(&FSystem->Timer, &QTimer::timeout, this, &TTimer::Tick);
}

TTimer::~TTimer() = default;

void TTimer::UpdateTimer()
{
    QTimer &timer = FSystem->Timer;
    timer.stop();
    if (!FEnabled || FInterval <= 0)
        return;
    timer.start(FInterval);
    // A timer the system refused has id 0, though QTimer calls it active.
    if (timer.timerId() <= 0)
        NoTimerLeft();
}
