// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace somnolux::bench {

// The timing harness's mode and options (see tick_harness.cpp).
struct HarnessOptions {
    std::string mode;
    int intervalMs = 50;
    double seconds = 0;
    bool full = false;
    bool check = false;
    bool soak = false;
    bool pointerAway = false;
    bool realtime = false;
    bool noSharedMemory = false;
    bool sameDeadlineFloor = false;
    double stopServerS = 0;
    double stopAtS = -1;      // after the first tick; -1: half way
    int settleMs = -1;        // from the showing to the start; -1: the recorder's second
    int callgrindThrough = 0; // ticks dumped from the start's click; 0: the steady part
    std::optional<int> xServerNice;
    double maxGrowthMb = 1.0;
    int runs = 15;
    std::string csv;
    std::int64_t spawnNs = 0; // the start-up child's: when its parent spawned it
};

// Reads the command line; a wrong one ends the process with the usage.
HarnessOptions parseHarnessOptions(int argc, char** argv);

} // namespace somnolux::bench
