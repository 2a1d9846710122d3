// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"
#include "engine/handler_names.h"
#include "window/deadline_timer.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string_view>

namespace somnolux::window {

// The form's three timers, in the order of their numbers: each one's name,
// its settings in the control model and the handler its tick calls.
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

// Raised when the system cannot give a timer that was asked to run.
class TimerUnavailable : public std::runtime_error {
public:
    TimerUnavailable() : std::runtime_error("Not enough timers available") {}
};

// Owns the three timers, made disabled and precise when the form is built.
// A timer ticks while it is enabled with a non-zero interval, on deadlines a
// whole number of intervals from its start (see DeadlineTimer).
class ExerciseTimers {
public:
    // Asked before a timer starts; returns false to refuse it, the way a
    // system out of timers would. The default gives every timer.
    using Provider = std::function<bool(int timerNumber)>;
    // Told true when the first timer starts and false when the last stops:
    // an exercise begins and ends.
    using RunningListener = std::function<void(bool running)>;

    explicit ExerciseTimers(QObject* owner);

    QTimer& timer(int number) { return *timers_.at(static_cast<std::size_t>(number - 1)); }
    void setProvider(Provider provider) { provider_ = std::move(provider); }
    void setRunningListener(RunningListener listener) { runningListener_ = std::move(listener); }

    // Called only when Enabled or Interval really changed: the current count
    // is dropped, and a timer that is to tick starts a fresh full interval.
    // A timer that cannot be had throws TimerUnavailable; when the provider
    // refuses it, the timer is left as it was, as is the model's property.
    void apply(int number, bool enabled, std::chrono::milliseconds interval);

    void stopAll();

private:
    void noticeRunning();

    std::array<DeadlineTimer*, kTimerTable.size()> timers_{};
    Provider provider_;
    RunningListener runningListener_;
    bool running_ = false;
};

} // namespace somnolux::window
