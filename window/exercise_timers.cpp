// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/exercise_timers.h"

#include <algorithm>

namespace somnolux::window {

ExerciseTimers::ExerciseTimers(QObject* owner)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i) {
        auto* timer = new DeadlineTimer(owner); // owned by the form, destroyed with it
        timer->setObjectName(QString::fromLatin1(
            kTimerTable[i].name.data(), static_cast<qsizetype>(kTimerTable[i].name.size())));
        timers_[i] = timer;
    }
}

void ExerciseTimers::apply(int number, bool enabled, std::chrono::milliseconds interval)
{
    DeadlineTimer& t = *timers_.at(static_cast<std::size_t>(number - 1));
    const bool ticks = enabled && interval.count() > 0;
    // Asked before anything stops, so that a refused timer is left as it was.
    if (ticks && provider_ && !provider_(number))
        throw TimerUnavailable();
    t.disarm();
    const bool refused = ticks && !t.arm(interval);
    noticeRunning();
    if (refused)
        throw TimerUnavailable();
}

void ExerciseTimers::stopAll()
{
    for (DeadlineTimer* timer : timers_)
        timer->disarm();
    noticeRunning();
}

void ExerciseTimers::noticeRunning()
{
    const bool running =
        std::any_of(timers_.begin(), timers_.end(), [](const QTimer* t) { return t->isActive(); });
    if (running == running_)
        return;
    running_ = running;
    if (runningListener_)
        runningListener_(running);
}

} // namespace somnolux::window
