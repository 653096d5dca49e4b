// The component timer: created off, ticks while enabled, enabling it again
// must not push its pending tick back, and a timer the system refuses is an
// error.

#include "Exceptions.h"
#include "Intervals.h"
#include "TTimer.h"

#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_WIN
#include "TakenTimers.h"
#endif

class TestTimer : public QObject
{
    Q_OBJECT

private slots:
    void createdDisabled();
    void ticksWhileEnabled();
    void disablingCancelsPendingTick();
    void enablingAgainKeepsTheInterval();
    void refusedWhenNoTimerIsLeft();
};

void TestTimer::createdDisabled()
{
    TTimer timer(nullptr);
    QVERIFY(!timer.Enabled());
    QCOMPARE(timer.Interval(), 1000);
    QSignalSpy ticks(&timer, &TTimer::OnTimer);
    timer.SetInterval(5);
    QVERIFY(ServeIntervals(5, 6));
    QCOMPARE(ticks.count(), 0);
}

void TestTimer::ticksWhileEnabled()
{
    TTimer timer(nullptr);
    QSignalSpy ticks(&timer, &TTimer::OnTimer);
    timer.SetInterval(5);
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 5000);
    QCOMPARE(ticks.first().first().value<QObject *>(), &timer);
}

void TestTimer::disablingCancelsPendingTick()
{
    TTimer timer(nullptr);
    QSignalSpy ticks(&timer, &TTimer::OnTimer);
    timer.SetInterval(20);
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    QVERIFY(ServeIntervals(20, 5));
    QCOMPARE(ticks.count(), 0);
    QVERIFY(!timer.Enabled());
}

// Enabled at 0 and again at 600 ms, an interval of 1000 ms must tick at
// 1000, not at 1600. Told apart without a clock: a reference timer of the
// same interval, started just before the second enabling, falls due when a
// restarted timer would, but ahead of it. Timers fire in the order they fall
// due, so the right tick comes before the reference's however busy the
// machine, and a restarted one after it.
void TestTimer::enablingAgainKeepsTheInterval()
{
    TTimer timer(nullptr);
    QTimer reference;
    reference.setTimerType(Qt::PreciseTimer);
    reference.setSingleShot(true);
    QSignalSpy referenceTicks(&reference, &QTimer::timeout);
    qsizetype referenceTicksAtFirstTick = -1;
    connect(&timer, &TTimer::OnTimer, this, [&] {
        if (referenceTicksAtFirstTick < 0)
            referenceTicksAtFirstTick = referenceTicks.count();
    });
    QTimer::singleShot(600, Qt::PreciseTimer, this, [&] {
        reference.start(timer.Interval());
        timer.SetEnabled(true);
    });
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(referenceTicksAtFirstTick >= 0 && !referenceTicks.isEmpty(), 30000);
    QCOMPARE(referenceTicksAtFirstTick, 0);
}

// When the system has no timer left, enabling raises the error the
// application shows; the timer then counts as enabled but never ticks, and
// enabling it again changes nothing, until it is disabled.
void TestTimer::refusedWhenNoTimerIsLeft()
{
#ifndef Q_OS_WIN
    QSKIP("Qt's timers here are no system resource that a test can use up");
#else
    TakenTimers taken;
    if (!taken.AllTaken())
        QSKIP("the system gave a million timers");

    TTimer timer(nullptr);
    QSignalSpy ticks(&timer, &TTimer::OnTimer);
    timer.SetInterval(5);
    try {
        timer.SetEnabled(true);
        QFAIL("enabled with no timer left");
    } catch (const EOutOfResources &error) {
        QCOMPARE(error.Message(), QStringLiteral("Not enough timers available"));
    }
    QVERIFY(timer.Enabled());

    taken.Release();
    timer.SetEnabled(true);
    QVERIFY(ServeIntervals(5, 6));
    QCOMPARE(ticks.count(), 0);

    timer.SetEnabled(false);
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 5000);
#endif
}

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
