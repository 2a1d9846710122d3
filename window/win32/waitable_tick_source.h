// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/deadline_clock_windows.h"
#include "app/tick_source.h"

#include <windows.h>

namespace somnolux::win32 {

// A form timer's ticks in the Windows message loop: the loop waits on the
// deadline clock's waitable timer, and each wake-up with a deadline passed
// is one tick, late deadlines merged into it.
class WaitableTickSource final : public app::TickSource {
public:
    WaitableTickSource() = default;
    WaitableTickSource(const WaitableTickSource&) = delete;
    WaitableTickSource& operator=(const WaitableTickSource&) = delete;

    bool arm(std::chrono::milliseconds interval) override { return clock_.arm(interval); }
    void disarm() override { clock_.disarm(); }
    bool isRunning() const override { return clock_.schedule().isRunning(); }
    std::chrono::milliseconds interval() const override { return clock_.schedule().interval(); }
    std::chrono::nanoseconds nextDeadline() const override
    {
        return clock_.schedule().nextDeadline();
    }

    // The timer object to wait on; null when the system gave none.
    HANDLE handle() const { return clock_.handle(); }

    // The timer was signalled: ticks once when a deadline has passed.
    void expired()
    {
        if (clock_.wake() > 0)
            tick();
    }

private:
    app::WindowsDeadlineClock clock_;
};

} // namespace somnolux::win32
