// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/realtime_windows.h"
#include "tests/app/realtime_lines.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using Lines = RealtimeLines;

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

struct PeriodCase {
    std::string_view name;
    bool setsTimerPeriod;
    std::string_view periodText; // what the line says of the timer period
};

class WindowsRealtimeTest : public ::testing::TestWithParam<PeriodCase> {};

// The real system's answers: the line says what Windows did, and the end of
// the exercise gives all of it back.
TEST_P(WindowsRealtimeTest, SaysWhatWindowsDidAndGivesItBack)
{
    const PeriodCase& c = GetParam();
    WindowsRealtime backend(c.setsTimerPeriod);
    Lines diagnostics;
    {
        RealtimePolicy policy(backend, diagnostics);
        policy.exerciseStarted();
        EXPECT_FALSE(policy.isAsking()); // no service to wait for
        ASSERT_EQ(diagnostics.lines.size(), 1U);
        const std::string& line = diagnostics.lines[0];
        EXPECT_TRUE(contains(line, c.periodText)) << line;
        EXPECT_EQ(backend.holdsTimerPeriod(), c.setsTimerPeriod);
        if (backend.current() == Priority::Raised) {
            EXPECT_TRUE(contains(line, "raised priority (MMCSS task \"Games\" joined)")) << line;
        } else {
            EXPECT_TRUE(contains(line, "normal priority (MMCSS task \"Games\" refused, error "))
                << line;
        }
        policy.exerciseStopped();
        EXPECT_EQ(backend.current(), Priority::Normal);
        EXPECT_FALSE(backend.holdsTimerPeriod());

        // Raised again, and the policy goes while it is.
        policy.exerciseStarted();
        EXPECT_EQ(backend.holdsTimerPeriod(), c.setsTimerPeriod);
    }
    EXPECT_EQ(backend.current(), Priority::Normal);
    EXPECT_FALSE(backend.holdsTimerPeriod());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsRealtimeTest,
    ::testing::Values(PeriodCase{"LowResolutionTimers", true, ", timer period set to 1 ms"},
                      PeriodCase{"HighResolutionTimers", false,
                                 ", timer period left as it was (high-resolution timers)"}),
    somnolux::testing::RowName{});

} // namespace
} // namespace somnolux::app
