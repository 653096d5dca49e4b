// Waiting for the program's timers without reading a clock.
#pragma once

#include <QEventLoop>
#include <QTimer>

// Serves events until a precise reference timer started now has ticked Ticks
// times at Interval ms. The timers of one thread fire in the order they fall
// due, so by the reference's first tick every timer of the same interval (or
// a shorter one) armed before it has had its turn, however late a busy
// machine serves them: the check that "no tick came" that follows is then
// about ticks, not about how long a fixed wait happened to last. False only
// if the reference has not ticked enough within a minute.
inline bool ServeIntervals(int Interval, int Ticks)
{
    QEventLoop loop;
    QTimer reference;
    reference.setTimerType(Qt::PreciseTimer);
    int ticked = 0;
    QObject::connect(&reference, &QTimer::timeout, &loop, [&] {
        if (++ticked == Ticks)
            loop.exit(0);
    });
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(1); });
    reference.start(Interval);
    return loop.exec() == 0;
}
