// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <thread>

namespace somnolux::window {

// One request to the desktop's realtime service (RealtimeKit) over the
// system bus, made on a thread of its own: connecting, signing in and both
// calls (realtime, and a raised nice level where realtime is refused). A
// bus that hangs holds up only that thread, and each step gives up after
// `patience`. The protocol is spoken here directly, so nothing of the
// exchange is left behind in the process for its exit to wait for.
class RealtimeServiceRequest {
public:
    // Told on the request's own thread, once: empty when the service said
    // yes to either call, otherwise why not.
    using Done = std::function<void(std::string whyNot)>;

    RealtimeServiceRequest(pid_t thread, std::chrono::milliseconds patience, Done done);
    // Breaks off a request still under way, at once.
    ~RealtimeServiceRequest();
    RealtimeServiceRequest(const RealtimeServiceRequest&) = delete;
    RealtimeServiceRequest& operator=(const RealtimeServiceRequest&) = delete;

private:
    int stop_[2] = {-1, -1}; // written to break off the request
    std::thread worker_;
};

// The system bus's socket address from DBUS_SYSTEM_BUS_ADDRESS (a path, or
// an abstract name starting with '\0'), or the standard one.
std::string systemBusSocket(const char* address);

} // namespace somnolux::window
