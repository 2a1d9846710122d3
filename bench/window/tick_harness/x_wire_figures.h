// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/window/x_request_tap.h"

#include <cstddef>
#include <cstdint>

namespace somnolux::bench {

// What the program's X connection carried, read from its socket, from the
// first tick on.
struct WireFigures {
    bool tapped = false;
    testing::XRequestCounts atFirstTick;
    testing::XRequestCounts atEnd;
    std::uint64_t batchesSoFar = 0;
    std::size_t judged = 0;    // tick times (tick start to the next) judged
    std::size_t split = 0;     // in which the screen changed in two batches or more
    std::size_t unbatched = 0; // in which the screen did not change at all
    std::uint64_t maxBatches = 0;
    int guiWaitsAtFirstTick = 0;
    int guiWaitsAtEnd = 0;

    // A tick begins: the time of the tick before it is judged.
    void tickStarts(bool first);

    void print() const;
};

// Reads the writes of the application's X connection from now on.
bool tapApplicationConnection();

} // namespace somnolux::bench
