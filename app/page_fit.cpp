// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_fit.h"

#include <cstdint>

namespace somnolux::app {
namespace {

// Where a span of `length` pixels starting at `start` on a side `designed`
// long starts once its centre is at the same fraction of a side `real` long,
// to the nearest pixel. In 64 bits: the sums and products may not fit in an
// int.
int sameFraction(int start, int length, int designed, int real)
{
    if (designed <= 0)
        return start;
    const std::int64_t centre = std::int64_t{start} + length / 2;
    const std::int64_t scaled = centre * real;
    const std::int64_t half = designed / 2;
    const std::int64_t moved =
        scaled >= 0 ? (scaled + half) / designed : -((-scaled + half) / designed);
    return static_cast<int>(moved - length / 2);
}

} // namespace

Rect placeOnPage(Size designedPage, Size realPage, const Rect& control, bool anchored)
{
    if (anchored)
        return control;
    return Rect{sameFraction(control.x, control.width, designedPage.width, realPage.width),
                sameFraction(control.y, control.height, designedPage.height, realPage.height),
                control.width, control.height};
}

} // namespace somnolux::app
