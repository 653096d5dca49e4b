// A component timer: ticks every Interval milliseconds while Enabled.
// It is created disabled, with the usual interval of one second.
#pragma once

#include <QObject>
#include <memory>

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

    // The system's timer: Qt's (environment/QtTimer.cpp), or on Windows
    // Windows' own (environment/WindowsTimer.cpp says why).
    struct TSystemTimer;
    std::unique_ptr<TSystemTimer> FSystem;
    bool FEnabled = false;
    int FInterval = 1000;
};
