// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/realtime_policy.h"

#include <functional>
#include <memory>
#include <string>

class QObject;

namespace somnolux::window {

// The realtime backend of the Linux desktop (realtime_linux.cpp), owned by
// the window; the policy above it knows no platform.
class PlatformRealtime : public app::RealtimeBackend {
public:
    virtual ~PlatformRealtime() = default;
};

// How the backend's news reaches the policy, always on the GUI thread.
struct RealtimeEvents {
    std::function<void(const std::string& whyNot)> serviceAnswered;
    std::function<void()> realtimeCpuSpent;
};

// `context` carries the news to the GUI thread and must outlive the backend.
std::unique_ptr<PlatformRealtime> makePlatformRealtime(QObject& context, RealtimeEvents events);

} // namespace somnolux::window
