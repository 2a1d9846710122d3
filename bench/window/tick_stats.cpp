// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace somnolux::bench {

// Nearest-rank percentile of already sorted values: rank = ceil(p/100·n), clamped to 1..n. With n
// = 10, p = 90 gives rank 9 (sorted[8]) and p = 99 gives ceil(9.9) = 10 (sorted[9]); an empty
// vector gives 0.
double nearestRank(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto n = static_cast<double>(sorted.size());
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * n));
    rank = std::clamp<std::size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

// Takes the values by value so they can be sorted in place; an empty vector returns the default
// Distribution with count 0.
Distribution distribution(std::vector<double> values)
{
    Distribution d;
    if (values.empty())
        return d;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    d.count = n;
    d.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
    // The median of an even count averages the two middle values, e.g. n = 4 gives (v[1] + v[2]) /
    // 2.
    d.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    d.p90 = nearestRank(values, 90);
    d.p99 = nearestRank(values, 99);
    d.p999 = nearestRank(values, 99.9);
    d.max = values.back();
    return d;
}

// Integer division rounds toward zero, and the result is raised to at least 1: with a 16 ms
// interval, 47.9 ms after the origin is slot 2, while a start in the first interval or before the
// origin is slot 1. intervalNs must be positive.
std::int64_t slotOf(std::int64_t startNs, std::int64_t slotOriginNs, std::int64_t intervalNs)
{
    return std::max<std::int64_t>(1, (startNs - slotOriginNs) / intervalNs);
}

namespace {

// Least-squares slope of values (ms) over the ticks' start times, per minute.
double slopePerMinute(const std::vector<TickRecord>& ticks, const std::vector<double>& values)
{
    // Times are in minutes (ns / 60e9), so the slope is in ms per minute; ticks must hold at least
    // as many entries as values, and equal start times give zero variance and a slope of 0.
    const auto n = static_cast<double>(values.size());
    if (values.size() < 2)
        return 0;
    double meanT = 0, meanV = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        meanT += static_cast<double>(ticks[i].startNs) / 60e9;
        meanV += values[i];
    }
    meanT /= n;
    meanV /= n;
    double covariance = 0, variance = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double dt = static_cast<double>(ticks[i].startNs) / 60e9 - meanT;
        covariance += dt * (values[i] - meanV);
        variance += dt * dt;
    }
    return variance > 0 ? covariance / variance : 0;
}

} // namespace

TickSummary summariseTicks(const std::vector<TickRecord>& ticks, std::chrono::milliseconds interval,
                           std::int64_t slotOriginNs)
{
    TickSummary s;
    s.interval = interval;
    s.ticks = ticks.size();
    const double intervalNs = static_cast<double>(interval.count()) * 1e6;

    std::vector<double> periods;
    std::vector<double> errors;
    std::vector<double> handlers;
    std::vector<double> latencies;
    std::vector<double> lateness;
    periods.reserve(ticks.size());
    errors.reserve(ticks.size());
    handlers.reserve(ticks.size());
    latencies.reserve(ticks.size());

    // Both start at 0, so the first period is measured from time zero and the first tick's slot
    // counts no coalesced deadline before slot 1.
    std::int64_t previousStart = 0;
    std::int64_t previousSlot = 0;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const TickRecord& t = ticks[i];
        const auto period = static_cast<double>(t.startNs - previousStart);
        previousStart = t.startNs;
        periods.push_back(period / 1e6);
        errors.push_back(std::abs(period - intervalNs) / 1e6);
        handlers.push_back(static_cast<double>(t.endNs - t.startNs) / 1e3);

        // Tick i is due at (i+1)·interval from zero; the drift is the largest gap between any
        // start and its due time.
        const double due = static_cast<double>(i + 1) * intervalNs;
        s.driftMaxMs = std::max(s.driftMaxMs, std::abs(static_cast<double>(t.startNs) - due) / 1e6);

        // The lateness is the time past the tick's own slot boundary, as in the CSV's
        // start_late_us column.
        const std::int64_t sinceOrigin = t.startNs - slotOriginNs;
        const std::int64_t slot =
            slotOf(t.startNs, slotOriginNs, static_cast<std::int64_t>(intervalNs));
        lateness.push_back(static_cast<double>(sinceOrigin) / 1e6 -
                           static_cast<double>(slot) * intervalNs / 1e6);
        // Slots skipped between consecutive ticks are coalesced: previous slot 3 and current slot
        // 6 add 2; a repeated or lower slot adds nothing.
        s.coalesced += std::max<std::int64_t>(0, slot - previousSlot - 1);
        previousSlot = slot;

        const bool last = i + 1 == ticks.size();
        if (t.paintEndNs >= 0)
            latencies.push_back(static_cast<double>(t.paintEndNs - t.endNs) / 1e6);
        // The same lateness rule as the CSV's late column, so the two counts agree.
        if (!last && (t.paintEndNs < 0 || t.paintEndNs > ticks[i + 1].startNs))
            ++s.lateRepaints;
    }
    // A tick that comes late but leaves the next on its slot loses nothing;
    // slots that passed without a tick, so that the count stays behind the
    // clock, are lost for good.
    if (!ticks.empty()) {
        // The slots the clock has passed by the last start, rounded: with a 10 ms interval, a last
        // start at 1000.4 ms gives 100 slots, and 98 ticks leave 2 lost.
        const auto slots = std::llround(static_cast<double>(ticks.back().startNs) / intervalNs);
        s.lostTicks = std::max<std::int64_t>(0, slots - static_cast<std::int64_t>(ticks.size()));
    }
    // Computed before lateness is moved into its distribution below.
    s.latenessSlopeUsPerMin = slopePerMinute(ticks, lateness) * 1e3;
    s.latenessMs = distribution(std::move(lateness));
    s.periodMs = distribution(std::move(periods));
    s.periodErrorMs = distribution(std::move(errors));
    s.handlerUs = distribution(std::move(handlers));
    s.paintLatencyMs = distribution(std::move(latencies));
    return s;
}

FloorComparison compareWithFloor(const std::vector<TickRecord>& ticks,
                                 std::chrono::milliseconds interval, std::int64_t slotOriginNs,
                                 std::int64_t firstSlot, const std::vector<double>& floorLatenessMs)
{
    FloorComparison c;
    const std::int64_t intervalNs = std::chrono::nanoseconds(interval).count();
    // No ticks or a non-positive interval returns an empty comparison.
    if (ticks.empty() || intervalNs <= 0)
        return c;
    // Maps a slot to its floor entry, or to null outside the recorded range firstSlot..firstSlot +
    // size - 1.
    const auto floorAt = [&](std::int64_t slot) -> const double* {
        const std::int64_t k = slot - firstSlot;
        if (k < 0 || k >= static_cast<std::int64_t>(floorLatenessMs.size()))
            return nullptr;
        return &floorLatenessMs[static_cast<std::size_t>(k)];
    };

    std::vector<double> excess;
    for (const TickRecord& t : ticks) {
        const std::int64_t slot = slotOf(t.startNs, slotOriginNs, intervalNs);
        const double* floor = floorAt(slot);
        // Ticks on a slot without a floor entry, or whose floor had no wake-up (negative), are not
        // paired.
        if (floor == nullptr || *floor < 0)
            continue;
        const double lateness =
            static_cast<double>(t.startNs - slotOriginNs - slot * intervalNs) / 1e6;
        excess.push_back(lateness - *floor);
    }
    std::vector<double> floorWakes;
    // Walks the floor's deadlines from the later of firstSlot and the first tick's slot up to the
    // last tick's slot, stopping at the first slot past the recording; negative entries count as
    // missed.
    const std::int64_t lastSlot = slotOf(ticks.back().startNs, slotOriginNs, intervalNs);
    const std::int64_t fromSlot =
        std::max(firstSlot, slotOf(ticks.front().startNs, slotOriginNs, intervalNs));
    for (std::int64_t slot = fromSlot; slot <= lastSlot; ++slot) {
        const double* floor = floorAt(slot);
        if (floor == nullptr)
            break;
        if (*floor < 0)
            ++c.floorMissed;
        else
            floorWakes.push_back(*floor);
    }
    // The number of ticks that had a floor wake-up on their own slot.
    c.paired = excess.size();
    c.excessMs = distribution(std::move(excess));
    c.floorMs = distribution(std::move(floorWakes));
    return c;
}

} // namespace somnolux::bench
