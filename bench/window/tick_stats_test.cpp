// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_stats.h"

#include <gtest/gtest.h>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace somnolux::bench;
using std::chrono::milliseconds;

constexpr std::int64_t kMs = 1'000'000;

TEST(Distribution, NearestRankPercentilesAndMedian)
{
    std::vector<double> hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1.0); // 1 .. 100
    // Given in reverse: the summary sorts for itself.
    const Distribution d = distribution({hundred.rbegin(), hundred.rend()});
    EXPECT_EQ(d.count, 100u);
    EXPECT_DOUBLE_EQ(d.mean, 50.5);
    EXPECT_DOUBLE_EQ(d.median, 50.5);
    EXPECT_DOUBLE_EQ(d.p90, 90);
    EXPECT_DOUBLE_EQ(d.p99, 99);
    EXPECT_DOUBLE_EQ(d.max, 100);

    const Distribution odd = distribution({5, 1, 3});
    EXPECT_DOUBLE_EQ(odd.median, 3);
    EXPECT_DOUBLE_EQ(odd.p99, 5);

    // With few values the 99th percentile is the largest, not an
    // interpolation below it.
    EXPECT_DOUBLE_EQ(nearestRank({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 99), 10);
    EXPECT_DOUBLE_EQ(nearestRank({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90), 9);

    const Distribution none = distribution({});
    EXPECT_EQ(none.count, 0u);
    EXPECT_DOUBLE_EQ(none.max, 0);
}

// Ticks given as start times in ms since the exercise start; each handler
// takes 0.01 ms, and its repaint ends `paint` ms after the handler.
struct Tick {
    double startMs;
    double paintMs; // < 0: no repaint seen
};

std::vector<TickRecord> records(const std::vector<Tick>& ticks)
{
    std::vector<TickRecord> out;
    for (const Tick& t : ticks) {
        TickRecord r;
        r.startNs = static_cast<std::int64_t>(t.startMs * kMs);
        r.endNs = r.startNs + kMs / 100;
        r.paintEndNs = t.paintMs < 0 ? -1 : r.endNs + static_cast<std::int64_t>(t.paintMs * kMs);
        out.push_back(r);
    }
    return out;
}

struct Case {
    std::string name;
    std::vector<Tick> ticks;
    double periodMean;
    double periodMax;
    double errorMax;
    double driftMax;
    std::int64_t lost;
    std::size_t late;
    std::size_t latencies; // ticks with a repaint seen
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class SummariseTicks : public testing::TestWithParam<Case> {};

TEST_P(SummariseTicks, Figures)
{
    const Case& c = GetParam();
    const TickSummary s = summariseTicks(records(c.ticks), milliseconds{20});
    EXPECT_EQ(s.ticks, c.ticks.size());
    EXPECT_NEAR(s.periodMs.mean, c.periodMean, 1e-9);
    EXPECT_NEAR(s.periodMs.max, c.periodMax, 1e-9);
    EXPECT_NEAR(s.periodErrorMs.max, c.errorMax, 1e-9);
    EXPECT_NEAR(s.driftMaxMs, c.driftMax, 1e-9);
    EXPECT_EQ(s.lostTicks, c.lost);
    EXPECT_EQ(s.lateRepaints, c.late);
    EXPECT_EQ(s.paintLatencyMs.count, c.latencies);
    EXPECT_NEAR(s.handlerUs.max, 10, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SummariseTicks,
    testing::Values(
        Case{"on_the_grid", {{20, 1}, {40, 1}, {60, 1}, {80, 1}}, 20, 20, 0, 0, 0, 0, 4},
        // Jitter around the grid: periods vary, the grid does not move.
        Case{"jitter_without_drift",
             {{20.5, 1}, {39.7, 1}, {61.0, 1}, {80.0, 1}},
             20,
             21.3,
             1.3,
             1.0,
             0,
             0,
             4},
        // A tick 1.2 ms late each time: the grid slips, and the drift grows
        // with every tick although every period is close to the interval.
        Case{"slipping_grid",
             {{21.2, 1}, {42.4, 1}, {63.6, 1}, {84.8, 1}},
             21.2,
             21.2,
             1.2,
             4.8,
             0,
             0,
             4},
        // One slot passes without a tick: the next tick lands on its own slot
        // but is the third tick, so it is 20 ms behind start + 3 x 20.
        Case{"one_slot_coalesced", {{20, 1}, {40, 1}, {80, 1}, {100, 1}}, 25, 40, 20, 20, 1, 0, 4},
        Case{"three_slots_coalesced", {{20, 1}, {100, 1}}, 50, 80, 60, 60, 3, 0, 2},
        // A tick 12 ms late, and the next one back on its slot: nothing is
        // lost, though one period was 1.6 intervals long.
        Case{"late_tick_back_on_the_grid",
             {{20, 1}, {52, 1}, {60, 1}, {80, 1}},
             20,
             32,
             12,
             12,
             0,
             0,
             4},
        // Tick 1's repaint ends after tick 2 began; tick 3 has no repaint at
        // all; the last tick's missing repaint is not judged.
        Case{"late_and_missing_repaints",
             {{20, 25}, {40, 1}, {60, -1}, {80, -1}},
             20,
             20,
             0,
             0,
             0,
             2,
             2},
        Case{"one_tick", {{20, -1}}, 20, 20, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(SummariseTicks, LatencyIsFromHandlerEndToRepaintEnd)
{
    const TickSummary s =
        summariseTicks(records({{20, 0.5}, {40, 1.5}, {60, 2.5}}), milliseconds{20});
    EXPECT_NEAR(s.paintLatencyMs.median, 1.5, 1e-9);
    EXPECT_NEAR(s.paintLatencyMs.max, 2.5, 1e-9);
}

// Deadlines count from when the timer started (0.3 ms into the recording):
// a tick's lateness is from the last deadline at or before it, and a
// deadline skipped by a stall is counted as coalesced, not as lateness.
TEST(SummariseTicks, LatenessIsFromTheLastDeadlineSinceTheTimerStarted)
{
    const TickSummary s = summariseTicks(records({{20.4, -1}, {40.5, -1}, {81.3, -1}, {100.6, -1}}),
                                         milliseconds{20}, kMs * 3 / 10);
    EXPECT_NEAR(s.latenessMs.median, 0.25, 1e-6);
    EXPECT_NEAR(s.latenessMs.max, 1.0, 1e-6);
    EXPECT_EQ(s.coalesced, 1);
}

TEST(SummariseTicks, LatenessTrendIsPerMinute)
{
    // One more microsecond late on every tick: 3000 ticks a minute at 20 ms.
    std::vector<Tick> growing;
    for (int n = 1; n <= 100; ++n)
        growing.push_back({n * 20.0 + n * 0.001, -1});
    EXPECT_NEAR(summariseTicks(records(growing), milliseconds{20}).latenessSlopeUsPerMin, 3000,
                0.5);
    std::vector<Tick> steady;
    for (int n = 1; n <= 100; ++n)
        steady.push_back({n * 20.0 + 0.15, -1});
    EXPECT_NEAR(summariseTicks(records(steady), milliseconds{20}).latenessSlopeUsPerMin, 0, 0.01);
}

// A floor that woke on deadlines 2 to 6 of a timer started 0.3 ms into the
// recording; it had no wake-up of its own for deadline 4. Each tick is
// compared with the floor on its own deadline: tick 1 has no floor beside it,
// tick 4 none that woke, and the floor counts only up to the last tick.
TEST(CompareWithFloor, PairsEachTickWithTheFloorOnItsDeadline)
{
    const std::vector<double> floor{0.1, 0.2, -1, 2.0, 0.5};
    const FloorComparison c =
        compareWithFloor(records({{20.5, -1}, {40.6, -1}, {60.9, -1}, {82.3, -1}, {100.8, -1}}),
                         milliseconds{20}, kMs * 3 / 10, 2, floor);
    ASSERT_EQ(c.paired, 3u);
    // Ticks 2, 3 and 5 are 0.3, 0.6 and 0.5 ms late against 0.1, 0.2 and 2.0.
    EXPECT_NEAR(c.excessMs.median, 0.2, 1e-6);
    EXPECT_NEAR(c.excessMs.max, 0.4, 1e-6);
    EXPECT_NEAR(c.excessMs.mean, (0.2 + 0.4 - 1.5) / 3, 1e-6);
    EXPECT_EQ(c.floorMissed, 1);
    EXPECT_EQ(c.floorMs.count, 3u); // deadlines 2, 3 and 5; not 6, after the last tick
    EXPECT_NEAR(c.floorMs.max, 2.0, 1e-9);
}

TEST(CompareWithFloor, NoFloorNoPairs)
{
    const FloorComparison c =
        compareWithFloor(records({{20.5, -1}, {40.6, -1}}), milliseconds{20}, 0, 1, {});
    EXPECT_EQ(c.paired, 0u);
    EXPECT_EQ(c.floorMs.count, 0u);
    EXPECT_EQ(c.floorMissed, 0);
}

} // namespace
