// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <thread>

namespace somnolux::window {

class BusBreakOff;

// One request to the desktop's realtime service (RealtimeKit) over the
// system bus, made through sd-bus on a thread of its own: connecting and
// signing in, then both calls (realtime, and a raised nice level where
// realtime is refused). A bus that hangs or floods holds up only that
// thread; each step gives up after `patience`, and the request is broken
// off at once when the object goes, so nothing is left for the process's
// exit to wait for.
class RealtimeServiceRequest {
public:
    // Told once: empty when the service said yes to either call, otherwise
    // why not, in one short line fit for a log. On the request's own thread,
    // or on the constructor's where no thread could be made.
    using Done = std::function<void(std::string whyNot)>;

    RealtimeServiceRequest(pid_t thread, std::chrono::milliseconds patience, Done done);
    // Breaks off a request still under way, at once.
    ~RealtimeServiceRequest();
    RealtimeServiceRequest(const RealtimeServiceRequest&) = delete;
    RealtimeServiceRequest& operator=(const RealtimeServiceRequest&) = delete;

private:
    std::unique_ptr<BusBreakOff> breakOff_;
    std::thread worker_;
};

} // namespace somnolux::window
