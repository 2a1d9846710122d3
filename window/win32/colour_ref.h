// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/colour.h"

#include <windows.h>

namespace somnolux::win32 {

constexpr COLORREF colourRef(Colour c)
{
    return RGB(c.red, c.green, c.blue);
}

} // namespace somnolux::win32
