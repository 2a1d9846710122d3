// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace somnolux::win32 {

// The program's icon at size x size pixels, scaled without smoothing from
// the built-in 32 x 32 image, for the title bar and the task bar. The
// caller destroys it.
HICON createProgramIcon(int size);

} // namespace somnolux::win32
