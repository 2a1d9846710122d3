// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace somnolux::app {

// What a front end supplies for one form timer: a source of ticks on fixed
// deadlines. The deadlines themselves come from a TickSchedule, shared by
// every platform; a source only waits for the next one and calls back.
class TickSource {
public:
    using OnTick = std::function<void()>;

    virtual ~TickSource() = default;

    // Starts counting a fresh full interval from now. Returns false, leaving
    // the source stopped, when the system has no timer to give.
    virtual bool arm(std::chrono::milliseconds interval) = 0;
    virtual void disarm() = 0;

    virtual bool isRunning() const = 0;
    virtual std::chrono::milliseconds interval() const = 0;
    // When the next tick is due on the monotonic clock; zero while stopped.
    virtual std::chrono::nanoseconds nextDeadline() const = 0;

    // Called once per tick, late deadlines merged into one call.
    void setOnTick(OnTick onTick) { onTick_ = std::move(onTick); }

protected:
    void tick()
    {
        if (onTick_)
            onTick_();
    }

private:
    OnTick onTick_;
};

} // namespace somnolux::app
