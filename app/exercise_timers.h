// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/tick_source.h"
#include "engine/control_model.h"
#include "engine/control_properties.h"
#include "engine/handler_names.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace somnolux::app {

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

// The number of the timer whose settings these are, or 0 when the timer
// table does not have it.
constexpr int timerNumberOf(ControlModel::Timer ControlModel::*settings)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i)
        if (kTimerTable[i].settings == settings)
            return static_cast<int>(i) + 1;
    return 0;
}

// A timer of the control model missing from the timer table does not compile.
#define SOMNOLUX_TIMER_IN_TABLE(id, control, property, initial)                                    \
    static_assert(timerNumberOf(&ControlModel::control) != 0, #control " is not in the timer "     \
                                                                       "table");
SOMNOLUX_TIMER_PROPERTIES(SOMNOLUX_TIMER_IN_TABLE)
#undef SOMNOLUX_TIMER_IN_TABLE

// Raised when the system cannot give a timer that was asked to run.
class TimerUnavailable : public std::runtime_error {
public:
    TimerUnavailable() : std::runtime_error("Not enough timers available") {}
};

// Owns the three timers as tick sources the front end makes. A timer ticks
// while it is enabled with a non-zero interval, on deadlines a whole number
// of intervals from its start (see TickSchedule).
class ExerciseTimers {
public:
    // Makes the tick source of the timer of that name.
    using TickSourceFactory = std::function<std::unique_ptr<TickSource>(std::string_view name)>;
    // Asked before a timer starts; returns false to refuse it, the way a
    // system out of timers would. Without one every timer is given.
    using Provider = std::function<bool(int timerNumber)>;
    // Told true when the first timer starts and false when the last stops:
    // an exercise begins and ends.
    using RunningListener = std::function<void(bool running)>;
    using ListenerId = std::size_t;

    explicit ExerciseTimers(const TickSourceFactory& makeSource);

    TickSource& timer(int number) { return *sources_.at(index(number)); }
    const TickSource& timer(int number) const { return *sources_.at(index(number)); }

    void setProvider(Provider provider) { provider_ = std::move(provider); }

    // Every listener added hears every change, in the order they were added;
    // a listener that goes away first removes itself.
    ListenerId addRunningListener(RunningListener listener);
    void removeRunningListener(ListenerId id);

    // Called only when Enabled or Interval really changed: the current count
    // is dropped, and a timer that is to tick starts a fresh full interval.
    // A timer that cannot be had throws TimerUnavailable; when the provider
    // refuses it, the timer is left as it was, and so is the model's
    // property, whose write the exception undoes.
    void apply(int number, bool enabled, std::chrono::milliseconds interval);

    void stopAll();

    // Whether any timer runs: an exercise is under way.
    bool isRunning() const { return running_; }

private:
    static std::size_t index(int number);
    void noticeRunning();

    std::array<std::unique_ptr<TickSource>, kTimerTable.size()> sources_;
    Provider provider_;
    std::vector<std::pair<ListenerId, RunningListener>> listeners_;
    ListenerId nextListener_ = 0;
    bool running_ = false;
};

} // namespace somnolux::app
