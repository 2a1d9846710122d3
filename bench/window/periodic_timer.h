// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace somnolux::bench {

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

} // namespace somnolux::bench
