// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/window/same_deadline_floor.h"
#include "bench/window/tick_harness/tick_recorder.h"
#include "bench/window/tick_stats.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace somnolux::bench {

// What the harness learns about the X server and the machine over a run.
struct ServerFigures {
    pid_t pid = -1;
    double cpuPct = -1;   // the server's CPU, first tick to the end of the run
    double stoppedS = -1; // since the first tick
    double continuedS = -1;
    std::size_t ticksAfterStop = 0; // ticks that began after the server went on
    std::size_t paintedAfterStop = 0;
    std::string loads;                // 1-, 5- and 15-minute load averages at the end
    std::int64_t callgrindTicks = -1; // ticks in the dump of the steady part
    const char* callgrindDump = "steady";
};

// The floor on the same deadlines, where the run had one.
struct FloorFigures {
    bool present = false;
    FloorComparison comparison;
    std::int64_t cpuNs = 0; // the floor thread's, left out of the process's
};

// Memory at two moments of a run.
struct Growth {
    double fromMb = 0;
    double toMb = 0;
    double fromHeapMb = 0;
    double toHeapMb = 0;
    double fromS = 0;
    double toS = 0;
};

// Resident memory from minute 1 (or the first sample, in a shorter run) to
// the end of the recording.
Growth rssGrowth(const RunResult& run);

// Every tick; with a floor on the same deadlines, its wake-ups go beside, to
// "FILE.floor.csv", by deadline (slot), as the ticks' own "slot" column counts
// them.
void writeCsv(const std::string& path, const RunResult& run, const SameDeadlineFloor& floor);

// The ticks mode's table and RESULT line.
void printSummary(const RunResult& run, const TickSummary& s, std::int64_t loopEndNs,
                  const ServerFigures& x, const FloorFigures& floor);

} // namespace somnolux::bench
