// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32/exercise_priority.h"

#include <avrt.h>
#include <timeapi.h>

namespace somnolux::win32 {

void ExercisePriority::raise()
{
    if (raised_)
        return;
    raised_ = true;
    if (needsTimerPeriod_)
        periodSet_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    // "Games": a task class every Windows since Vista defines, with a
    // priority above the normal ones. Refused quietly where the service
    // does not run; the exercise goes on at normal priority.
    DWORD taskIndex = 0;
    mmcss_ = AvSetMmThreadCharacteristicsW(L"Games", &taskIndex);
}

void ExercisePriority::lower()
{
    if (!raised_)
        return;
    raised_ = false;
    if (mmcss_ != nullptr) {
        AvRevertMmThreadCharacteristics(mmcss_);
        mmcss_ = nullptr;
    }
    if (periodSet_) {
        timeEndPeriod(1);
        periodSet_ = false;
    }
}

} // namespace somnolux::win32
