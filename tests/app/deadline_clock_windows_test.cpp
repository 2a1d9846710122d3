// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/deadline_clock_windows.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <windows.h>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;
using Time = TickSchedule::Time;

// Waits on the handle as the message loop does, until a wake-up finds a
// deadline passed; 0 when none came in time.
std::uint64_t waitForTick(WindowsDeadlineClock& clock)
{
    for (int wakeUps = 0; wakeUps < 50; ++wakeUps) {
        if (WaitForSingleObject(clock.handle(), 5000) != WAIT_OBJECT_0)
            return 0;
        if (const std::uint64_t passed = clock.wake(); passed > 0)
            return passed;
    }
    return 0;
}

TEST(WindowsDeadlineClock, WakesOnEachDeadlineNeverBefore)
{
    WindowsDeadlineClock clock;
    ASSERT_NE(clock.handle(), nullptr);
    ASSERT_TRUE(clock.arm(20ms));
    const Time armedAt = clock.schedule().armedAt();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(testing::Message() << "tick " << n);
        const Time due = clock.schedule().nextDeadline();
        EXPECT_GE(waitForTick(clock), 1u);
        EXPECT_GE(WindowsDeadlineClock::now(), due);
        EXPECT_EQ((clock.schedule().nextDeadline() - armedAt) % Time(20ms), 0ns)
            << "a deadline off its slot";
    }
}

TEST(WindowsDeadlineClock, StoppedOrReArmedASignalOnItsWayIsNoTick)
{
    WindowsDeadlineClock clock;
    ASSERT_TRUE(clock.arm(10ms));
    Sleep(40); // the timer has signalled, and nobody waited

    ASSERT_TRUE(clock.arm(500ms));
    if (WaitForSingleObject(clock.handle(), 0) == WAIT_OBJECT_0) {
        EXPECT_EQ(clock.wake(), 0u);
    }
    EXPECT_EQ(clock.schedule().nextDeadline(), clock.schedule().armedAt() + 500ms);

    clock.disarm();
    EXPECT_FALSE(clock.schedule().isRunning());
    EXPECT_EQ(WaitForSingleObject(clock.handle(), 600), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(clock.wake(), 0u);
}

} // namespace
} // namespace somnolux::app
