// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tick_schedule.h"

#include <algorithm>

namespace somnolux::app {

void TickSchedule::arm(Time now, std::chrono::milliseconds interval)
{
    if (interval.count() <= 0) {
        disarm();
        return;
    }
    interval_ = std::min(interval, kLongestInterval);
    armedAt_ = now;
    next_ = now + Time(interval_);
}

void TickSchedule::disarm()
{
    interval_ = std::chrono::milliseconds{0};
    armedAt_ = Time{0};
    next_ = Time{0};
}

std::uint64_t TickSchedule::passed(Time now)
{
    if (!isRunning() || now < next_)
        return 0;
    // Whole intervals since the deadline that fell due, counted from the
    // start so that the slots stay where they were.
    const Time step = interval_;
    const auto late = static_cast<std::uint64_t>((now - next_) / step);
    next_ += step * static_cast<Time::rep>(late + 1);
    return late + 1;
}

} // namespace somnolux::app
