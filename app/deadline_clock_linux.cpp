// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock_linux.h"

#include <cerrno>
#include <cstdint>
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

LinuxDeadlineClock::~LinuxDeadlineClock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

TickSchedule::Time LinuxDeadlineClock::now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds{now.tv_sec} + std::chrono::nanoseconds{now.tv_nsec};
}

bool LinuxDeadlineClock::openTimer()
{
    if (fd_ >= 0)
        return true;
    fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    return fd_ >= 0; // EMFILE, ENFILE, ENOMEM: no timer to be had
}

bool LinuxDeadlineClock::setTimer(TickSchedule::Time deadline)
{
    // One-shot and absolute: no period in the kernel.
    itimerspec setting{};
    setting.it_value = toTimespec(deadline);
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME, &setting, nullptr) == 0;
}

void LinuxDeadlineClock::cancelTimer()
{
    if (fd_ < 0)
        return;
    // Setting the timer clears a count not yet read, so a wake-up already
    // on its way finds nothing due.
    const itimerspec off{};
    timerfd_settime(fd_, 0, &off, nullptr);
}

bool LinuxDeadlineClock::takeSignal()
{
    if (fd_ < 0)
        return false;
    std::uint64_t expirations = 0;
    ssize_t got = 0;
    do
        got = ::read(fd_, &expirations, sizeof expirations);
    while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof expirations); // EAGAIN: set again since
}

} // namespace somnolux::app
