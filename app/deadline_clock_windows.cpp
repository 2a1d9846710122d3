// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock_windows.h"

#include <algorithm>
#include <cstdint>

namespace somnolux::app {
namespace {

// Windows 10 1803 and later; older headers do not name it.
constexpr DWORD kHighResolutionTimer = 0x2;

// Due times are in units of 100 ns; a negative one counts from now.
constexpr std::int64_t kNanosecondsPerUnit = 100;

HANDLE makeTimer(DWORD flags)
{
    return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

} // namespace

TickSchedule::Time WindowsDeadlineClock::now()
{
    return std::chrono::duration_cast<TickSchedule::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool WindowsDeadlineClock::highResolutionTimers()
{
    const HANDLE timer = makeTimer(kHighResolutionTimer);
    if (timer == nullptr)
        return false;
    CloseHandle(timer);
    return true;
}

WindowsDeadlineClock::WindowsDeadlineClock()
{
    timer_ = makeTimer(kHighResolutionTimer);
    if (timer_ == nullptr)
        timer_ = makeTimer(0);
}

WindowsDeadlineClock::~WindowsDeadlineClock()
{
    if (timer_ != nullptr) {
        CancelWaitableTimer(timer_);
        CloseHandle(timer_);
    }
}

bool WindowsDeadlineClock::setTimer(TickSchedule::Time deadline)
{
    const auto left = std::max(deadline - now(), TickSchedule::Time{0});
    // At least one unit: a due time of zero would mean an absolute time.
    const std::int64_t units = std::max<std::int64_t>(left.count() / kNanosecondsPerUnit, 1);
    LARGE_INTEGER due;
    due.QuadPart = -units;
    return SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != FALSE;
}

void WindowsDeadlineClock::cancelTimer()
{
    if (timer_ != nullptr)
        CancelWaitableTimer(timer_);
}

} // namespace somnolux::app
