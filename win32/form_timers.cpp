// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/form_timers.h"

#include <algorithm>

namespace somnolux::win32 {

// Disarming first makes any change start a fresh full interval. A timer that is disabled or has a
// zero interval is simply left stopped. noticeRunning runs before the throw, so the listener hears
// of the stop even when arming is refused.
void FormTimers::apply(int number, bool enabled, std::chrono::milliseconds interval)
{
    WaitableTickSource& source = this->source(number);
    source.disarm();
    const bool refused = enabled && interval.count() > 0 && !source.arm(interval);
    noticeRunning();
    if (refused)
        throw TimerUnavailable();
}

void FormTimers::stopAll()
{
    for (WaitableTickSource& source : sources_)
        source.disarm();
    noticeRunning();
}

bool FormTimers::needsTimerPeriod() const
{
    return std::any_of(sources_.begin(), sources_.end(),
                       [](const WaitableTickSource& s) { return !s.isHighResolution(); });
}

// The listener hears only of changes: if one of two running timers stops, the timers still count
// as running and no call is made.
void FormTimers::noticeRunning()
{
    const bool running = std::any_of(sources_.begin(), sources_.end(),
                                     [](const WaitableTickSource& s) { return s.isRunning(); });
    if (running == running_)
        return;
    running_ = running;
    if (runningListener_)
        runningListener_(running);
}

} // namespace somnolux::win32
