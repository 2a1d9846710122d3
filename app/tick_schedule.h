// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>

namespace somnolux::app {

// The deadlines of one timer, on a monotonic clock the caller reads: the
// n-th tick is due at armedAt + n * interval, so ticks never drift. A tick
// that comes one or more whole intervals late stands for every deadline it
// missed, and the next tick keeps its own slot. Every tick source takes its
// deadlines from here, whatever the platform.
class TickSchedule {
public:
    using Time = std::chrono::nanoseconds; // a reading of the monotonic clock

    // The longest wait: the form's timers count their interval in 32 bits,
    // and a longer one waits this long (the deadlines stay far from the
    // clock's range).
    static constexpr std::chrono::milliseconds kLongestInterval{0xFFFF'FFFF};

    // A change starts a fresh full interval from now.
    void arm(Time now, std::chrono::milliseconds interval);
    void disarm();

    bool isRunning() const { return interval_.count() > 0; }
    std::chrono::milliseconds interval() const { return interval_; }
    Time armedAt() const { return armedAt_; }
    // The deadline the source waits for; zero while stopped.
    Time nextDeadline() const { return next_; }

    // The source woke at `now`. Returns the number of deadlines that have
    // passed since the last tick (0: woke early, no tick; 1: on time; more:
    // late, merged into one tick), and moves the next deadline to the first
    // slot after `now`.
    std::uint64_t passed(Time now);

private:
    std::chrono::milliseconds interval_{0};
    Time armedAt_{0};
    Time next_{0};
};

} // namespace somnolux::app
