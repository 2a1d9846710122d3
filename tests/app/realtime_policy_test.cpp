// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/realtime_policy.h"
#include "engine/control_model.h"
#include "engine/unit_variables.h"
#include "tests/app/realtime_lines.h"
#include "tests/row_name.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::chrono_literals;

// A thread's scheduling as the kernel would keep it: the service and the
// process change it, the policy only reads it. Linux's terms by default; a
// platform without a CPU limit or a service (Windows) has neither.
class FakeBackend : public RealtimeBackend, public RealtimeCpuLimit {
public:
    std::optional<std::chrono::microseconds> hardLimit; // none: unlimited
    bool canLimit = true;
    bool mayTakeRealtime = false;
    bool hasCpuLimit = true;
    bool hasService = true;
    Priority thread = Priority::Normal;
    int asked = 0;
    int givenBack = 0;
    bool limited = false;
    std::vector<std::string>* journal = nullptr; // raises and givings back, in order

    RealtimeCpuLimit* cpuLimit() override { return hasCpuLimit ? this : nullptr; }
    std::optional<std::chrono::microseconds> hardRealtimeCpuLimit() override { return hardLimit; }
    bool limitRealtimeCpu() override { return limited = canLimit; }
    bool takeRealtime() override
    {
        note("raise");
        if (mayTakeRealtime)
            thread = Priority::Realtime;
        return mayTakeRealtime;
    }
    bool askService() override
    {
        asked += hasService ? 1 : 0;
        return hasService;
    }
    Priority current() override { return thread; }
    void giveBack() override
    {
        note("give back");
        ++givenBack;
        thread = Priority::Normal;
    }
    std::string grantText(Priority granted) override
    {
        switch (granted) {
        case Priority::Realtime:
            return "realtime priority (SCHED_RR 10) granted";
        case Priority::Raised:
            return "raised priority (nice -15) granted";
        case Priority::Normal:
            break;
        }
        return "normal priority";
    }

private:
    void note(const char* what)
    {
        if (journal != nullptr)
            journal->emplace_back(what);
    }
};

using Lines = RealtimeLines;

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

// Windows' terms: the scheduler keeps the desktop's share itself and there
// is no service; a raise may hold a setting of the system (the timer
// period) while the thread kept normal scheduling, and it is given back all
// the same.
TEST(RealtimePolicy, WithoutALimitOrAServiceWhatTheRaiseGotIsSaidAndGivenBack)
{
    FakeBackend backend;
    backend.hasCpuLimit = false;
    backend.hasService = false;
    backend.canLimit = false; // never consulted here
    Lines diagnostics;
    RealtimePolicy policy(backend, diagnostics);
    policy.exerciseStarted();
    EXPECT_FALSE(policy.isAsking());
    EXPECT_FALSE(backend.limited);
    ASSERT_EQ(diagnostics.lines, std::vector<std::string>{"normal priority"});
    policy.exerciseStopped();
    EXPECT_EQ(backend.givenBack, 1);

    backend.mayTakeRealtime = true;
    policy.exerciseStarted();
    EXPECT_EQ(diagnostics.lines.back(), "realtime priority (SCHED_RR 10) granted");
    EXPECT_EQ(backend.asked, 0);
}

// The form's timers as the front end would make them: arming is written
// down, ticks come when the test says.
class JournalTickSource final : public TickSource {
public:
    JournalTickSource(std::string_view name, std::vector<std::string>& journal)
        : name_(name), journal_(journal)
    {
    }
    bool arm(std::chrono::milliseconds interval) override
    {
        journal_.push_back("arm " + name_);
        interval_ = interval;
        return true;
    }
    void disarm() override { interval_ = std::chrono::milliseconds{0}; }
    bool isRunning() const override { return interval_.count() > 0; }
    std::chrono::milliseconds interval() const override { return interval_; }
    std::chrono::nanoseconds nextDeadline() const override { return {}; }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    std::chrono::milliseconds interval_{0};
};

// The model's timer properties forwarded to the timers, as each front end's
// binding does.
class TimerBinding final : public ChangeListener {
public:
    TimerBinding(const ControlModel& model, ExerciseTimers& timers) : model_(model), timers_(timers)
    {
    }
    void propertyChanged(PropertyId id) override
    {
        const ControlModel::Timer* timers[] = {&model_.Timer1, &model_.Timer2, &model_.Timer3};
        const auto index =
            static_cast<std::size_t>(id) - static_cast<std::size_t>(PropertyId::Timer1Enabled);
        if (static_cast<std::size_t>(id) < static_cast<std::size_t>(PropertyId::Timer1Enabled))
            return;
        const ControlModel::Timer& timer = *timers[index / 2];
        timers_.apply(static_cast<int>(index / 2) + 1, timer.Enabled, timer.Interval);
    }

private:
    const ControlModel& model_;
    ExerciseTimers& timers_;
};

// An error box whose event loop runs `whileShowing` once.
class ShowingErrorBox final : public ErrorBoxAndExit {
public:
    std::function<void()> whileShowing;
    void showError(std::string_view /*message*/) override
    {
        if (auto during = std::exchange(whileShowing, nullptr))
            during();
    }
    void quit(int /*exitCode*/) override {}
};

class HandlerJournal final : public HandlerObserver {
public:
    explicit HandlerJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void handlerStarted(TForm1::Sender /*sender*/) override { journal_.emplace_back("started"); }
    void handlerFinished(TForm1::Sender /*sender*/) override { journal_.emplace_back("finished"); }

private:
    std::vector<std::string>& journal_;
};

// The exercise as a front end runs it: the engine's handlers through the
// dispatcher, the timers they start, and the policy following both.
struct FollowedExercise {
    std::vector<std::string> journal;
    UnitVariables unit;
    ControlModel model;
    TForm1 form{unit, model};
    ExerciseTimers timers{[this](std::string_view name) {
        return std::make_unique<JournalTickSource>(name, journal);
    }};
    TimerBinding binding{model, timers};
    ShowingErrorBox errorBoxAndExit;
    Lines diagnostics;
    Dispatcher dispatcher{form, errorBoxAndExit, diagnostics, [this] { timers.stopAll(); }};
    HandlerJournal handlers{journal};
    FakeBackend backend;

    FollowedExercise()
    {
        backend.mayTakeRealtime = true;
        backend.journal = &journal;
        model.setBinding(&binding);
        dispatcher.addHandlerObserver(handlers); // before the policy: heard first
    }
    ~FollowedExercise() { model.setBinding(nullptr); }
    FollowedExercise(const FollowedExercise&) = delete;
    FollowedExercise& operator=(const FollowedExercise&) = delete;
};

enum class Act {
    ClickStart,           // Button3Click: Timer1, then the ten-minute Timer3
    Tick,                 // Button1Click, as Timer1 runs it
    Halt,                 // Button8Click, the ten-minute limit
    Close,                // the window goes: every timer stops
    StartOutsideHandlers, // a timer started by no handler
    RefuseTimer3,         // the system has no third timer: an error box
    CloseInTheBox,        // the window goes while the box is open
    TickInTheBox,         // Timer1 ticks while the box is open
};

struct FollowCase {
    std::string_view name;
    std::vector<Act> acts;
    std::vector<std::string> journal;
};

class RealtimePolicyFollowTest : public ::testing::TestWithParam<FollowCase> {};

TEST_P(RealtimePolicyFollowTest, RaisesAfterTheStartsHandlerGivesBackAtOnce)
{
    const FollowCase& c = GetParam();
    FollowedExercise x;
    {
        RealtimePolicy policy(x.backend, x.diagnostics);
        policy.follow(x.timers, x.dispatcher);
        for (const Act act : c.acts) {
            switch (act) {
            case Act::ClickStart:
                x.dispatcher.dispatch(&TForm1::Button3Click, nullptr);
                break;
            case Act::Tick:
                x.dispatcher.dispatch(&TForm1::Button1Click, nullptr);
                break;
            case Act::Halt:
                x.dispatcher.dispatch(&TForm1::Button8Click, nullptr);
                break;
            case Act::Close:
                x.timers.stopAll();
                break;
            case Act::StartOutsideHandlers:
                x.timers.apply(1, true, std::chrono::milliseconds{50});
                break;
            case Act::RefuseTimer3:
                x.timers.setProvider([](int number) { return number != 3; });
                break;
            case Act::CloseInTheBox:
                x.errorBoxAndExit.whileShowing = [&x] { x.timers.stopAll(); };
                break;
            case Act::TickInTheBox:
                x.errorBoxAndExit.whileShowing = [&x] {
                    x.dispatcher.dispatch(&TForm1::Button1Click, nullptr);
                };
                break;
            }
        }
        x.journal.emplace_back("policy goes");
    }
    // Stopped after the policy went, the timers no longer reach it.
    x.timers.stopAll();
    EXPECT_EQ(x.journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealtimePolicyFollowTest,
    ::testing::Values(
        FollowCase{"IdleNothingRaised", {}, {"policy goes", "give back"}},
        FollowCase{"RaisedOnceTheStartsHandlerReturned",
                   {Act::ClickStart},
                   {"started", "arm Timer1", "arm Timer3", "finished", "raise", "policy goes",
                    "give back"}},
        FollowCase{"TicksRaiseNothingMore",
                   {Act::ClickStart, Act::Tick, Act::Tick, Act::Close},
                   {"started", "arm Timer1", "arm Timer3", "finished", "raise", "started",
                    "finished", "started", "finished", "give back", "policy goes", "give back"}},
        FollowCase{"GivenBackInsideTheHaltsHandler",
                   {Act::ClickStart, Act::Halt},
                   {"started", "arm Timer1", "arm Timer3", "finished", "raise", "started",
                    "give back", "finished", "policy goes", "give back"}},
        FollowCase{"StartedByNoHandlerRaisedAtOnce",
                   {Act::StartOutsideHandlers, Act::Close},
                   {"arm Timer1", "raise", "give back", "policy goes", "give back"}},
        FollowCase{"EndedBeforeItsHandlerReturnedNeverRaised",
                   {Act::RefuseTimer3, Act::CloseInTheBox, Act::ClickStart},
                   {"started", "arm Timer1", "give back", "finished", "policy goes", "give back"}},
        // A tick inside the box the start's handler opened is a handler of
        // its own; the raise still waits for the start's.
        FollowCase{"TicksInTheStartsErrorBoxWaitWithIt",
                   {Act::RefuseTimer3, Act::TickInTheBox, Act::ClickStart},
                   {"started", "arm Timer1", "started", "finished", "finished", "raise",
                    "policy goes", "give back"}}),
    somnolux::testing::RowName{});

TEST(RealtimePolicy, FollowsOneExerciseOnly)
{
    FollowedExercise x;
    RealtimePolicy policy(x.backend, x.diagnostics);
    policy.follow(x.timers, x.dispatcher);
    EXPECT_THROW(policy.follow(x.timers, x.dispatcher), std::logic_error);
}

} // namespace
} // namespace somnolux::app
