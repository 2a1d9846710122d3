// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tick_schedule.h"

#include <chrono>
#include <cstdint>

namespace somnolux::app {

// Waits for the deadlines of a TickSchedule on Linux: a timerfd on the
// monotonic clock, set to one absolute deadline at a time, the next one the
// schedule names. Its descriptor turns readable when the deadline has
// passed; the front end watches it in its event loop and calls wake().
class DeadlineClock {
public:
    DeadlineClock() = default;
    ~DeadlineClock();
    DeadlineClock(const DeadlineClock&) = delete;
    DeadlineClock& operator=(const DeadlineClock&) = delete;

    // The descriptor to watch for reading; -1 until the first arm() opens it.
    int descriptor() const { return fd_; }

    // Starts counting a fresh full interval from now. Returns false, leaving
    // the clock stopped, when the system has no timer to give.
    bool arm(std::chrono::milliseconds interval);
    void disarm();

    const TickSchedule& schedule() const { return schedule_; }

    // After the descriptor turned readable: the number of deadlines passed
    // since the last tick (0: nothing due, as when the clock was re-armed
    // meanwhile), and the wait for the next deadline has begun.
    std::uint64_t wake();

    // The monotonic clock the deadlines are counted on.
    static TickSchedule::Time now();

private:
    bool open();
    bool waitForNextDeadline();

    int fd_ = -1;
    TickSchedule schedule_;
};

} // namespace somnolux::app
