// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exercise_timers.h"

#include <algorithm>
#include <string>

namespace somnolux::app {

// Makes one tick source per row of the timer table, in table order, so sources_[i] belongs to
// timer number i + 1; a factory that gives null for any name makes construction throw
// std::invalid_argument.
ExerciseTimers::ExerciseTimers(const TickSourceFactory& makeSource)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i) {
        sources_[i] = makeSource(kTimerTable[i].name);
        if (!sources_[i])
            throw std::invalid_argument("no tick source for " + std::string(kTimerTable[i].name));
    }
}

std::size_t ExerciseTimers::index(int number)
{
    // Timer numbers are 1-based: with three timers, 1 maps to slot 0 and 3 to slot 2, while 0 or 4
    // throw std::out_of_range.
    if (number < 1 || static_cast<std::size_t>(number) > kTimerTable.size())
        throw std::out_of_range("the form has no timer " + std::to_string(number));
    return static_cast<std::size_t>(number - 1);
}

ExerciseTimers::ListenerId ExerciseTimers::addRunningListener(RunningListener listener)
{
    // Ids count up from 0 and are not handed out again by this object.
    const ListenerId id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ExerciseTimers::removeRunningListener(ListenerId id)
{
    // An id not in the list, or already removed, changes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ExerciseTimers::apply(int number, bool enabled, std::chrono::milliseconds interval)
{
    TickSource& source = timer(number);
    // A zero or negative interval counts as stopped, just as a cleared Enabled does.
    const bool ticks = enabled && interval.count() > 0;
    // Asked before anything stops, so that a refused timer is left as it was.
    if (ticks && provider_ && !provider_(number))
        throw TimerUnavailable();
    source.disarm();
    // Disarming first drops the old count even when the timer ticks again; a failed arm leaves the
    // timer stopped.
    const bool refused = ticks && !source.arm(interval);
    // Listeners hear of the stop before the exception leaves.
    noticeRunning();
    if (refused)
        throw TimerUnavailable();
}

void ExerciseTimers::stopAll()
{
    for (const auto& source : sources_)
        source->disarm();
    noticeRunning();
}

void ExerciseTimers::noticeRunning()
{
    const bool running = std::any_of(sources_.begin(), sources_.end(),
                                     [](const auto& source) { return source->isRunning(); });
    // Only a change is told: stopping one timer while another runs says nothing.
    if (running == running_)
        return;
    running_ = running;
    // A copy: a listener may add or remove listeners while it is told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners)
        listener(running);
}

} // namespace somnolux::app
