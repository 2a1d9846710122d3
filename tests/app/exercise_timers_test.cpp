// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exercise_timers.h"
#include "tests/app/fake_tick_source.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;

using testing::FakeTickSource;
using Fixture = testing::FakeTimers;

// The constructor asks the factory for one source per timer, in the order Timer1, Timer2, Timer3.
// timer(n) takes 1 to 3 and returns the n-th source. A factory that returns nullptr makes the
// constructor throw std::invalid_argument.
TEST(ExerciseTimers, EachTimerOfTheTableHasASourceOfItsName)
{
    Fixture f;
    EXPECT_EQ(f.names, (std::vector<std::string>{"Timer1", "Timer2", "Timer3"}));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(&f.timers.timer(n), f.sources[static_cast<std::size_t>(n - 1)]);
        EXPECT_FALSE(f.timers.timer(n).isRunning()) << "timer " << n;
    }
    EXPECT_THROW(f.timers.timer(0), std::out_of_range);
    EXPECT_THROW(f.timers.timer(4), std::out_of_range);
    EXPECT_THROW(ExerciseTimers([](std::string_view) { return nullptr; }), std::invalid_argument);
}

// Each change restarts the count from a fresh full interval; only an
// enabled timer with an interval runs.
struct ApplyCase {
    std::string_view name;
    bool enabled;
    std::chrono::milliseconds interval;
    bool runs;
};

class ExerciseTimersApply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ExerciseTimersApply, ATimerRunsOnlyEnabledWithAnInterval)
{
    const ApplyCase& c = GetParam();
    // Each case runs twice: once from a stopped timer 2, and once from timer 2 already running at
    // 50ms, which has then been armed once.
    for (const bool wasRunning : {false, true}) {
        SCOPED_TRACE(wasRunning ? "was running" : "was stopped");
        Fixture f;
        if (wasRunning)
            f.timers.apply(2, true, 50ms);
        // From a running start, the 20ms case takes arms from 1 to 2 and the interval reads 20ms.
        // The disabled case leaves arms at 1 and the interval reads 0ms.
        const int armsBefore = f.source(2).arms;
        f.timers.apply(2, c.enabled, c.interval);
        EXPECT_EQ(f.timers.timer(2).isRunning(), c.runs);
        EXPECT_EQ(f.timers.timer(2).interval(), c.runs ? c.interval : 0ms);
        EXPECT_EQ(f.source(2).arms, armsBefore + (c.runs ? 1 : 0)) << "a fresh count per change";
        // The timers as a whole run only while some timer does, and here only timer 2 was touched.
        EXPECT_EQ(f.timers.isRunning(), c.runs);
        EXPECT_FALSE(f.timers.timer(1).isRunning());
        EXPECT_FALSE(f.timers.timer(3).isRunning());
    }
}

// Each row's name field becomes its test name, so names keep to letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Settings, ExerciseTimersApply,
    ::testing::Values(ApplyCase{"enabled_with_an_interval", true, 20ms, true},
                      ApplyCase{"ten_minutes", true, 600000ms, true},
                      ApplyCase{"disabled", false, 20ms, false},
                      ApplyCase{"enabled_without_an_interval", true, 0ms, false},
                      ApplyCase{"a_negative_interval", true, -20ms, false}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST(ExerciseTimers, AProviderRefusalLeavesTheTimerAsItWas)
{
    Fixture f;
    f.timers.apply(1, true, 20ms);
    bool refuse = true;
    // The provider refuses only timer 1, and only while refuse is true.
    f.timers.setProvider([&](int number) { return number != 1 || !refuse; });
    std::vector<bool> told;
    f.timers.addRunningListener([&](bool running) { told.push_back(running); });

    try {
        // The refusal reaches the caller as TimerUnavailable before the source is armed again, as
        // the counts below show.
        f.timers.apply(1, true, 50ms);
        FAIL() << "the refused timer started";
    } catch (const TimerUnavailable& error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }
    // Not stopped and started again: still counting its old interval.
    EXPECT_TRUE(f.timers.timer(1).isRunning());
    EXPECT_EQ(f.timers.timer(1).interval(), 20ms);
    EXPECT_EQ(f.source(1).arms, 1);
    EXPECT_EQ(f.source(1).disarms, 1); // only the one before its first start
    // The listener was added with timer 1 already running, so it has heard nothing yet.
    EXPECT_TRUE(told.empty());

    // Stopping asks no one; other timers are given; so is timer 1 later.
    f.timers.apply(1, false, 50ms);
    EXPECT_FALSE(f.timers.timer(1).isRunning());
    f.timers.apply(3, true, 600000ms);
    EXPECT_TRUE(f.timers.timer(3).isRunning());
    refuse = false;
    f.timers.apply(1, true, 50ms);
    EXPECT_EQ(f.timers.timer(1).interval(), 50ms);
    // false is told when timer 1 stopped with nothing else running, and true when timer 3 started.
    // Restarting timer 1 while timer 3 runs is not told.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST(ExerciseTimers, ASourceTheSystemCannotGiveIsRefusedAndStopped)
{
    Fixture f;
    std::vector<bool> told;
    f.timers.addRunningListener([&](bool running) { told.push_back(running); });
    f.timers.apply(2, true, 20ms);
    // Now the source itself reports failure from arm. This apply throws and leaves timer 2
    // stopped, which ends the exercise, so false is told.
    f.source(2).available = false;
    EXPECT_THROW(f.timers.apply(2, true, 50ms), TimerUnavailable);
    EXPECT_FALSE(f.timers.timer(2).isRunning());
    EXPECT_FALSE(f.timers.isRunning());
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "the exercise ended with it";

    f.source(2).available = true;
    f.timers.apply(2, true, 50ms);
    EXPECT_TRUE(f.timers.timer(2).isRunning());
}

// The first start and the last stop are told once each, to every listener,
// in the order they were added; none replaces another.
TEST(ExerciseTimers, EveryListenerHearsTheFirstStartAndTheLastStop)
{
    Fixture f;
    std::vector<std::string> heard;
    // The returned handle is what removeRunningListener takes later.
    const auto first = f.timers.addRunningListener(
        [&](bool running) { heard.push_back(running ? "first on" : "first off"); });
    f.timers.addRunningListener(
        [&](bool running) { heard.push_back(running ? "second on" : "second off"); });

    f.timers.apply(1, true, 20ms);
    f.timers.apply(3, true, 600000ms); // already running: nothing to tell
    f.timers.apply(1, true, 50ms);
    f.timers.apply(1, false, 50ms); // timer 3 still runs
    EXPECT_EQ(heard, (std::vector<std::string>{"first on", "second on"}));

    // stopAll ends timer 3, the last one running, so both listeners hear the stop in the order
    // they were added.
    f.timers.stopAll();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first on", "second on", "first off", "second off"}));
    f.timers.stopAll(); // stopped already: nothing to tell
    EXPECT_EQ(heard.size(), 4u);

    f.timers.removeRunningListener(first);
    // With the first listener removed, only the second hears this start.
    f.timers.apply(2, true, 20ms);
    EXPECT_EQ(heard.back(), "second on");
    EXPECT_EQ(heard.size(), 5u);
}

TEST(ExerciseTimers, AListenerMayAddAnotherWhileItIsTold)
{
    Fixture f;
    int laterHeard = 0;
    // This listener adds one more listener each time it is told.
    f.timers.addRunningListener(
        [&](bool) { f.timers.addRunningListener([&](bool) { ++laterHeard; }); });
    f.timers.apply(1, true, 20ms);
    EXPECT_EQ(laterHeard, 0); // added during the news, hears the next
    f.timers.stopAll();
    // The stop also adds a listener, and it too is not told the news it was added during, so only
    // one call has been counted.
    EXPECT_EQ(laterHeard, 1);
}

} // namespace
} // namespace somnolux::app
