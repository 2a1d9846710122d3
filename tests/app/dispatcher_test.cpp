// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dispatcher.h"
#include "engine/control_model.h"
#include "engine/unit_variables.h"
#include "tests/app/recording_error_box_and_exit.h"
#include "tests/row_name.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

using testing::RecordingDiagnostics;
using testing::RecordingErrorBoxAndExit;

// Writes down "started <sender>" and "finished <sender>".
class RecordingObserver final : public HandlerObserver {
public:
    // The journal is held by reference and must outlive the observer. The name goes before each
    // entry, so the default empty name gives "started Timer2" and "first " gives "first started
    // Timer2".
    explicit RecordingObserver(std::vector<std::string>& journal, std::string name = "")
        : journal_(journal), name_(std::move(name))
    {
    }
    void handlerStarted(TForm1::Sender sender) override { note("started", sender); }
    void handlerFinished(TForm1::Sender sender) override { note("finished", sender); }

private:
    void note(const char* what, TForm1::Sender sender)
    {
        // The sender is read as a std::string. An observer attached here therefore works only
        // while each dispatch passes the address of a std::string, such as timer2 or button5.
        journal_.push_back(name_ + what + " " + *static_cast<const std::string*>(sender));
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

// A binding that refuses to start Timer1, the way a system out of timers
// does.
class RefusingTimer1 final : public ChangeListener {
public:
    void propertyChanged(PropertyId id) override
    {
        // Only Timer1Enabled is refused and every other property change passes, so the handler
        // gets as far as enabling Timer1.
        if (id == PropertyId::Timer1Enabled)
            throw std::runtime_error("Not enough timers available");
    }
};

// Members are built in declaration order. The form needs unit and controls, and the dispatcher
// needs the form, both recorders and the counter, so each is declared before its user. The
// dispatcher's last argument is what it calls to stop the timers, and timerStops counts those
// calls.
class DispatcherTest : public ::testing::Test {
protected:
    UnitVariables unit;
    ControlModel controls;
    TForm1 form{unit, controls};
    RecordingErrorBoxAndExit errorBoxAndExit;
    RecordingDiagnostics diagnostics;
    int timerStops = 0;
    Dispatcher dispatcher{form, errorBoxAndExit, diagnostics, [this] { ++timerStops; }};

    // Senders the observer can name.
    const std::string timer2 = "Timer2";
    const std::string button5 = "Button5";
};

TEST_F(DispatcherTest, AnErrorEndsOnlyItsHandlerAndIsShownInABox)
{
    // A counter that is not a number makes the Button4Click tick fail, and the box text quotes the
    // bad value, here "x".
    controls.Label3.Caption = "x"sv;
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);

    ASSERT_EQ(errorBoxAndExit.boxes.size(), 1U);
    EXPECT_NE(errorBoxAndExit.boxes[0].find("\"x\""), std::string::npos)
        << errorBoxAndExit.boxes[0];
    EXPECT_EQ(controls.Label1.Caption, ""s); // the tick stopped at its counter
    // There is no report either, because a report is only for an error while a box is already
    // open.
    EXPECT_TRUE(diagnostics.reports.empty());
    EXPECT_FALSE(dispatcher.isHalted());

    // The loop goes on: the next tick with a good counter runs whole.
    controls.Label3.Caption = "0"sv;
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    // A good tick adds one to the counter, so "0" becomes "1", and no second box appears.
    EXPECT_EQ(controls.Label3.Caption, "1"s);
    EXPECT_EQ(errorBoxAndExit.boxes.size(), 1U);
}

TEST_F(DispatcherTest, ARefusedTimerIsAnErrorAndTheEarlierStepsStay)
{
    RefusingTimer1 binding;
    controls.setBinding(&binding);
    dispatcher.dispatch(&TForm1::Button3Click, &button5);
    // The box shows the refusal's own message and nothing more.
    EXPECT_EQ(errorBoxAndExit.boxes, std::vector{"Not enough timers available"s});
    EXPECT_TRUE(controls.Panel1.Visible); // the step after the timer never ran
    // The binding is a local of this test, so it is detached before it is destroyed while controls
    // lives on.
    controls.setBinding(nullptr);
}

// Timers keep ticking while a box is open: errors meanwhile are reported,
// not shown in a pile of boxes; once the box is closed the next error is a
// box again.
TEST_F(DispatcherTest, OneErrorBoxAtATimeTheRestGoToTheErrorDiagnostics)
{
    controls.Label3.Caption = "x"sv;
    // whileShowing runs while the first box is open. The counter is changed to "y" so the two
    // nested failures can be told apart from the boxed "x".
    errorBoxAndExit.whileShowing = [&] {
        controls.Label3.Caption = "y"sv;
        dispatcher.dispatch(&TForm1::Button4Click, &timer2);
        dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    };
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);

    ASSERT_EQ(errorBoxAndExit.boxes.size(), 1U);
    // There is one box for "x" and one Errors report for each of the two ticks that failed while
    // it was open.
    ASSERT_EQ(diagnostics.reports.size(), 2U);
    for (const auto& report : diagnostics.reports) {
        EXPECT_EQ(report.topic, DiagnosticTopic::Errors);
        EXPECT_NE(report.message.find("\"y\""), std::string::npos) << report.message;
    }

    // The box has closed by now, so this failure, still on "y", is a second box and adds no
    // report.
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    EXPECT_EQ(errorBoxAndExit.boxes.size(), 2U);
    EXPECT_EQ(diagnostics.reports.size(), 2U);
}

// A box that cannot be shown does not leave every later error unshown.
TEST_F(DispatcherTest, ABoxThatFailsToOpenLeavesTheNextErrorABox)
{
    struct BoxFailure {};
    controls.Label3.Caption = "x"sv;
    // Showing the box throws, and dispatch lets that exception out to the caller.
    errorBoxAndExit.whileShowing = [] { throw BoxFailure{}; };
    EXPECT_THROW(dispatcher.dispatch(&TForm1::Button4Click, &timer2), BoxFailure);
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    // Both failures were recorded as boxes and none as a report, so the failed show did not leave
    // a box counted as open.
    EXPECT_EQ(errorBoxAndExit.boxes.size(), 2U);
    EXPECT_TRUE(diagnostics.reports.empty());
}

TEST_F(DispatcherTest, TheHaltStopsTheTimersEndsTheLoopAndNothingRunsAfterIt)
{
    std::vector<std::string> journal;
    RecordingObserver observer(journal);
    dispatcher.addHandlerObserver(observer);

    // Button8Click is the halt: it stops the timers once and asks the front end to quit with 0.
    dispatcher.dispatch(&TForm1::Button8Click, &timer2);
    EXPECT_TRUE(dispatcher.isHalted());
    EXPECT_EQ(timerStops, 1);
    EXPECT_EQ(errorBoxAndExit.quits, std::vector{0});

    dispatcher.dispatch(&TForm1::Button5Click, &button5);
    dispatcher.click(&TForm1::Button5Click, &button5, {true, true});
    dispatcher.invoke("Button4Click", &timer2);
    // After the halt, a dispatch, a click and an invoke by name all do nothing. The captions keep
    // their start values, and the observer heard only the halting handler.
    EXPECT_EQ(controls.Button5.Caption, " Норма "s);
    EXPECT_EQ(controls.Label3.Caption, "0"s);
    EXPECT_EQ(journal, (std::vector{"started Timer2"s, "finished Timer2"s}));
    EXPECT_EQ(timerStops, 1);
    EXPECT_EQ(errorBoxAndExit.quits.size(), 1U);
    EXPECT_TRUE(errorBoxAndExit.boxes.empty());
}

// The ten-minute limit may fall while an error box is open: the halt still
// ends the loop, and the tick after it is not run.
TEST_F(DispatcherTest, TheHaltWhileABoxIsOpenStillEndsEverything)
{
    controls.Label3.Caption = "x"sv;
    errorBoxAndExit.whileShowing = [&] {
        // The halt comes from inside the box. The tick after it has a good counter but must not
        // run, so Label3 stays "0" instead of becoming "1".
        dispatcher.dispatch(&TForm1::Button8Click, &timer2);
        controls.Label3.Caption = "0"sv;
        dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    };
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    EXPECT_EQ(errorBoxAndExit.quits, std::vector{0});
    EXPECT_EQ(controls.Label3.Caption, "0"s);
    EXPECT_TRUE(dispatcher.isHalted());
}

// Closing the window ends the loop by itself: the dispatcher stops the
// timers and handles nothing more, a tick already waiting or a click alike,
// and asks the front end for no second end.
TEST_F(DispatcherTest, AfterTheCloseTheTimersStopAndNothingIsHandled)
{
    controls.Label3.Caption = "0"sv;
    EXPECT_TRUE(dispatcher.isOpen());
    // close() stops the timers itself. Unlike the halt, it asks for no quit, and isHalted stays
    // false.
    dispatcher.close();
    EXPECT_FALSE(dispatcher.isOpen());
    EXPECT_EQ(timerStops, 1);

    dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    dispatcher.click(&TForm1::Button5Click, &button5, {true, true});
    EXPECT_EQ(controls.Label3.Caption, "0"s);
    EXPECT_EQ(controls.Button5.Caption, " Норма "s);
    EXPECT_TRUE(errorBoxAndExit.quits.empty());
    EXPECT_FALSE(dispatcher.isHalted());
}

struct ClickCase {
    std::string_view name;
    // The state is {visible, enabled}, as the cases below read it.
    ButtonState state;
    bool clicks;
};

class ButtonClicks : public DispatcherTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClicks, OnlyAVisibleAndEnabledButtonClicks)
{
    const ClickCase& c = GetParam();
    dispatcher.click(&TForm1::Button5Click, &button5, c.state);
    // Button5Click turns " Норма " into " Экстра ", so an unchanged caption means the click was
    // dropped.
    EXPECT_EQ(controls.Button5.Caption, c.clicks ? " Экстра "s : " Норма "s);
}

INSTANTIATE_TEST_SUITE_P(Reachability, ButtonClicks,
                         ::testing::Values(ClickCase{"VisibleAndEnabled", {true, true}, true},
                                           ClickCase{"Hidden", {false, true}, false},
                                           ClickCase{"Disabled", {true, false}, false},
                                           ClickCase{"HiddenAndDisabled", {false, false}, false}),
                         testing::RowName{});

TEST_F(DispatcherTest, ObserversHearEveryHandlerStartAndEndInOrderEvenAnErrorOne)
{
    std::vector<std::string> journal;
    RecordingObserver first(journal, "first ");
    RecordingObserver second(journal, "second ");
    dispatcher.addHandlerObserver(first);
    dispatcher.addHandlerObserver(second);
    // Adding an observer that is already added throws std::logic_error, and the journal below
    // shows it was not added a second time.
    EXPECT_THROW(dispatcher.addHandlerObserver(first), std::logic_error);

    dispatcher.dispatch(&TForm1::Button5Click, &button5);
    controls.Label3.Caption = "x"sv;
    // The failing tick still reaches every observer's finish, in the order the observers were
    // added.
    dispatcher.dispatch(&TForm1::Button4Click, &timer2);
    dispatcher.removeHandlerObserver(first);
    dispatcher.dispatch(&TForm1::Button5Click, &button5);

    EXPECT_EQ(journal, (std::vector{"first started Button5"s, "second started Button5"s,
                                    "first finished Button5"s, "second finished Button5"s,
                                    "first started Timer2"s, "second started Timer2"s,
                                    "first finished Timer2"s, "second finished Timer2"s,
                                    "second started Button5"s, "second finished Button5"s}));
}

TEST_F(DispatcherTest, InvokeRunsAHandlerByItsNameAndRefusesAnUnknownName)
{
    // invoke finds the handler by its name. A name the form does not have, the empty one included,
    // throws std::invalid_argument.
    dispatcher.invoke("Button5Click", &button5);
    EXPECT_EQ(controls.Button5.Caption, " Экстра "s);
    EXPECT_THROW(dispatcher.invoke("Button99Click", &button5), std::invalid_argument);
    EXPECT_THROW(dispatcher.invoke("", &button5), std::invalid_argument);
}

} // namespace
} // namespace somnolux::app
