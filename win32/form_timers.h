// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"
#include "engine/handler_names.h"
#include "win32/waitable_tick_source.h"

#include <array>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace somnolux::win32 {

// The form's three timers, in the order of their numbers: each one's
// settings in the control model and the handler its tick calls.
struct TimerDescription {
    std::string_view name;
    ControlModel::Timer ControlModel::*settings;
    Handler onTimer;
};
inline constexpr std::array<TimerDescription, 3> kTimerTable{{
    {"Timer1", &ControlModel::Timer1, &TForm1::Button1Click},
    {"Timer2", &ControlModel::Timer2, &TForm1::Button4Click},
    {"Timer3", &ControlModel::Timer3, &TForm1::Button8Click},
}};

class TimerUnavailable : public std::runtime_error {
public:
    TimerUnavailable() : std::runtime_error("Not enough timers available") {}
};

// The three timers on waitable timers. A timer ticks while it is enabled
// with a non-zero interval; a change starts a fresh full interval.
class FormTimers {
public:
    using RunningListener = std::function<void(bool running)>;

    WaitableTickSource& source(int number)
    {
        return sources_.at(static_cast<std::size_t>(number - 1));
    }
    void setRunningListener(RunningListener listener) { runningListener_ = std::move(listener); }

    // Throws TimerUnavailable when the system has no timer to give.
    void apply(int number, bool enabled, std::chrono::milliseconds interval);
    void stopAll();
    bool needsTimerPeriod() const;

private:
    void noticeRunning();

    std::array<WaitableTickSource, kTimerTable.size()> sources_;
    RunningListener runningListener_;
    bool running_ = false;
};

} // namespace somnolux::win32
