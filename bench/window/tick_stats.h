// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Figures of a recorded run: the tick periods, the grid the ticks should land
// on, and the time each tick's changes took to reach the screen. Pure
// arithmetic on timestamps, so that it can be checked without a window.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace somnolux::bench {

// One tick of Timer1, in nanoseconds since the exercise was started.
struct TickRecord {
    std::int64_t startNs = 0;      // the tick handler began
    std::int64_t endNs = 0;        // the tick handler returned
    std::int64_t paintEndNs = -1;  // the first repaint after it ended; -1: none seen
    std::uint32_t paintedMask = 0; // phrase labels and pictures painted in that repaint
    std::uint32_t paintEvents = 0; // paint events of every widget in that repaint
};

// Bits of TickRecord::paintedMask.
inline constexpr std::uint32_t kPaintedLabel1 = 1;
inline constexpr std::uint32_t kPaintedLabel2 = 2;
inline constexpr std::uint32_t kPaintedImage1 = 4;
inline constexpr std::uint32_t kPaintedImage2 = 8;

struct Distribution {
    std::size_t count = 0;
    double mean = 0;
    double median = 0;
    double p90 = 0;
    double p99 = 0;
    double p999 = 0;
    double max = 0;
};

// Mean and nearest-rank percentiles (the median of an even count is the mean
// of the two middle values). An empty input gives all zeros.
Distribution distribution(std::vector<double> values);

// The nearest-rank percentile p (0 < p <= 100) of values sorted ascending.
double nearestRank(const std::vector<double>& sorted, double p);

// The deadline a tick answers: the last one at or before its start, counted
// in whole intervals from when Timer1 started (slotOriginNs), the first being
// 1; a tick that comes before its first deadline still counts as 1.
std::int64_t slotOf(std::int64_t startNs, std::int64_t slotOriginNs, std::int64_t intervalNs);

struct TickSummary {
    std::chrono::milliseconds interval{};
    std::size_t ticks = 0;
    Distribution periodMs;       // from the previous tick's start; the first from the start
    Distribution periodErrorMs;  // |period - interval|
    Distribution handlerUs;      // handler start to end
    Distribution paintLatencyMs; // handler end to repaint end, ticks that were repainted
    double driftMaxMs = 0;       // max |start_n - n * interval|, n counted from 1
    // Handler start after the last deadline at or before it; deadlines are a
    // whole number of intervals after the timer started (slotOriginNs).
    Distribution latenessMs;
    double latenessSlopeUsPerMin = 0; // least-squares trend of the lateness over the run
    std::int64_t coalesced = 0;       // deadlines that passed without a tick of their own
    std::int64_t lostTicks = 0;       // slots up to the last tick minus the ticks: lost for good
    std::size_t lateRepaints = 0;     // repaint not finished before the next tick began
};

// The last tick's repaint is judged only if it was seen: a run stopped right
// after a tick cannot tell whether it would have come in time.
// slotOriginNs: when Timer1 started counting, on the ticks' time scale.
TickSummary summariseTicks(const std::vector<TickRecord>& ticks, std::chrono::milliseconds interval,
                           std::int64_t slotOriginNs = 0);

// The ticks beside a bare kernel timer that woke on the same deadlines at the
// same time (SameDeadlineFloor): floorLatenessMs[k] is its wake-up after
// deadline firstSlot + k, -1 where it had none of its own. Deadlines count as
// in summariseTicks; the floor counts up to the last tick's deadline.
struct FloorComparison {
    Distribution floorMs;         // the floor's wake-ups after their deadlines
    std::int64_t floorMissed = 0; // deadlines the floor had no wake-up of its own for
    Distribution excessMs;        // a tick's lateness minus the floor's, deadline by deadline
    std::size_t paired = 0;       // ticks with a floor wake-up on their deadline
};

FloorComparison compareWithFloor(const std::vector<TickRecord>& ticks,
                                 std::chrono::milliseconds interval, std::int64_t slotOriginNs,
                                 std::int64_t firstSlot,
                                 const std::vector<double>& floorLatenessMs);

} // namespace somnolux::bench
