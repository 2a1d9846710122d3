// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/realtime_priority.h"

namespace somnolux::window {

RealtimePriority::RealtimePriority(QObject* parent)
    : QObject(parent),
      backend_(makePlatformRealtime(
          *this, {[this](const std::string& whyNot) { policy_.serviceAnswered(whyNot); },
                  [this] { realtimeCpuSignal(); }})),
      policy_(*backend_, log_)
{
}

// The policy gives back as it goes, before the backend.
RealtimePriority::~RealtimePriority() = default;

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

} // namespace somnolux::window
