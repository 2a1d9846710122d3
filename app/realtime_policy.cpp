// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/realtime_policy.h"

#include <string>

namespace somnolux::app {
namespace {

std::string milliseconds(std::chrono::microseconds time)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
    return std::to_string(ms) + " ms";
}

std::string_view grantText(Priority priority)
{
    switch (priority) {
    case Priority::Realtime:
        return "realtime priority (SCHED_RR 10) granted";
    case Priority::Raised:
        return "raised priority (nice -15) granted";
    case Priority::Normal:
        break;
    }
    return "normal priority";
}

} // namespace

RealtimePolicy::RealtimePolicy(RealtimeBackend& backend, Diagnostics& diagnostics)
    : backend_(backend), diagnostics_(diagnostics)
{
}

void RealtimePolicy::exerciseStarted()
{
    wanted_ = true;
    if (asking_)
        return;
    if (const auto hard = backend_.hardRealtimeCpuLimit(); hard && *hard < kLeastHardLimit) {
        say("normal priority: the hard limit on realtime CPU time this process was started "
            "with (RLIMIT_RTTIME, " +
            milliseconds(*hard) + ") is below the " + milliseconds(kLeastHardLimit) +
            " a realtime thread needs to be given back safely");
        return;
    }
    if (!backend_.limitRealtimeCpu()) {
        say("normal priority, none higher asked for (the realtime CPU time could not be "
            "limited)");
        return;
    }
    if (backend_.takeRealtime()) {
        say(grantText(backend_.current()));
        return;
    }
    // The service answers whenever it does; the exercise runs meanwhile.
    asking_ = true;
    backend_.askService();
}

void RealtimePolicy::exerciseStopped()
{
    wanted_ = false;
    giveBack();
}

void RealtimePolicy::serviceAnswered(std::string_view whyNotRealtime)
{
    if (!asking_)
        return;
    asking_ = false;
    // A service may grant after the answer was given up for, or grant
    // something other than it said: the thread itself is the truth.
    if (!wanted_) {
        giveBack(); // the exercise ended while the service was asked
        return;
    }
    const Priority granted = backend_.current();
    if (granted == Priority::Normal)
        say("normal priority, none higher granted (" + std::string(whyNotRealtime) + ")");
    else
        say(std::string(grantText(granted)) + " by the desktop's realtime service");
}

void RealtimePolicy::realtimeCpuSpent()
{
    // Only a realtime thread gets here, whatever the service said.
    backend_.giveBack();
    say("realtime priority given back: the thread that runs the ticks used up its realtime "
        "CPU time without a pause");
}

void RealtimePolicy::giveBack()
{
    if (backend_.current() != Priority::Normal)
        backend_.giveBack();
}

void RealtimePolicy::say(std::string_view message)
{
    diagnostics_.report(DiagnosticTopic::Realtime, message);
}

} // namespace somnolux::app
