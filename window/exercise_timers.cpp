#include "window/exercise_timers.h"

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
    t.disarm();
    if (!enabled || interval.count() <= 0)
        return;
    if (provider_ && !provider_(number))
        throw TimerUnavailable();
    if (!t.arm(interval))
        throw TimerUnavailable();
}

void ExerciseTimers::stopAll()
{
    for (DeadlineTimer* timer : timers_)
        timer->disarm();
}

} // namespace somnolux::window
