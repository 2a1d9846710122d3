// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tick_schedule.h"

#include <chrono>
#include <cstdint>

namespace somnolux::app {

// Waits for the deadlines of a TickSchedule on the platform's monotonic
// clock: one absolute deadline at a time in a timer of the system, the next
// one the schedule names, so a slow tick never moves the slots that follow
// and no period lives in the system. The front end waits on the timer's
// handle and calls wake() when it is signalled. What a deadline is and when
// the next one comes is decided here, once; the platform supplies only its
// timer (deadline_clock_linux, deadline_clock_windows, chosen by the build).
class DeadlineClock {
public:
    DeadlineClock(const DeadlineClock&) = delete;
    DeadlineClock& operator=(const DeadlineClock&) = delete;

    // Starts counting a fresh full interval from now. Returns false, leaving
    // the clock stopped, when the system has no timer to give.
    bool arm(std::chrono::milliseconds interval);
    void disarm();

    const TickSchedule& schedule() const { return schedule_; }

    // After the timer was signalled: the number of deadlines passed since the
    // last tick (0: nothing due, as when the clock was re-armed meanwhile or
    // the system woke it early), and the wait for the next deadline has
    // begun. A timer that cannot be set again stops the clock.
    std::uint64_t wake();

protected:
    DeadlineClock() = default;
    ~DeadlineClock() = default;

    // The platform's side: its monotonic clock and one timer on it.
    virtual TickSchedule::Time monotonicNow() const = 0;
    // Makes the timer if there is none yet; false when the system gives none.
    virtual bool openTimer() = 0;
    // Signals once, when the clock reaches `deadline`; false where it cannot.
    virtual bool setTimer(TickSchedule::Time deadline) = 0;
    // No signal comes until the timer is set again, and none still pending
    // is taken for a deadline. Harmless without a timer.
    virtual void cancelTimer() = 0;
    // Takes the signal the front end saw; false when there was none to take
    // (the timer was set again since it was given).
    virtual bool takeSignal() = 0;

private:
    TickSchedule schedule_;
};

} // namespace somnolux::app
