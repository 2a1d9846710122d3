// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/deadline_timer.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <algorithm>
#include <cstdint>
#include <limits>

#ifdef __linux__
#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#define SOMNOLUX_HAS_TIMERFD 1
#endif

namespace somnolux::window {
namespace {

// Qt counts intervals in an int; anything longer waits the longest it can.
int qtInterval(std::chrono::milliseconds interval)
{
    return static_cast<int>(std::min<std::chrono::milliseconds::rep>(
        interval.count(), std::numeric_limits<int>::max()));
}

#ifdef SOMNOLUX_HAS_TIMERFD
timespec toTimespec(std::chrono::nanoseconds time)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((time - seconds).count())};
}

std::chrono::nanoseconds monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}
#endif

} // namespace

DeadlineTimer::DeadlineTimer(QObject* parent) : QTimer(parent)
{
    setTimerType(Qt::PreciseTimer);
    setSingleShot(false);
}

DeadlineTimer::~DeadlineTimer()
{
#ifdef SOMNOLUX_HAS_TIMERFD
    if (clock_ >= 0) {
        delete notifier_; // stops watching before the descriptor goes
        ::close(clock_);
    }
#endif
}

#ifdef SOMNOLUX_HAS_TIMERFD

bool DeadlineTimer::openDeadlineClock()
{
    if (clock_ >= 0)
        return true;
    clock_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clock_ < 0)
        return false; // EMFILE, ENFILE, ENOMEM: no timer to be had
    notifier_ = new QSocketNotifier(clock_, QSocketNotifier::Read, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, &DeadlineTimer::deadlinePassed);
    return true;
}

bool DeadlineTimer::arm(std::chrono::milliseconds interval)
{
    disarm();
    if (!openDeadlineClock())
        return false;
    // The kernel keeps the deadlines: the first a full interval from now,
    // then one every interval, absolute, so no late tick moves the next one.
    itimerspec setting{};
    setting.it_interval = toTimespec(interval);
    armedAt_ = monotonicNow();
    setting.it_value = toTimespec(armedAt_ + interval);
    if (timerfd_settime(clock_, TFD_TIMER_ABSTIME, &setting, nullptr) != 0)
        return false;
    // Started after the deadline was set, the QTimer falls due after it.
    QTimer::start(qtInterval(interval));
    if (!isActive()) {
        disarm();
        return false;
    }
    notifier_->setEnabled(true);
    return true;
}

void DeadlineTimer::disarm()
{
    QTimer::stop();
    if (clock_ < 0)
        return;
    notifier_->setEnabled(false);
    const itimerspec off{};
    timerfd_settime(clock_, 0, &off, nullptr);
}

void DeadlineTimer::deadlinePassed()
{
    // The count says how many deadlines passed since the last read: after a
    // stall it is more than one, and all of them make one tick.
    std::uint64_t passed = 0;
    if (::read(clock_, &passed, sizeof passed) != static_cast<ssize_t>(sizeof passed))
        return; // nothing due (the timer was re-armed meanwhile)
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        dispatcher->unregisterTimer(timerId());
        dispatcher->registerTimer(timerId(), interval(), Qt::PreciseTimer, this);
    }
    tick();
}

void DeadlineTimer::timerEvent(QTimerEvent* event)
{
    // The QTimer only describes the timer; the deadline raises the tick.
    if (event->timerId() == timerId() && clock_ >= 0)
        return;
    QTimer::timerEvent(event);
}

#else // no timerfd: the plain QTimer ticks

bool DeadlineTimer::openDeadlineClock()
{
    return false;
}

bool DeadlineTimer::arm(std::chrono::milliseconds interval)
{
    QTimer::start(qtInterval(interval));
    return isActive();
}

void DeadlineTimer::disarm()
{
    QTimer::stop();
}

void DeadlineTimer::deadlinePassed() {}

void DeadlineTimer::timerEvent(QTimerEvent* event)
{
    QTimer::timerEvent(event);
}

#endif

void DeadlineTimer::tick()
{
    // QTimer raises timeout() from its timer event; handing it one with its
    // own id raises the very signal the form's handlers are connected to.
    QTimerEvent event(timerId());
    QTimer::timerEvent(&event);
}

} // namespace somnolux::window
