// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tick_schedule.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;
using Time = TickSchedule::Time;

// One wake-up of the source: when it woke, how many deadlines it finds
// passed, and the deadline it is to wait for next.
struct WakeUp {
    // Wake time on the same clock as the arm time; every case arms at 1 s.
    Time at;
    // Deadlines at or before the wake time that earlier wake-ups have not counted; a deadline
    // equal to the wake time counts, as in 1150 ms at 50 ms giving 3.
    std::uint64_t passed;
    Time next;
};

struct ScheduleCase {
    std::string_view name;
    std::chrono::milliseconds interval;
    // Deadlines stay on the grid of arm time plus whole intervals: at 20 ms a wake at 1023 ms
    // still expects 1040 ms next, not 1043 ms.
    std::vector<WakeUp> wakeUps; // armed at 1 s
};

class TickScheduleTest : public testing::TestWithParam<ScheduleCase> {};

TEST_P(TickScheduleTest, EachWakeUpFindsItsDeadlinesAndTheNextSlot)
{
    const ScheduleCase& c = GetParam();
    TickSchedule schedule;
    schedule.arm(1s, c.interval);
    for (const WakeUp& w : c.wakeUps) {
        // Failures name the wake-up they belong to; the count is printed as nanoseconds.
        SCOPED_TRACE(testing::Message() << "woke at " << w.at.count() << " ns");
        // passed moves the next deadline past the wake time, so nextDeadline is read after it: at
        // 1090 ms with 20 ms, deadlines 1040, 1060 and 1080 ms give 3 and the next is 1100 ms.
        EXPECT_EQ(schedule.passed(w.at), w.passed);
        EXPECT_EQ(schedule.nextDeadline(), w.next);
        // Wake-ups leave the arm time where the first arm put it.
        EXPECT_EQ(schedule.armedAt(), Time(1s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Deadlines, TickScheduleTest,
    testing::Values(
        ScheduleCase{
            "on_time", 20ms, {{1020ms, 1, 1040ms}, {1040ms, 1, 1060ms}, {1060ms, 1, 1080ms}}},
        ScheduleCase{
            "a_little_late_keeps_the_slot", 20ms, {{1023ms, 1, 1040ms}, {1041ms, 1, 1060ms}}},
        ScheduleCase{"early_is_no_tick", 50ms, {{1049ms, 0, 1050ms}, {1050ms, 1, 1100ms}}},
        ScheduleCase{"late_deadlines_merge_into_one_tick",
                     20ms,
                     {{1020ms, 1, 1040ms}, {1090ms, 3, 1100ms}, {1100ms, 1, 1120ms}}},
        ScheduleCase{"a_stall_of_two_and_a_half_intervals", 40ms, {{1140ms, 3, 1160ms}}},
        ScheduleCase{"exactly_on_a_later_deadline", 50ms, {{1150ms, 3, 1200ms}}},
        ScheduleCase{"ten_minutes_in_one_slot", 600000ms, {{601s, 1, 1201s}}},
        // Longer than a 32-bit count of milliseconds: the longest wait.
        ScheduleCase{"an_interval_beyond_the_longest_waits_the_longest",
                     std::chrono::milliseconds::max(),
                     {{1s + TickSchedule::kLongestInterval, 1,
                       1s + 2 * Time(TickSchedule::kLongestInterval)}}}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

TEST(TickSchedule, ArmingAgainStartsAFreshFullInterval)
{
    TickSchedule schedule;
    schedule.arm(1s, 50ms);
    ASSERT_EQ(schedule.passed(1050ms), 1u);
    // Rearming at 1070 ms drops the old 50 ms grid: the next deadline is a full 20 ms later at
    // 1090 ms, not aligned to 1000 ms.
    schedule.arm(1070ms, 20ms);
    EXPECT_EQ(schedule.interval(), 20ms);
    EXPECT_EQ(schedule.armedAt(), Time(1070ms));
    EXPECT_EQ(schedule.nextDeadline(), Time(1090ms));
    EXPECT_EQ(schedule.passed(1089ms), 0u);
    EXPECT_EQ(schedule.passed(1090ms), 1u);
}

TEST(TickSchedule, StoppedHasNoDeadlineAndNeverTicks)
{
    TickSchedule schedule;
    EXPECT_FALSE(schedule.isRunning());
    // An unarmed schedule reports no deadlines, however late the wake-up.
    EXPECT_EQ(schedule.passed(5s), 0u);
    schedule.arm(1s, 20ms);
    schedule.disarm();
    EXPECT_FALSE(schedule.isRunning());
    EXPECT_EQ(schedule.nextDeadline(), Time(0));
    EXPECT_EQ(schedule.passed(2s), 0u);
    // A zero interval leaves the schedule stopped rather than ticking without end.
    schedule.arm(1s, 0ms); // a zero interval does not run
    EXPECT_FALSE(schedule.isRunning());
}

TEST(TickSchedule, AWakeUpFarInTheFutureCountsWithoutOverflow)
{
    TickSchedule schedule;
    schedule.arm(0s, 20ms);
    // A hundred years asleep: still one tick, on the next slot after now.
    const Time century = std::chrono::hours(24 * 365 * 100);
    // The count is every 20 ms slot since 0, and the next deadline falls one interval past the
    // wake time because a century is a whole number of 20 ms slots.
    EXPECT_EQ(schedule.passed(century), static_cast<std::uint64_t>(century / 20ms));
    EXPECT_EQ(schedule.nextDeadline(), century + Time(20ms));
}

} // namespace
} // namespace somnolux::app
