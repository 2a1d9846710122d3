// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A bare kernel timer waking on the very deadlines of Timer1, in a thread of
// the harness, at the GUI thread's own scheduling. A floor measured in a run
// of its own meets a different moment of the machine: a virtual machine whose
// host takes its CPUs away for a few milliseconds now and then, at a fixed
// phase, delays the deadlines that fall in those moments and no others. Two
// timers on the same deadlines at the same time meet the same machine, so
// what the program adds is the difference, deadline by deadline.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace somnolux::bench {

class SameDeadlineFloor {
public:
    SameDeadlineFloor() = default;
    SameDeadlineFloor(const SameDeadlineFloor&) = delete;
    SameDeadlineFloor& operator=(const SameDeadlineFloor&) = delete;
    ~SameDeadlineFloor() { stop(); }

    // From the GUI thread: waits from the deadline `firstSlot` intervals
    // after `originNs` (on nowNs's clock) on, at the calling thread's policy
    // and priority. `slotCount` bounds the recording. False if no thread or
    // timer could be had.
    bool start(std::int64_t originNs, std::int64_t intervalNs, std::int64_t firstSlot,
               std::size_t slotCount);
    // Ends the thread (within one interval) and keeps what it saw.
    void stop();

    bool started() const { return started_; }
    std::int64_t firstSlot() const { return firstSlot_; }
    // Wake-up after each deadline in ms, from firstSlot on; a deadline that
    // passed inside another's wake-up (the timer counted it too) is -1.
    const std::vector<double>& latenessMs() const { return latenessMs_; }
    // The thread's CPU time, to leave out of the program's.
    std::int64_t cpuNs() const { return cpuNs_; }

private:
    void run(int policy, int priority);

    std::int64_t originNs_ = 0;
    std::int64_t intervalNs_ = 0;
    std::int64_t firstSlot_ = 0;
    std::size_t slots_ = 0;
    int fd_ = -1;
    bool started_ = false;
    std::atomic<bool> stopping_{false};
    std::vector<double> latenessMs_;
    std::int64_t cpuNs_ = 0;
    std::thread thread_;
};

} // namespace somnolux::bench
