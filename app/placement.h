// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/geometry.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace somnolux::app {

// Where the window's inside goes so that the window with its frame is
// centred on `desktop`. A frame larger than `usable` is kept with its title
// bar and its right end (where the close button sits) inside it.
Point centredClientPosition(const Rect& desktop, const Rect& usable, Size client,
                            const Margins& frame);

// One monitor as the desktop describes it: all of it, and what panels and
// docks leave of it.
struct Monitor {
    Rect geometry;
    Rect available;
};

// The monitor to centre on, as an index into `monitors`, or none when there
// is no monitor. With one monitor that is the whole desktop; with several it
// is the one the desktop puts a new window on (the first holding the
// pointer, or else the primary one), since the middle of a desktop of two
// monitors is the seam between them. The pointer is asked for only when
// there are several.
std::optional<std::size_t> monitorForNewWindow(std::span<const Monitor> monitors,
                                               std::size_t primary,
                                               const std::function<Point()>& pointer);

} // namespace somnolux::app
