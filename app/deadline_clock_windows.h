// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/deadline_clock.h"

#include <windows.h>

namespace somnolux::app {

// The deadline clock on Windows: a waitable timer, set once per deadline for
// the time that is left until it, so a change of the wall clock moves
// nothing. The message loop waits on handle() and calls wake() when it is
// signalled.
class WindowsDeadlineClock final : public DeadlineClock {
public:
    WindowsDeadlineClock();
    ~WindowsDeadlineClock();
    WindowsDeadlineClock(const WindowsDeadlineClock&) = delete;
    WindowsDeadlineClock& operator=(const WindowsDeadlineClock&) = delete;

    // The timer object, signalled when a deadline may have passed; null when
    // the system gave none.
    HANDLE handle() const { return timer_; }
    // Whether this system gives waitable timers that keep their due times to
    // a fraction of a millisecond by themselves (Windows 10 1803 and later),
    // as every clock then has; without them the system's timer period
    // decides how late a timer signals.
    static bool highResolutionTimers();

    // The monotonic clock the deadlines are counted on.
    static TickSchedule::Time now();

private:
    TickSchedule::Time monotonicNow() const override { return now(); }
    bool openTimer() override { return timer_ != nullptr; }
    bool setTimer(TickSchedule::Time deadline) override;
    void cancelTimer() override;
    // The wait that saw the signal took it (a synchronisation timer).
    bool takeSignal() override { return timer_ != nullptr; }

    HANDLE timer_ = nullptr;
};

} // namespace somnolux::app
