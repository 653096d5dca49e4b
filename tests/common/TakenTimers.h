// Windows only: the timers of this thread, taken with Windows' own calls
// until it refuses one more, and given back at the end of the scope or on
// Release(): meanwhile the system has no timer left for the thread. Wine
// gives a thread 32,511; Windows a process 10,000 user objects, timers among
// them.
#pragma once

#include "WinApi.h"

#include <QList>

class TakenTimers
{
public:
    // Stops at Limit timers, should the system never refuse.
    static constexpr qsizetype Limit = 1000000;

    TakenTimers()
    {
        while (FIds.size() < Limit) {
            // Due only after 24 days: none of them ever ticks.
            const UINT_PTR id = SetTimer(nullptr, 0, USER_TIMER_MAXIMUM, nullptr);
            if (id == 0)
                break;
            FIds.append(id);
        }
    }
    ~TakenTimers() { Release(); }
    TakenTimers(const TakenTimers &) = delete;
    TakenTimers &operator=(const TakenTimers &) = delete;

    bool AllTaken() const { return FIds.size() < Limit; }

    void Release()
    {
        for (const UINT_PTR id : std::as_const(FIds))
            KillTimer(nullptr, id);
        FIds.clear();
    }

private:
    QList<UINT_PTR> FIds;
};
