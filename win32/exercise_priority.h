// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace somnolux::win32 {

// While an exercise runs, the GUI thread is registered with the multimedia
// class scheduler, and, where the timers are not high-resolution ones, the
// system's timer period is one millisecond. Both are given back when the
// exercise ends, and at the latest when this object goes.
class ExercisePriority {
public:
    explicit ExercisePriority(bool needsTimerPeriod) : needsTimerPeriod_(needsTimerPeriod) {}
    ~ExercisePriority() { lower(); }
    ExercisePriority(const ExercisePriority&) = delete;
    ExercisePriority& operator=(const ExercisePriority&) = delete;

    void follow(bool exerciseRunning)
    {
        if (exerciseRunning)
            raise();
        else
            lower();
    }

    bool isRaised() const { return raised_; }

private:
    void raise();
    void lower();

    bool needsTimerPeriod_;
    bool raised_ = false;
    bool periodSet_ = false;
    HANDLE mmcss_ = nullptr;
};

} // namespace somnolux::win32
