// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/realtime_windows.h"

#include "app/deadline_clock_windows.h"

#include <avrt.h>
#include <timeapi.h>

namespace somnolux::app {
namespace {

// A task class every Windows since Vista defines, with a priority above the
// normal ones.
constexpr const wchar_t* kTaskClass = L"Games";

} // namespace

WindowsRealtime::WindowsRealtime() : WindowsRealtime(!WindowsDeadlineClock::highResolutionTimers())
{
}

bool WindowsRealtime::takeRealtime()
{
    if (setsTimerPeriod_ && !periodSet_)
        periodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    if (task_ == nullptr) {
        DWORD taskIndex = 0;
        task_ = AvSetMmThreadCharacteristicsW(kTaskClass, &taskIndex);
        // Refused where the scheduler's service does not run; the exercise
        // goes on at normal priority.
        taskRefusal_ = task_ == nullptr ? GetLastError() : 0;
    }
    return task_ != nullptr;
}

void WindowsRealtime::giveBack()
{
    if (task_ != nullptr) {
        AvRevertMmThreadCharacteristics(task_);
        task_ = nullptr;
    }
    if (periodSet_) {
        timeEndPeriod(1);
        periodSet_ = false;
    }
}

std::string WindowsRealtime::grantText(Priority granted)
{
    std::string text = granted == Priority::Normal
                           ? "normal priority (MMCSS task \"Games\" refused, error " +
                                 std::to_string(taskRefusal_) + ")"
                           : "raised priority (MMCSS task \"Games\" joined)";
    if (!setsTimerPeriod_)
        return text + ", timer period left as it was (high-resolution timers)";
    return text + (periodSet_ ? ", timer period set to 1 ms" : ", timer period of 1 ms refused");
}

} // namespace somnolux::app
