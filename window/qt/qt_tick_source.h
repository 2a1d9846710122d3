// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/deadline_clock_linux.h"
#include "app/tick_source.h"

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace somnolux::window {

// A form timer's ticks in Qt's event loop: the loop watches the deadline
// clock's descriptor and each wake-up with a deadline passed is one tick,
// late deadlines merged into it.
class QtTickSource final : public app::TickSource {
public:
    QtTickSource();
    ~QtTickSource() override;
    QtTickSource(const QtTickSource&) = delete;
    QtTickSource& operator=(const QtTickSource&) = delete;

    bool arm(std::chrono::milliseconds interval) override;
    void disarm() override;
    bool isRunning() const override { return clock_.schedule().isRunning(); }
    std::chrono::milliseconds interval() const override { return clock_.schedule().interval(); }
    std::chrono::nanoseconds nextDeadline() const override
    {
        return clock_.schedule().nextDeadline();
    }

private:
    void deadlinePassed();

    app::LinuxDeadlineClock clock_;
    // Made once the clock has a descriptor; goes before the clock closes it.
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace somnolux::window
