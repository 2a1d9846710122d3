// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/same_deadline_floor.h"

#include "bench/window/periodic_timer.h"
#include "bench/window/process_stats.h"

#include <cerrno>
#include <ctime>
#include <pthread.h>
#include <sched.h>

namespace somnolux::bench {

bool SameDeadlineFloor::start(std::int64_t originNs, std::int64_t intervalNs,
                              std::int64_t firstSlot, std::size_t slotCount)
{
    if (started_ || intervalNs <= 0 || firstSlot < 1)
        return false;
    int policy = 0;
    sched_param param{};
    if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
        return false;
    // The kernel's periodic timer keeps the grid itself: its first expiry is
    // one interval after the start it is given.
    fd_ = startPeriodicTimer(originNs + (firstSlot - 1) * intervalNs, intervalNs);
    if (fd_ < 0)
        return false;
    originNs_ = originNs;
    intervalNs_ = intervalNs;
    firstSlot_ = firstSlot;
    slots_ = slotCount;
    latenessMs_.reserve(slotCount); // no allocation while it runs
    started_ = true;
    thread_ =
        std::thread([this, policy, priority = param.sched_priority] { run(policy, priority); });
    return true;
}

void SameDeadlineFloor::run(int policy, int priority)
{
    // The GUI thread's own scheduling; a realtime one a step above, so the
    // floor is never held up by the very thread it is measured beside (a
    // wake-up of a few microseconds is all it takes from it).
    sched_param param{};
    param.sched_priority = policy == SCHED_RR || policy == SCHED_FIFO
                               ? std::min(priority + 1, sched_get_priority_max(policy))
                               : 0;
    pthread_setschedparam(pthread_self(), policy, &param);
    std::int64_t slot = firstSlot_;
    while (!stopping_.load(std::memory_order_relaxed) && latenessMs_.size() < slots_) {
        std::uint64_t expirations = 0;
        const ssize_t got = read(fd_, &expirations, sizeof expirations);
        const std::int64_t now = nowNs();
        if (got < 0 && errno == EINTR)
            continue;
        if (got != static_cast<ssize_t>(sizeof expirations) || expirations == 0)
            break;
        // Deadlines that passed while the thread waited to run were counted
        // by the kernel without a wake-up of their own.
        for (std::uint64_t i = 1; i < expirations && latenessMs_.size() < slots_; ++i, ++slot)
            latenessMs_.push_back(-1);
        if (latenessMs_.size() < slots_)
            latenessMs_.push_back(static_cast<double>(now - (originNs_ + slot * intervalNs_)) /
                                  1e6);
        ++slot;
    }
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    cpuNs_ = static_cast<std::int64_t>(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec;
}

void SameDeadlineFloor::stop()
{
    stopping_.store(true, std::memory_order_relaxed);
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

} // namespace somnolux::bench
