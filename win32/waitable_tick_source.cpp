// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/waitable_tick_source.h"

#include <algorithm>

namespace somnolux::win32 {
namespace {

// Windows 10 1803 and later; older headers do not name it.
constexpr DWORD kHighResolutionTimer = 0x2;

// Due times are in units of 100 ns; a negative one counts from now.
constexpr std::int64_t kNanosecondsPerUnit = 100;

} // namespace

app::TickSchedule::Time monotonicNow()
{
    return std::chrono::duration_cast<app::TickSchedule::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

WaitableTickSource::WaitableTickSource()
{
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    highResolution_ = timer_ != nullptr;
    if (timer_ == nullptr)
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

WaitableTickSource::~WaitableTickSource()
{
    if (timer_ != nullptr) {
        CancelWaitableTimer(timer_);
        CloseHandle(timer_);
    }
}

bool WaitableTickSource::arm(std::chrono::milliseconds interval)
{
    disarm();
    if (timer_ == nullptr || interval.count() <= 0)
        return false;
    schedule_.arm(monotonicNow(), interval);
    if (!setTimerFor(schedule_.nextDeadline())) {
        schedule_.disarm();
        return false;
    }
    return true;
}

void WaitableTickSource::disarm()
{
    schedule_.disarm();
    if (timer_ != nullptr)
        CancelWaitableTimer(timer_);
}

void WaitableTickSource::expired()
{
    if (!schedule_.isRunning())
        return;
    const std::uint64_t passed = schedule_.passed(monotonicNow());
    // Early or on time, the timer waits for the deadline now ahead.
    setTimerFor(schedule_.nextDeadline());
    if (passed > 0)
        tick();
}

bool WaitableTickSource::setTimerFor(app::TickSchedule::Time deadline)
{
    const auto left = std::max(deadline - monotonicNow(), app::TickSchedule::Time{0});
    // At least one unit: a due time of zero would mean an absolute time.
    const std::int64_t units = std::max<std::int64_t>(left.count() / kNanosecondsPerUnit, 1);
    LARGE_INTEGER due;
    due.QuadPart = -units;
    return SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

} // namespace somnolux::win32
