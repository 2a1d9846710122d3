// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/deadline_clock.h"

namespace somnolux::app {

// The deadline clock on Linux: a timerfd on the monotonic clock, set to one
// absolute deadline at a time. Its descriptor turns readable when the
// deadline has passed; the front end watches it in its event loop and calls
// wake().
class LinuxDeadlineClock final : public DeadlineClock {
public:
    LinuxDeadlineClock() = default;
    ~LinuxDeadlineClock();
    LinuxDeadlineClock(const LinuxDeadlineClock&) = delete;
    LinuxDeadlineClock& operator=(const LinuxDeadlineClock&) = delete;

    // The descriptor to watch for reading; -1 until the first arm() opens it.
    int descriptor() const { return fd_; }

    // The monotonic clock the deadlines are counted on.
    static TickSchedule::Time now();

private:
    TickSchedule::Time monotonicNow() const override { return now(); }
    bool openTimer() override;
    bool setTimer(TickSchedule::Time deadline) override;
    void cancelTimer() override;
    bool takeSignal() override;

    int fd_ = -1;
};

} // namespace somnolux::app
