// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Without X11 there is no display server to ask whether it runs.
#include "window/startup_failure.h"

namespace somnolux::window {

std::string runningLocalDisplay(const char*)
{
    return {};
}

} // namespace somnolux::window
