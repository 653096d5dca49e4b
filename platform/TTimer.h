// A component timer: ticks every Interval milliseconds while Enabled.
// It is created disabled, with the usual interval of one second.
#pragma once

#include <QObject>
#include <cstdint>

#ifndef Q_OS_WIN
#include <QTimer>
#endif

class TTimer : public QObject
{
    Q_OBJECT

public:
    explicit TTimer(QObject *Owner);
    ~TTimer() override;

    bool Enabled() const { return FEnabled; }
    // Enabling a running timer keeps its pending tick; disabling cancels it.
    // Throws EOutOfResources when the system has no timer left; the timer then
    // counts as enabled but never ticks until it is disabled again.
    void SetEnabled(bool Value);

    int Interval() const { return FInterval; }
    void SetInterval(int Milliseconds);

signals:
    void OnTimer(QObject *Sender);

private:
    // Stops the system's timer and, if enabled, starts it anew.
    void UpdateTimer();
    void Tick();
    [[noreturn]] static void NoTimerLeft();

#ifdef Q_OS_WIN
    // Windows' own timer (TTimer_win.cpp): Qt's timers there only print a
    // warning when Windows refuses one. The id Windows gave, or 0.
    friend struct TSystemTimers;
    std::uintptr_t FSystemTimer = 0;
#else
    QTimer FTimer;
#endif
    bool FEnabled = false;
    int FInterval = 1000;
};
