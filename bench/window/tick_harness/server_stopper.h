// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <thread>

namespace somnolux::bench {

// Stops the X server for a while in the middle of a run, from a thread of
// its own: the GUI thread may be held by the stopped server, and the server
// must be continued whatever the program does.
class ServerStopper {
public:
    ServerStopper(pid_t pid, double afterS, double forS)
        : pid_(pid), after_(toNs(afterS)), for_(toNs(forS))
    {
        if (pid_ > 0 && forS > 0)
            thread_ = std::thread([this] { run(); });
    }
    ServerStopper(const ServerStopper&) = delete;
    ServerStopper& operator=(const ServerStopper&) = delete;
    ~ServerStopper() { finish(); }

    // From the GUI thread, at the first tick: the stop is timed from here.
    void firstTick(std::int64_t ns)
    {
        const std::lock_guard lock(mutex_);
        firstTickNs_ = ns;
        changed_.notify_all();
    }

    // Ends the thread, continuing the server if it is still stopped.
    void finish()
    {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = true;
            changed_.notify_all();
        }
        if (thread_.joinable())
            thread_.join();
    }

    // Since the first tick; -1 where the server was not stopped.
    std::int64_t stoppedNs() const { return stoppedNs_; }
    std::int64_t continuedNs() const { return continuedNs_; }

private:
    static std::int64_t toNs(double seconds) { return std::llround(seconds * 1e9); }

    void run();

    pid_t pid_;
    std::int64_t after_;
    std::int64_t for_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool cancelled_ = false;
    std::int64_t firstTickNs_ = 0;
    std::int64_t stoppedNs_ = -1;
    std::int64_t continuedNs_ = -1;
};

} // namespace somnolux::bench
