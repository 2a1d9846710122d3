// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/realtime_priority.h"

#include "app/exercise_timers.h"

#include <QTimer>

namespace somnolux::window {

RealtimePriority::RealtimePriority(QObject* parent)
    : QObject(parent),
      backend_(makePlatformRealtime(
          *this, {[this](const std::string& whyNot) { policy_.serviceAnswered(whyNot); },
                  [this] { realtimeCpuSignal(); }})),
      policy_(*backend_, log_)
{
}

RealtimePriority::~RealtimePriority()
{
    policy_.exerciseStopped();
}

void RealtimePriority::realtimeCpuSignal()
{
    // Only a realtime thread has a limit on realtime CPU time to reach; a
    // SIGXCPU for any other came from elsewhere (another limit, another
    // process) and gives nothing back.
    if (policy_.priority() == Grant::Realtime) {
        policy_.realtimeCpuSpent();
        return;
    }
    log_.report(app::DiagnosticTopic::Realtime,
                "SIGXCPU while the thread that runs the ticks had no realtime priority: not "
                "its realtime CPU limit, nothing given back");
}

void RealtimePriority::follow(app::ExerciseTimers& timers)
{
    timers.addRunningListener([this](bool running) { exerciseRunning(running); });
}

void RealtimePriority::exerciseRunning(bool running)
{
    running_ = running;
    if (!running) {
        lower();
        return;
    }
    // Asked once the handler that started the exercise has run to its end:
    // the first timer starts from inside that handler, and the timers it
    // starts after it (the ten-minute limit) must not wait for the system
    // calls.
    QTimer::singleShot(0, this, [this] {
        if (running_)
            raise();
    });
}

} // namespace somnolux::window
