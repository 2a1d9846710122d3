// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tick_schedule.h"
#include "app/tick_source.h"

#include <windows.h>

namespace somnolux::win32 {

// A tick source on a waitable timer. The deadlines are the shared
// schedule's, absolute on the monotonic clock; the timer is set once per
// deadline for the time that is left until it, so a slow tick never moves
// the slots that follow, and a change of the wall clock moves nothing. The
// message loop waits on handle() and calls expired() when it is signalled.
class WaitableTickSource final : public app::TickSource {
public:
    WaitableTickSource();
    ~WaitableTickSource() override;
    WaitableTickSource(const WaitableTickSource&) = delete;
    WaitableTickSource& operator=(const WaitableTickSource&) = delete;

    bool arm(std::chrono::milliseconds interval) override;
    void disarm() override;
    bool isRunning() const override { return schedule_.isRunning(); }
    std::chrono::milliseconds interval() const override { return schedule_.interval(); }
    std::chrono::nanoseconds nextDeadline() const override { return schedule_.nextDeadline(); }

    // The timer object, signalled when a deadline may have passed; null
    // when the system gave none.
    HANDLE handle() const { return timer_; }
    // Whether the timer keeps its due times to a fraction of a millisecond
    // by itself; without it the system's timer period has to be raised
    // while an exercise runs.
    bool isHighResolution() const { return highResolution_; }

    // The timer was signalled: ticks once when a deadline has passed (late
    // ones merged) and sets the timer for the next deadline.
    void expired();

private:
    bool setTimerFor(app::TickSchedule::Time deadline);

    HANDLE timer_ = nullptr;
    bool highResolution_ = false;
    app::TickSchedule schedule_;
};

// The monotonic clock the schedules read.
app::TickSchedule::Time monotonicNow();

} // namespace somnolux::win32
