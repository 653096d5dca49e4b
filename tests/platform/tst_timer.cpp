// The component timer: created off, ticks while enabled, and enabling it again
// must not push its pending tick back.

#include "TTimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestTimer : public QObject
{
    Q_OBJECT

private slots:
    void createdDisabled();
    void ticksWhileEnabled();
    void disablingCancelsPendingTick();
    void enablingAgainKeepsTheInterval();
};

void TestTimer::createdDisabled()
{
    TTimer timer(nullptr);
    QVERIFY(!timer.Enabled());
    QCOMPARE(timer.Interval(), 1000);
    QSignalSpy ticks(&timer, &TTimer::OnTimer);
    timer.SetInterval(5);
    QTest::qWait(30);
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
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
    QVERIFY(!timer.Enabled());
}

// Enabled at 0 and again at 600 ms, an interval of 1000 ms must tick near
// 1000, not near 1600. The margin is wide so that a busy machine cannot flip
// the verdict; this is about which tick comes, not about speed.
void TestTimer::enablingAgainKeepsTheInterval()
{
    TTimer timer(nullptr);
    QSignalSpy ticks(&timer, &TTimer::OnTimer);
    QElapsedTimer clock;
    clock.start();
    timer.SetEnabled(true);
    QTest::qWait(600);
    timer.SetEnabled(true);
    QVERIFY(ticks.wait(3000));
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestTimer)
#include "tst_timer.moc"
