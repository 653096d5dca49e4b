// The component timer on Windows: a timer of the thread set with Windows' own
// SetTimer, so that a refusal is seen. Qt's event dispatcher on Windows
// registers a timer's id before it asks Windows, and when Windows refuses the
// timer it only prints a warning: the timer would count as running and never
// tick. Windows calls TSystemTimer::Proc for each tick from the message loop
// (the dispatch of WM_TIMER), on this thread.

#include "TTimer.h"

#include "WinApi.h"

#include <QHash>
#include <exception>

struct TTimer::TSystemTimer
{
    // The id Windows gave, or 0.
    UINT_PTR Id = 0;

    // The running timers of this thread by the id Windows gave them.
    static QHash<UINT_PTR, TTimer *> &Running()
    {
        thread_local QHash<UINT_PTR, TTimer *> running;
        return running;
    }

    void Stop()
    {
        if (Id == 0)
            return;
        KillTimer(nullptr, Id);
        Running().remove(Id);
        Id = 0;
    }

    static void CALLBACK Proc(HWND /*Window*/, UINT /*Message*/, UINT_PTR Id, DWORD /*Time*/)
    {
        TTimer *timer = Running().value(Id);
        if (!timer)
            return; // killed after its tick was due
        try {
            timer->Tick();
        } catch (...) {
            // Without an application object to show it, an error cannot
            // travel up through Windows' dispatch: it ends the program, as an
            // unhandled error does.
            std::terminate();
        }
    }
};

TTimer::TTimer(QObject *Owner)
    : QObject(Owner)
    , FSystem(std::make_unique<TSystemTimer>())
{
}

TTimer::~TTimer()
{
    FSystem->Stop();
}

void TTimer::UpdateTimer()
{
    FSystem->Stop();
    if (!FEnabled || FInterval <= 0)
        return;
    // No window: Windows picks a free id, and refuses with 0 when it has no
    // timer left.
    const UINT_PTR id = SetTimer(nullptr, 0, UINT(FInterval), &TSystemTimer::Proc);
    if (id == 0)
        NoTimerLeft();
    FSystem->Id = id;
    TSystemTimer::Running().insert(id, this);
}
