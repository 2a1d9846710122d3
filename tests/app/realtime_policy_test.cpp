// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/realtime_policy.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;

// A thread's scheduling as the kernel would keep it: the service and the
// process change it, the policy only reads it.
class FakeBackend : public RealtimeBackend {
public:
    std::optional<std::chrono::microseconds> hardLimit; // none: unlimited
    bool canLimit = true;
    bool mayTakeRealtime = false;
    Priority thread = Priority::Normal;
    int asked = 0;
    int givenBack = 0;
    bool limited = false;

    std::optional<std::chrono::microseconds> hardRealtimeCpuLimit() override { return hardLimit; }
    bool limitRealtimeCpu() override { return limited = canLimit; }
    bool takeRealtime() override
    {
        if (mayTakeRealtime)
            thread = Priority::Realtime;
        return mayTakeRealtime;
    }
    void askService() override { ++asked; }
    Priority current() override { return thread; }
    void giveBack() override
    {
        ++givenBack;
        thread = Priority::Normal;
    }
};

class Lines : public Diagnostics {
public:
    std::vector<std::string> lines;
    void report(DiagnosticTopic topic, std::string_view message) override
    {
        EXPECT_EQ(topic, DiagnosticTopic::Realtime);
        lines.emplace_back(message);
    }
};

enum class Event {
    Start,
    Stop,
    ServiceAppliesRealtime, // the service changes the thread, answer or not
    ServiceAppliesRaised,
    Answer,   // an answer or a time-out reaches the policy
    CpuSpent, // SIGXCPU
};

struct PolicyCase {
    std::string_view name;
    std::optional<std::chrono::microseconds> hardLimit;
    bool mayTakeRealtime;
    std::vector<Event> events;
    Priority thread;           // what the thread has at the end
    int asked;                 // times the service was asked
    std::string_view lastLine; // part of the last line reported
};

class RealtimePolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(RealtimePolicyTest, FollowsTheExerciseAndTheThreadsRealScheduling)
{
    const PolicyCase& c = GetParam();
    FakeBackend backend;
    backend.hardLimit = c.hardLimit;
    backend.mayTakeRealtime = c.mayTakeRealtime;
    Lines diagnostics;
    RealtimePolicy policy(backend, diagnostics);
    for (const Event event : c.events) {
        switch (event) {
        case Event::Start:
            policy.exerciseStarted();
            break;
        case Event::Stop:
            policy.exerciseStopped();
            break;
        case Event::ServiceAppliesRealtime:
            backend.thread = Priority::Realtime;
            break;
        case Event::ServiceAppliesRaised:
            backend.thread = Priority::Raised;
            break;
        case Event::Answer:
            policy.serviceAnswered("no answer within 2 s");
            break;
        case Event::CpuSpent:
            policy.realtimeCpuSpent();
            break;
        }
    }
    EXPECT_EQ(backend.thread, c.thread);
    EXPECT_EQ(policy.priority(), backend.thread); // read, never assumed
    EXPECT_EQ(backend.asked, c.asked);
    if (c.lastLine.empty()) {
        EXPECT_TRUE(diagnostics.lines.empty());
    } else {
        ASSERT_FALSE(diagnostics.lines.empty());
        EXPECT_NE(diagnostics.lines.back().find(c.lastLine), std::string::npos)
            << diagnostics.lines.back();
    }
}

using enum Event;
constexpr auto RT = Priority::Realtime;
constexpr auto Raised = Priority::Raised;
constexpr auto Normal = Priority::Normal;

INSTANTIATE_TEST_SUITE_P(
    Cases, RealtimePolicyTest,
    ::testing::Values(
        PolicyCase{"Idle", {}, true, {}, Normal, 0, ""},
        PolicyCase{"TakenDirectly", {}, true, {Start}, RT, 0, "SCHED_RR 10) granted"},
        PolicyCase{"GivenBackAtTheLastStop", {}, true, {Start, Stop}, Normal, 0, "granted"},
        PolicyCase{"AskedOnceWhileTheServiceThinks", {}, false, {Start, Start}, Normal, 1, ""},
        PolicyCase{"GrantedByTheService",
                   {},
                   false,
                   {Start, ServiceAppliesRealtime, Answer},
                   RT,
                   1,
                   "granted by the desktop's realtime service"},
        PolicyCase{"RaisedByTheService",
                   {},
                   false,
                   {Start, ServiceAppliesRaised, Answer},
                   Raised,
                   1,
                   "nice -15) granted by the desktop's realtime service"},
        PolicyCase{"RefusedByTheService",
                   {},
                   false,
                   {Start, Answer},
                   Normal,
                   1,
                   "normal priority, none higher granted (no answer within 2 s)"},
        // Realtime applied after the answer was given up for: the policy
        // reads it from the thread and gives it back at the end.
        PolicyCase{"LateGrantIsTheTruth",
                   {},
                   false,
                   {Start, Answer, ServiceAppliesRealtime, Stop},
                   Normal,
                   1,
                   "none higher granted"},
        PolicyCase{"GrantAfterATimeOutThenAnswer",
                   {},
                   false,
                   {Start, ServiceAppliesRealtime, Answer},
                   RT,
                   1,
                   "SCHED_RR 10) granted"},
        PolicyCase{"AnswerAfterTheExerciseEnded",
                   {},
                   false,
                   {Start, Stop, ServiceAppliesRealtime, Answer},
                   Normal,
                   1,
                   ""},
        PolicyCase{"SpentAfterARaisedGrant",
                   {},
                   false,
                   {Start, ServiceAppliesRaised, Answer, ServiceAppliesRealtime, CpuSpent},
                   Normal,
                   1,
                   "used up its realtime CPU time"},
        PolicyCase{"SpentGivesBack", {}, true, {Start, CpuSpent}, Normal, 0, "given back"},
        PolicyCase{"HardLimitOfOneMillisecond",
                   1ms,
                   true,
                   {Start},
                   Normal,
                   0,
                   "(RLIMIT_RTTIME, 1 ms) is below the 50 ms"},
        PolicyCase{
            "HardLimitJustBelow", 49'999us, false, {Start}, Normal, 0, "(RLIMIT_RTTIME, 49 ms)"},
        PolicyCase{"HardLimitAtTheLeast", 50ms, true, {Start}, RT, 0, "granted"},
        PolicyCase{"HardLimitAtZero", 0us, true, {Start}, Normal, 0, "(RLIMIT_RTTIME, 0 ms)"}),
    somnolux::testing::RowName{});

TEST(RealtimePolicy, AskedForNothingWhereTheLimitCannotBeSet)
{
    FakeBackend backend;
    backend.canLimit = false;
    backend.mayTakeRealtime = true;
    Lines diagnostics;
    RealtimePolicy policy(backend, diagnostics);
    policy.exerciseStarted();
    EXPECT_EQ(backend.thread, Priority::Normal);
    EXPECT_EQ(backend.asked, 0);
    ASSERT_EQ(diagnostics.lines.size(), 1U);
    EXPECT_NE(diagnostics.lines[0].find("could not be limited"), std::string::npos);
}

} // namespace
} // namespace somnolux::app
