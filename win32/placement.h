// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace somnolux::win32 {

// The window frame's width on each side of the client area.
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Where the client area's top-left corner goes so that the window with its
// frame is centred on the desktop (with several monitors, on the one under
// the pointer), kept within the usable area at the top and right.
POINT centredClientPosition(int clientWidth, int clientHeight, const Frame& frame);

} // namespace somnolux::win32
