// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock.h"
#include "tests/row_name.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;
using Time = TickSchedule::Time;

// A system timer on a clock the test moves: it signals once when the clock
// reaches the deadline it was set for, and setting or cancelling it drops a
// signal not yet taken, as a timerfd does.
class FakeDeadlineClock final : public DeadlineClock {
public:
    Time clock{5s};
    bool timerGiven = true;
    bool setRefused = false;
    bool opened = false;
    std::optional<Time> setFor; // none: cancelled, or signalled already
    bool signalled = false;

    void advance(std::chrono::milliseconds by)
    {
        clock += by;
        if (setFor && clock >= *setFor) {
            signalled = true;
            setFor.reset();
        }
    }
    // Some systems wake a waiter before the due time.
    void signalEarly() { signalled = true; }

private:
    Time monotonicNow() const override { return clock; }
    bool openTimer() override { return opened = timerGiven; }
    bool setTimer(Time deadline) override
    {
        if (setRefused)
            return false;
        setFor = deadline;
        signalled = false;
        return true;
    }
    void cancelTimer() override
    {
        setFor.reset();
        signalled = false;
    }
    bool takeSignal() override { return std::exchange(signalled, false); }
};

enum class Op { Arm, Advance, SignalEarly, Wake, Disarm, NoTimer, RefuseSet };
struct Step {
    Op op;
    int ms = 0;
};

struct ClockCase {
    std::string_view name;
    std::vector<Step> steps;
    std::vector<bool> armed;           // what each Arm returned
    std::vector<std::uint64_t> woken;  // what each Wake returned
    std::optional<int> nextDeadlineMs; // from the last arm; none: stopped
    std::optional<int> timerSetForMs;  // the same for the system timer; none: not set
};

class DeadlineClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(DeadlineClockTest, KeepsTheSchedulesSlotsOnTheSystemsTimer)
{
    const ClockCase& c = GetParam();
    FakeDeadlineClock clock;
    std::vector<bool> armed;
    std::vector<std::uint64_t> woken;
    Time armedAt{0};
    for (const Step& step : c.steps) {
        switch (step.op) {
        case Op::Arm:
            armedAt = clock.clock;
            armed.push_back(clock.arm(std::chrono::milliseconds(step.ms)));
            break;
        case Op::Advance:
            clock.advance(std::chrono::milliseconds(step.ms));
            break;
        case Op::SignalEarly:
            clock.signalEarly();
            break;
        case Op::Wake:
            woken.push_back(clock.wake());
            break;
        case Op::Disarm:
            clock.disarm();
            break;
        case Op::NoTimer:
            clock.timerGiven = false;
            break;
        case Op::RefuseSet:
            clock.setRefused = true;
            break;
        }
    }
    EXPECT_EQ(armed, c.armed);
    EXPECT_EQ(woken, c.woken);
    const auto fromArm = [armedAt](Time t) {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(t - armedAt).count());
    };
    EXPECT_EQ(clock.schedule().isRunning(), c.nextDeadlineMs.has_value());
    if (c.nextDeadlineMs) {
        EXPECT_EQ(fromArm(clock.schedule().nextDeadline()), *c.nextDeadlineMs);
    } else {
        EXPECT_EQ(clock.schedule().nextDeadline(), 0ns);
    }
    EXPECT_EQ(clock.setFor.has_value(), c.timerSetForMs.has_value());
    if (c.timerSetForMs && clock.setFor) {
        EXPECT_EQ(fromArm(*clock.setFor), *c.timerSetForMs);
    }
}

using enum Op;

INSTANTIATE_TEST_SUITE_P(
    Cases, DeadlineClockTest,
    ::testing::Values(
        ClockCase{"ArmedWaitsOneFullInterval", {{Arm, 20}}, {true}, {}, 20, 20},
        ClockCase{"OnTime", {{Arm, 20}, {Advance, 20}, {Wake}}, {true}, {1}, 40, 40},
        ClockCase{"EachDeadlineOnItsSlot",
                  {{Arm, 20}, {Advance, 20}, {Wake}, {Advance, 20}, {Wake}, {Advance, 45}, {Wake}},
                  {true},
                  {1, 1, 2},
                  100,
                  100},
        // Two and a half intervals late: one wake-up for both deadlines, and
        // the next keeps its slot rather than an interval from now.
        ClockCase{
            "LateMergedNextOnItsSlot", {{Arm, 100}, {Advance, 250}, {Wake}}, {true}, {2}, 300, 300},
        ClockCase{"WokenEarlyWaitsAgainForTheSameDeadline",
                  {{Arm, 20}, {Advance, 5}, {SignalEarly}, {Wake}},
                  {true},
                  {0},
                  20,
                  20},
        ClockCase{"NoSignalNothingDue", {{Arm, 20}, {Advance, 10}, {Wake}}, {true}, {0}, 20, 20},
        ClockCase{"ReArmedASignalOnItsWayFindsNothingDue",
                  {{Arm, 10}, {Advance, 30}, {Arm, 200}, {Wake}},
                  {true, true},
                  {0},
                  200,
                  200},
        ClockCase{"StoppedASignalOnItsWayFindsNothingDue",
                  {{Arm, 10}, {Advance, 10}, {Disarm}, {Wake}},
                  {true},
                  {0},
                  {},
                  {}},
        ClockCase{"ZeroIntervalIsStoppedAsAsked", {{Arm, 0}}, {true}, {}, {}, {}},
        ClockCase{"NoTimerFromTheSystemIsRefused", {{NoTimer}, {Arm, 20}}, {false}, {}, {}, {}},
        ClockCase{"ATimerThatCannotBeSetIsRefused", {{RefuseSet}, {Arm, 20}}, {false}, {}, {}, {}},
        // The deadline that passed still ticks; with no wake-up to come the
        // clock says it has stopped rather than wait for ever.
        ClockCase{"ATimerThatCannotBeSetAgainStops",
                  {{Arm, 20}, {Advance, 20}, {RefuseSet}, {Wake}, {Advance, 100}, {Wake}},
                  {true},
                  {1, 0},
                  {},
                  {}}),
    somnolux::testing::RowName{});

TEST(DeadlineClock, NoTimerIsMadeForAClockThatIsNeverArmed)
{
    FakeDeadlineClock clock;
    clock.disarm();
    EXPECT_EQ(clock.wake(), 0u);
    EXPECT_FALSE(clock.opened);
}

} // namespace
} // namespace somnolux::app
