// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock_linux.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <thread>
#include <unistd.h>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;
using Time = TickSchedule::Time;

// Whether the clock's descriptor turns readable within the wait.
bool readableWithin(const LinuxDeadlineClock& clock, std::chrono::milliseconds wait)
{
    pollfd watched{clock.descriptor(), POLLIN, 0};
    return ::poll(&watched, 1, static_cast<int>(wait.count())) == 1 &&
           (watched.revents & POLLIN) != 0;
}

void sleepUntil(Time deadline)
{
    const Time left = deadline - LinuxDeadlineClock::now();
    if (left > 0ns)
        std::this_thread::sleep_for(left);
}

TEST(LinuxDeadlineClock, WakesOnEachDeadlineNeverBefore)
{
    LinuxDeadlineClock clock;
    ASSERT_TRUE(clock.arm(20ms));
    const Time armedAt = clock.schedule().armedAt();
    EXPECT_EQ(clock.schedule().nextDeadline(), armedAt + 20ms);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(testing::Message() << "deadline " << n);
        ASSERT_TRUE(readableWithin(clock, 5000ms));
        EXPECT_GE(LinuxDeadlineClock::now(), armedAt + n * Time(20ms));
        EXPECT_GE(clock.wake(), 1u);
        EXPECT_GT(clock.schedule().nextDeadline(), LinuxDeadlineClock::now() - 20ms);
        EXPECT_EQ((clock.schedule().nextDeadline() - armedAt) % Time(20ms), 0ns)
            << "a deadline off its slot";
    }
    // The kernel holds one deadline at a time; the period is the schedule's.
    itimerspec setting{};
    ASSERT_EQ(timerfd_gettime(clock.descriptor(), &setting), 0);
    EXPECT_EQ(setting.it_interval.tv_sec, 0);
    EXPECT_EQ(setting.it_interval.tv_nsec, 0);
}

// Woken two and a half intervals late: one wake-up stands for every
// deadline missed (two, or more where the machine was slow to run this
// thread), and the next stays on its slot, not an interval from now.
TEST(LinuxDeadlineClock, AStallMergesTheDeadlinesAndKeepsTheNextSlot)
{
    LinuxDeadlineClock clock;
    ASSERT_TRUE(clock.arm(100ms));
    const Time armedAt = clock.schedule().armedAt();
    sleepUntil(armedAt + 250ms);
    ASSERT_TRUE(readableWithin(clock, 0ms));
    const std::uint64_t passed = clock.wake();
    const Time after = LinuxDeadlineClock::now();
    EXPECT_GE(passed, 2u);
    EXPECT_EQ(clock.schedule().nextDeadline(),
              armedAt + Time(100ms) * static_cast<Time::rep>(passed + 1));
    EXPECT_LE(clock.schedule().nextDeadline() - Time(100ms), after)
        << "the deadline before the next one had not passed";
    ASSERT_TRUE(readableWithin(clock, 5000ms));
    EXPECT_GE(LinuxDeadlineClock::now(),
              armedAt + Time(100ms) * static_cast<Time::rep>(passed + 1));
    EXPECT_GE(clock.wake(), 1u);
}

TEST(LinuxDeadlineClock, StoppedOrReArmedAWakeUpFindsNothingDue)
{
    LinuxDeadlineClock clock;
    ASSERT_TRUE(clock.arm(10ms));
    sleepUntil(clock.schedule().nextDeadline() + 20ms);
    ASSERT_TRUE(readableWithin(clock, 0ms)); // due, not yet read

    // A change drops the deadline that had passed and counts afresh.
    ASSERT_TRUE(clock.arm(200ms));
    EXPECT_FALSE(readableWithin(clock, 0ms));
    EXPECT_EQ(clock.wake(), 0u);
    EXPECT_TRUE(clock.schedule().isRunning());
    EXPECT_EQ(clock.schedule().nextDeadline(), clock.schedule().armedAt() + 200ms);

    clock.disarm();
    EXPECT_FALSE(clock.schedule().isRunning());
    EXPECT_EQ(clock.schedule().nextDeadline(), 0ns);
    EXPECT_FALSE(readableWithin(clock, 300ms));
    EXPECT_EQ(clock.wake(), 0u);
}

TEST(LinuxDeadlineClock, AClockTheSystemCannotGiveIsRefused)
{
    LinuxDeadlineClock clock;
    // A fresh clock has no timer. Asked before the limit, too: the
    // undefined-behaviour sanitizer's first type check of the clock opens a
    // descriptor of its own.
    EXPECT_EQ(clock.descriptor(), -1);
    EXPECT_FALSE(clock.schedule().isRunning());
    {
        // Every new descriptor fails with EMFILE while the limit stands.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        const int lowestFree = dup(0);
        ASSERT_GE(lowestFree, 0);
        close(lowestFree);
        rlimit none = saved;
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
        const bool armed = clock.arm(20ms);
        setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_FALSE(armed);
    }
    EXPECT_FALSE(clock.schedule().isRunning());
    EXPECT_EQ(clock.descriptor(), -1);
    EXPECT_EQ(clock.wake(), 0u);

    EXPECT_TRUE(clock.arm(20ms));
    EXPECT_GE(clock.descriptor(), 0);
}

} // namespace
} // namespace somnolux::app
