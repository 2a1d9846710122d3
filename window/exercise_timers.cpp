#include "window/exercise_timers.h"

#include <limits>

namespace somnolux::window {

ExerciseTimers::ExerciseTimers(QObject* owner)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i) {
        auto* timer = new QTimer(owner); // owned by the form, destroyed with it
        timer->setObjectName(QString::fromLatin1(
            kTimerTable[i].name.data(), static_cast<qsizetype>(kTimerTable[i].name.size())));
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(false);
        timers_[i] = timer;
    }
}

void ExerciseTimers::apply(int number, bool enabled, std::chrono::milliseconds interval)
{
    QTimer& t = timer(number);
    const bool ticks = enabled && interval.count() > 0;
    if (ticks && provider_ && !provider_(number))
        throw TimerUnavailable();
    t.stop();
    if (!ticks)
        return;
    // Qt counts intervals in an int; anything longer waits the longest it can.
    const auto longest = std::chrono::milliseconds{std::numeric_limits<int>::max()};
    t.start(std::min(interval, longest));
    if (!t.isActive())
        throw TimerUnavailable();
}

void ExerciseTimers::stopAll()
{
    for (QTimer* timer : timers_)
        timer->stop();
}

} // namespace somnolux::window
