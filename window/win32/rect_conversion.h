// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/geometry.h"

#include <windows.h>

namespace somnolux::win32 {

// The layer's rectangles and the system's: corner and size, or edges.
inline app::Rect rectOf(const RECT& r)
{
    return app::Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

inline RECT rectOf(const app::Rect& r)
{
    return RECT{r.x, r.y, r.x + r.width, r.y + r.height};
}

} // namespace somnolux::win32
