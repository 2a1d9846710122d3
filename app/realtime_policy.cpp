// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/realtime_policy.h"

#include <stdexcept>
#include <string>

namespace somnolux::app {
namespace {

std::string milliseconds(std::chrono::microseconds time)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    return std::to_string(ms) + " ms";
}

} // namespace

RealtimePolicy::RealtimePolicy(RealtimeBackend& backend, Diagnostics& diagnostics)
    : backend_(backend), diagnostics_(diagnostics)
{
}

RealtimePolicy::~RealtimePolicy()
{
    if (timers_ != nullptr) {
        timers_->removeRunningListener(listener_);
        dispatcher_->removeHandlerObserver(*this);
    }
    exerciseStopped();
}

void RealtimePolicy::follow(ExerciseTimers& timers, Dispatcher& dispatcher)
{
    if (timers_ != nullptr)
        throw std::logic_error("the realtime policy follows one exercise");
    dispatcher.addHandlerObserver(*this);
    dispatcher_ = &dispatcher;
    timers_ = &timers;
    listener_ = timers.addRunningListener([this](bool running) { exerciseRunning(running); });
}

void RealtimePolicy::exerciseRunning(bool running)
{
    raiseWhenHandlersReturn_ = false;
    if (!running)
        exerciseStopped();
    else if (handlersRunning_ > 0)
        raiseWhenHandlersReturn_ = true; // the first timer starts inside its handler
    else
        exerciseStarted();
}

void RealtimePolicy::handlerStarted(TForm1::Sender /*sender*/)
{
    ++handlersRunning_;
}

void RealtimePolicy::handlerFinished(TForm1::Sender /*sender*/)
{
    // Ticks run inside an error box the start's handler opened: the raise
    // waits for the start's handler itself.
    if (--handlersRunning_ > 0 || !raiseWhenHandlersReturn_)
        return;
    raiseWhenHandlersReturn_ = false;
    exerciseStarted();
}

void RealtimePolicy::exerciseStarted()
{
    wanted_ = true;
    if (asking_)
        return;
    if (RealtimeCpuLimit* limit = backend_.cpuLimit(); limit != nullptr) {
        if (const auto hard = limit->hardRealtimeCpuLimit(); hard && *hard < kLeastHardLimit) {
            say("normal priority: the hard limit on realtime CPU time this process was started "
                "with (RLIMIT_RTTIME, " +
                milliseconds(*hard) + ") is below the " + milliseconds(kLeastHardLimit) +
                " a realtime thread needs to be given back safely");
            return;
        }
        if (!limit->limitRealtimeCpu()) {
            say("normal priority, none higher asked for (the realtime CPU time could not be "
                "limited)");
            return;
        }
    }
    if (backend_.takeRealtime()) {
        say(backend_.grantText(backend_.current()));
        return;
    }
    // The service answers whenever it does; the exercise runs meanwhile.
    asking_ = true;
    if (!backend_.askService()) {
        asking_ = false; // none to ask: what the thread has is all there is
        say(backend_.grantText(backend_.current()));
    }
}

void RealtimePolicy::exerciseStopped()
{
    wanted_ = false;
    // Also where the thread kept normal scheduling: a raise may have taken
    // more than the thread's scheduling (Windows' timer period).
    backend_.giveBack();
}

void RealtimePolicy::serviceAnswered(std::string_view whyNotRealtime)
{
    if (!asking_)
        return;
    asking_ = false;
    // A service may grant after the answer was given up for, or grant
    // something other than it said: the thread itself is the truth.
    if (!wanted_) {
        backend_.giveBack(); // the exercise ended while the service was asked
        return;
    }
    const Priority granted = backend_.current();
    if (granted == Priority::Normal)
        say("normal priority, none higher granted (" + std::string(whyNotRealtime) + ")");
    else
        say(backend_.grantText(granted) + " by the desktop's realtime service");
}

void RealtimePolicy::realtimeCpuSpent()
{
    // Only a realtime thread gets here, whatever the service said.
    backend_.giveBack();
    say("realtime priority given back: the thread that runs the ticks used up its realtime "
        "CPU time without a pause");
}

void RealtimePolicy::say(std::string_view message)
{
    diagnostics_.report(DiagnosticTopic::Realtime, message);
}

} // namespace somnolux::app
