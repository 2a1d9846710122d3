// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/geometry.h"

#include <windows.h>

namespace somnolux::win32 {

// Where the client area's top-left corner goes so that the window with its
// frame is centred by the shared rule (app/placement.h): on the desktop with
// one monitor, with several on the one the pointer is on.
POINT centredClientPosition(app::Size client, const app::Margins& frame);

} // namespace somnolux::win32
