// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>

namespace somnolux::window {

// How a request on the system bus is broken off however busy the bus keeps
// it. sd-bus reads and throws away malformed messages in a loop of its own
// for as long as the socket holds more, so a bus that floods them never
// lets a call to sd_bus_process return: waking the request is not enough,
// the connection itself has to end. This holds a descriptor of our own for
// the bus's socket, which sd-bus never closes under us, and ends it from
// the closing thread (stop) or, when a step is overdue, from the request's
// own thread through a timer signal (Alarm).
class BusBreakOff {
public:
    BusBreakOff();
    ~BusBreakOff();
    BusBreakOff(const BusBreakOff&) = delete;
    BusBreakOff& operator=(const BusBreakOff&) = delete;

    // Whether making the pipe and the descriptor worked.
    bool usable() const { return wake_[0] >= 0 && socket_ >= 0; }

    // From the request's thread: the bus now reads and writes `busSocket`.
    void follow(int busSocket);
    // From any thread: ends the connection and wakes the request, for good.
    void stop();
    bool stopped() const { return stopped_; }
    // Readable once stopped, for the request's waits.
    int wakeDescriptor() const { return wake_[0]; }

    // On the request's thread: ends the connection if a step runs past
    // `due` without the request noticing it itself (it is inside sd-bus).
    class Alarm {
    public:
        explicit Alarm(BusBreakOff& breakOff);
        ~Alarm();
        Alarm(const Alarm&) = delete;
        Alarm& operator=(const Alarm&) = delete;
        void arm(std::chrono::steady_clock::time_point due);

    private:
        timer_t timer_{};
        bool made_ = false;
    };

private:
    std::mutex mutex_;
    int wake_[2] = {-1, -1};
    int socket_ = -1;   // ours: a copy of the bus's socket, or /dev/null before one
    int followed_ = -1; // the bus's own descriptor that socket_ copies
    std::atomic<bool> stopped_{false};
};

} // namespace somnolux::window
