// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace somnolux::window {

// The display named `display` (DISPLAY's value) when an X server on this
// machine accepts connections there: one that then fails to open it refuses
// this program. Empty otherwise.
std::string runningLocalDisplay(const char* display);

} // namespace somnolux::window
