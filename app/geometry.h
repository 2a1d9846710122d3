// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace somnolux::app {

// Plain pixel geometry, the same on every toolkit. A rectangle covers the
// columns x to x + width - 1 and the rows y to y + height - 1.

struct Point {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool contains(Point p) const
    {
        // In 64 bits: x + width may not fit in an int at the far edge.
        return p.x >= x && p.y >= y &&
               static_cast<long long>(p.x) < static_cast<long long>(x) + width &&
               static_cast<long long>(p.y) < static_cast<long long>(y) + height;
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The thickness of a window's frame on each side.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend constexpr bool operator==(const Margins&, const Margins&) = default;
};

} // namespace somnolux::app
