// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock_linux.h"

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace somnolux::app {
namespace {

timespec toTimespec(TickSchedule::Time time)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((time - seconds).count())};
}

} // namespace

DeadlineClock::~DeadlineClock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

TickSchedule::Time DeadlineClock::now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

bool DeadlineClock::open()
{
    if (fd_ >= 0)
        return true;
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    return fd_ >= 0; // EMFILE, ENFILE, ENOMEM: no timer to be had
}

bool DeadlineClock::arm(std::chrono::milliseconds interval)
{
    disarm();
    if (interval.count() <= 0)
        return true; // nothing to wait for: stopped, as asked
    if (!open())
        return false;
    schedule_.arm(now(), interval);
    if (!waitForNextDeadline()) {
        disarm();
        return false;
    }
    return true;
}

void DeadlineClock::disarm()
{
    schedule_.disarm();
    if (fd_ < 0)
        return;
    // Setting the timer clears a count not yet read, so a wake-up already
    // on its way finds nothing due.
    const itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
}

std::uint64_t DeadlineClock::wake()
{
    if (fd_ < 0 || !schedule_.isRunning())
        return 0;
    std::uint64_t expirations = 0;
    ssize_t got = 0;
    do
        got = ::read(fd_, &expirations, sizeof expirations);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof expirations))
        return 0; // EAGAIN: re-armed since it turned readable
    // One deadline at a time is set, so the kernel counts at most one; the
    // schedule counts the deadlines a late wake-up missed.
    const std::uint64_t passed = schedule_.passed(now());
    if (!waitForNextDeadline())
        schedule_.disarm(); // no further wake-up would come: say so
    return passed;
}

bool DeadlineClock::waitForNextDeadline()
{
    // One-shot and absolute: no period in the kernel, the schedule alone
    // says when the next tick is due.
    itimerspec setting{};
    setting.it_value = toTimespec(schedule_.nextDeadline());
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME, &setting, nullptr) == 0;
}

} // namespace somnolux::app
