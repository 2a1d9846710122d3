// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/realtime_policy.h"

#include <string>
#include <windows.h>

namespace somnolux::app {

// The realtime policy's backend on Windows. Raised, the thread joins the
// multimedia class scheduler (MMCSS) as a "Games" task, which lifts it above
// the normal priorities and keeps a share of the CPU for everything else by
// itself, so no limit on CPU time is set here; and where waitable timers are
// not high-resolution ones, the system's timer period is one millisecond
// meanwhile, so that they signal on time. There is no service to ask. Both
// are given back with the priority, and at the latest when this goes.
class WindowsRealtime final : public RealtimeBackend {
public:
    // Sets the timer period where this system's waitable timers need it.
    WindowsRealtime();
    explicit WindowsRealtime(bool setsTimerPeriod) : setsTimerPeriod_(setsTimerPeriod) {}
    ~WindowsRealtime() { giveBack(); }
    WindowsRealtime(const WindowsRealtime&) = delete;
    WindowsRealtime& operator=(const WindowsRealtime&) = delete;

    RealtimeCpuLimit* cpuLimit() override { return nullptr; }
    bool takeRealtime() override;
    bool askService() override { return false; }
    // Raised while the thread is a task of the scheduler.
    Priority current() override { return task_ != nullptr ? Priority::Raised : Priority::Normal; }
    void giveBack() override;
    std::string grantText(Priority granted) override;

    bool holdsTimerPeriod() const { return periodSet_; }

private:
    bool setsTimerPeriod_;
    bool periodSet_ = false;
    HANDLE task_ = nullptr;
    DWORD taskRefusal_ = 0; // the scheduler's error when it refused the task
};

} // namespace somnolux::app
