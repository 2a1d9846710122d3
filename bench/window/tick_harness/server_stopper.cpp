// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/server_stopper.h"

#include "bench/window/process_stats.h"

#include <chrono>
#include <csignal>

namespace somnolux::bench {

// Blocks until the first tick is recorded or the stopper is cancelled, then waits until after_
// nanoseconds past that tick. It then stops pid_ with SIGSTOP, sleeps for_ nanoseconds and
// continues it, recording both moments relative to the first tick.
void ServerStopper::run()
{
    std::unique_lock lock(mutex_);
    // The predicate makes the wait ignore spurious wake-ups.
    changed_.wait(lock, [this] { return cancelled_ || firstTickNs_ != 0; });
    if (cancelled_)
        return;
    const auto due =
        std::chrono::steady_clock::time_point(std::chrono::nanoseconds(firstTickNs_ + after_));
    // This returns true only if the stopper was cancelled before the due time.
    if (changed_.wait_until(lock, due, [this] { return cancelled_; }))
        return;
    if (kill(pid_, SIGSTOP) != 0)
        return;
    stoppedNs_ = nowNs() - firstTickNs_;
    // The lock is released before the sleep; from here on a cancel is no longer looked at, so a
    // stopped server is always continued.
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::nanoseconds(for_));
    kill(pid_, SIGCONT);
    continuedNs_ = nowNs() - firstTickNs_;
}

} // namespace somnolux::bench
