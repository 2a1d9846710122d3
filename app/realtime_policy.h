// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"
#include "app/dispatcher.h"
#include "app/exercise_timers.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace somnolux::app {

// The scheduling the thread that runs the ticks has: a realtime class
// (Linux: SCHED_RR), or raised above normal without it (a nice level, the
// multimedia class scheduler of Windows).
enum class Priority { Normal, Realtime, Raised };

// Where a realtime thread that never blocks could freeze the desktop, the
// limit on the CPU time it may use so (Linux: RLIMIT_RTTIME, with SIGXCPU at
// the soft limit).
class RealtimeCpuLimit {
public:
    // The hard limit on the realtime CPU time a thread may use without
    // blocking, as the process has it now; empty where there is none.
    virtual std::optional<std::chrono::microseconds> hardRealtimeCpuLimit() = 0;
    // Sets the process's own limit on realtime CPU time, below the hard one,
    // and arms the handler of its soft limit (RealtimePolicy::realtimeCpuSpent).
    // False where it cannot.
    virtual bool limitRealtimeCpu() = 0;

protected:
    ~RealtimeCpuLimit() = default;
};

// What a platform does for the realtime policy; the policy decides when.
// Every call comes from the thread that runs the ticks.
class RealtimeBackend {
public:
    // The limit this platform's realtime scheduling needs; null where its
    // scheduler keeps a share of the CPU for the desktop by itself.
    virtual RealtimeCpuLimit* cpuLimit() = 0;
    // Raises the thread itself; false where the process may not.
    virtual bool takeRealtime() = 0;
    // Asks the desktop's realtime service, without waiting and bounded in
    // time; the outcome reaches RealtimePolicy::serviceAnswered later, on
    // this thread, whether the service answered, refused or kept silent.
    // False where the platform has no such service: nothing will come.
    virtual bool askService() = 0;
    // The scheduling the thread really has now.
    virtual Priority current() = 0;
    // Gives back everything a raise took: normal scheduling and the nice
    // level the thread had, and any setting of the system that came with
    // it. Does nothing where nothing is held.
    virtual void giveBack() = 0;
    // What the thread was granted, in this platform's own terms.
    virtual std::string grantText(Priority granted) = 0;

protected:
    ~RealtimeBackend() = default;
};

// When an exercise's ticks run at a raised priority, so that a busy machine
// does not make them wait their turn. Asked for once the handler that
// started the first timer has returned: realtime directly where the process
// may take it, else from the desktop's service (which may grant a raised
// nice level instead); given back when the last timer stops, and at the
// latest when the policy goes. A realtime thread that never blocks would
// freeze the desktop, so where the platform needs it realtime is taken only
// under a limit on realtime CPU time that leaves room to act: at its soft
// limit the priority is given back.
// A hard limit below kLeastHardLimit (which the kernel counts in scheduler
// ticks) could end the process before that, so then the ticks run at
// normal priority. What the thread has is read back after every answer and
// every silence of the service, never assumed.
class RealtimePolicy : private HandlerObserver {
public:
    static constexpr std::chrono::milliseconds kLeastHardLimit{50};

    // The backend must outlive the policy.
    RealtimePolicy(RealtimeBackend& backend, Diagnostics& diagnostics);
    ~RealtimePolicy();
    RealtimePolicy(const RealtimePolicy&) = delete;
    RealtimePolicy& operator=(const RealtimePolicy&) = delete;

    // Follows the exercise these timers run and these handlers drive, from
    // now until the policy goes, which must be before them. The raise waits
    // for the handler that started the exercise to return, so that the
    // timers it starts after the first (the ten-minute limit) do not wait
    // for the system's calls; the giving back waits for nothing.
    void follow(ExerciseTimers& timers, Dispatcher& dispatcher);

    // At once, wherever the exercise began or ended.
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
    void exerciseRunning(bool running);
    void handlerStarted(TForm1::Sender sender) override;
    void handlerFinished(TForm1::Sender sender) override;
    void say(std::string_view message);

    RealtimeBackend& backend_;
    Diagnostics& diagnostics_;
    bool wanted_ = false;
    bool asking_ = false;

    ExerciseTimers* timers_ = nullptr;
    ExerciseTimers::ListenerId listener_ = 0;
    Dispatcher* dispatcher_ = nullptr;
    int handlersRunning_ = 0; // nested through an error box
    bool raiseWhenHandlersReturn_ = false;
};

} // namespace somnolux::app
