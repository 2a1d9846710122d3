// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/window/process_stats.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <poll.h>
#include <sched.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace somnolux::bench {

// The calling thread at the realtime priority the program asks for
// (SCHED_RR 10), not passed on to children; false where it cannot be had.
inline bool takeProgramsRealtimePriority()
{
    sched_param param{};
    param.sched_priority = 10;
    return sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0;
}

// A timerfd that expires every `intervalNs` from `startNs + intervalNs` (on
// the monotonic clock, as nowNs reads it), the deadlines kept by the kernel:
// the floors' plain periodic timer. Returns the descriptor, or -1 with errno
// set.
inline int startPeriodicTimer(std::int64_t startNs, std::int64_t intervalNs)
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    if (fd < 0)
        return -1;
    const auto timespecOf = [](std::int64_t ns) {
        timespec t{};
        t.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        t.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        return t;
    };
    itimerspec setting{};
    setting.it_interval = timespecOf(intervalNs);
    setting.it_value = timespecOf(startNs + intervalNs);
    if (timerfd_settime(fd, TFD_TIMER_ABSTIME, &setting, nullptr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Waits for the timer's next expiry: how many deadlines have passed since
// the last wait, 0 where the wait was interrupted, -1 where the timer
// cannot be waited for.
inline std::int64_t waitForExpirations(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, -1) < 0)
        return errno == EINTR ? 0 : -1;
    std::uint64_t count = 0;
    if (read(fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count))
        return 0;
    return static_cast<std::int64_t>(count);
}

// Waits for `wakes` wake-ups of a periodic timer started at `startNs`
// (startPeriodicTimer), or until it fails. After each, `woke(expirations,
// lateNs)` hears how many deadlines have passed so far and how long after
// the last of them the thread woke. Returns the deadlines passed in all.
template <typename Woke>
std::uint64_t wakeAtEachDeadline(int fd, std::int64_t startNs, std::int64_t intervalNs,
                                 std::size_t wakes, Woke woke)
{
    std::uint64_t expirations = 0;
    for (std::size_t woken = 0; woken < wakes;) {
        const std::int64_t count = waitForExpirations(fd);
        if (count < 0)
            break;
        if (count == 0)
            continue;
        expirations += static_cast<std::uint64_t>(count);
        const std::int64_t due = startNs + static_cast<std::int64_t>(expirations) * intervalNs;
        woke(expirations, nowNs() - due);
        ++woken;
    }
    return expirations;
}

} // namespace somnolux::bench
