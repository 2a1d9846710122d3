// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/qt/startup_failure.h"

#include <mutex>
#include <string>
#include <vector>

namespace somnolux::window {

// On a Wayland session a window can neither centre itself nor stay above
// the others, so X11 through XWayland is preferred when it is there, with
// Wayland as the fallback. A platform the user chose is left alone.
void preferX11OnWayland();

// Qt aborts when it cannot start (no display, no platform plugin, no
// memory). While the application object is being made, that abort becomes
// one plain line on stderr and exit status 1 (see startupFailureLine).
// Messages of a start that succeeds are passed on afterwards.
class StartupGuard {
public:
    // `command`: how the user started the program, for the hint.
    explicit StartupGuard(std::string command);
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::string command_;
    // Qt's own threads may log while the application object is made.
    std::mutex heldMutex_;
    std::vector<StartupMessage> held_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace somnolux::window
