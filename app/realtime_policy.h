// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace somnolux::app {

// The scheduling the thread that runs the ticks has.
enum class Priority { Normal, Realtime, Raised };

// What a platform does for the realtime policy; the policy decides when.
// Every call comes from the thread that runs the ticks.
class RealtimeBackend {
public:
    // The hard limit on the realtime CPU time a thread may use without
    // blocking, as the process has it now; empty where there is none.
    virtual std::optional<std::chrono::microseconds> hardRealtimeCpuLimit() = 0;
    // Sets the process's own limit on realtime CPU time, below the hard one,
    // and arms the handler of its soft limit (RealtimePolicy::realtimeCpuSpent).
    // False where it cannot.
    virtual bool limitRealtimeCpu() = 0;
    // Takes realtime scheduling itself; false where the process may not.
    virtual bool takeRealtime() = 0;
    // Asks the desktop's realtime service, without waiting and bounded in
    // time; the outcome reaches RealtimePolicy::serviceAnswered later, on
    // this thread, whether the service answered, refused or kept silent.
    virtual void askService() = 0;
    // The scheduling the thread really has now.
    virtual Priority current() = 0;
    // Back to normal scheduling and the nice level the thread had.
    virtual void giveBack() = 0;

protected:
    ~RealtimeBackend() = default;
};

// When an exercise's ticks run at a raised priority, so that a busy machine
// does not make them wait their turn. Asked for when the first timer starts:
// realtime directly where the process may take it, else from the desktop's
// service (which may grant a raised nice level instead); given back when the
// last timer stops. A realtime thread that never blocks would freeze the
// desktop, so realtime is taken only under a limit on realtime CPU time
// that leaves room to act: at its soft limit the priority is given back.
// A hard limit below kLeastHardLimit (which the kernel counts in scheduler
// ticks) could end the process before that, so then the ticks run at
// normal priority. What the thread has is read back after every answer and
// every silence of the service, never assumed.
class RealtimePolicy {
public:
    static constexpr std::chrono::milliseconds kLeastHardLimit{50};

    RealtimePolicy(RealtimeBackend& backend, Diagnostics& diagnostics);

    void exerciseStarted();
    void exerciseStopped();
    // The service answered, refused or kept silent; `whyNotRealtime` says
    // why it gave no realtime, if it did not.
    void serviceAnswered(std::string_view whyNotRealtime);
    // The thread spent its realtime CPU time without a pause (SIGXCPU).
    void realtimeCpuSpent();

    // What the thread has, read from it: a service may grant after the
    // policy stopped waiting for its answer.
    Priority priority() const { return backend_.current(); }
    bool isAsking() const { return asking_; }

private:
    void giveBack();
    void say(std::string_view message);

    RealtimeBackend& backend_;
    Diagnostics& diagnostics_;
    bool wanted_ = false;
    bool asking_ = false;
};

} // namespace somnolux::app
