// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock.h"

namespace somnolux::app {

bool DeadlineClock::arm(std::chrono::milliseconds interval)
{
    disarm();
    if (interval.count() <= 0)
        return true; // nothing to wait for: stopped, as asked
    if (!openTimer())
        return false;
    schedule_.arm(monotonicNow(), interval);
    if (!setTimer(schedule_.nextDeadline())) {
        disarm();
        return false;
    }
    return true;
}

void DeadlineClock::disarm()
{
    schedule_.disarm();
    cancelTimer();
}

std::uint64_t DeadlineClock::wake()
{
    if (!schedule_.isRunning() || !takeSignal())
        return 0;
    // One deadline at a time is set, so the system signals at most once; the
    // schedule counts the deadlines a late wake-up missed, and an early one
    // waits again for the same deadline.
    const std::uint64_t passed = schedule_.passed(monotonicNow());
    if (!setTimer(schedule_.nextDeadline()))
        disarm(); // no further wake-up would come: say so
    return passed;
}

} // namespace somnolux::app
