// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace somnolux::app {
namespace {

// Coordinates are worked out in 64 bits, where no sum of ints overflows,
// and brought back to the nearest int.
int toInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// The middle pixel of a span of `length` pixels from `start`, to the left of
// the middle when there are two.
std::int64_t middle(int start, int length)
{
    const std::int64_t last = std::int64_t{start} + length - 1;
    return (start + last) / 2;
}

} // namespace

Point centredClientPosition(const Rect& desktop, const Rect& usable, Size client,
                            const Margins& frame)
{
    const std::int64_t outerWidth = std::int64_t{client.width} + frame.left + frame.right;
    const std::int64_t outerHeight = std::int64_t{client.height} + frame.top + frame.bottom;
    std::int64_t left = middle(desktop.x, desktop.width) - (outerWidth - 1) / 2;
    std::int64_t top = middle(desktop.y, desktop.height) - (outerHeight - 1) / 2;
    if (outerWidth > usable.width)
        left = std::int64_t{usable.x} + usable.width - outerWidth;
    if (top < usable.y)
        top = usable.y;
    return {toInt(left + frame.left), toInt(top + frame.top)};
}

std::optional<std::size_t> monitorForNewWindow(std::span<const Monitor> monitors,
                                               std::size_t primary,
                                               const std::function<Point()>& pointer)
{
    if (monitors.empty())
        return std::nullopt;
    if (primary >= monitors.size())
        primary = 0;
    if (monitors.size() < 2 || !pointer)
        return primary;
    const Point at = pointer();
    const auto holding = std::find_if(monitors.begin(), monitors.end(),
                                      [at](const Monitor& m) { return m.geometry.contains(at); });
    if (holding != monitors.end())
        return static_cast<std::size_t>(holding - monitors.begin());
    return primary;
}

} // namespace somnolux::app
