// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form's events reach its handlers through the layer: a front end only
// reports that a timer ticked or a button was clicked.
#include "app/form_events.h"
#include "engine/control_model.h"
#include "engine/unit_variables.h"
#include "tests/app/fake_tick_source.h"
#include "tests/app/recording_error_box_and_exit.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::app {
namespace {

using namespace std::string_literals;

// What a handler leaves behind that tells one handler from another.
struct Trace {
    std::string label1, label2, label3, label5;
    bool image1 = false, image2 = false;
    std::vector<int> quits;
    friend bool operator==(const Trace&, const Trace&) = default;
};

void PrintTo(const Trace& t, std::ostream* out)
{
    *out << "labels \"" << t.label1 << "\" \"" << t.label2 << "\" counters " << t.label3 << "/"
         << t.label5 << " pictures " << t.image1 << t.image2 << " quits " << t.quits.size();
}

// A form on fake timers and a recording front end, its ticks bound.
struct BoundForm {
    BoundForm() { bindTimerTicks(timers.timers, dispatcher); }

    Trace trace() const
    {
        return {model.Label1.Caption, model.Label2.Caption, model.Label3.Caption,
                model.Label5.Caption, model.Image1.Visible, model.Image2.Visible,
                errorBoxAndExit.quits};
    }

    UnitVariables unit;
    ControlModel model;
    TForm1 form{unit, model};
    testing::FakeTimers timers;
    testing::RecordingErrorBoxAndExit errorBoxAndExit;
    testing::RecordingDiagnostics diagnostics;
    Dispatcher dispatcher{form, errorBoxAndExit, diagnostics, [this] { timers.timers.stopAll(); }};
};

// Writes down each handler's sender.
class SenderLog final : public HandlerObserver {
public:
    std::vector<TForm1::Sender> senders;
    void handlerStarted(TForm1::Sender sender) override { senders.push_back(sender); }
    void handlerFinished(TForm1::Sender) override {}
};

// The same run on a form of its own, the handler called by its name.
Trace traceOfHandler(std::string_view handlerName, int times)
{
    BoundForm twin;
    for (int i = 0; i < times; ++i)
        twin.dispatcher.invoke(handlerName, nullptr);
    return twin.trace();
}

// Written out apart from the timer table: a tick bound to the wrong
// handler fails.
struct TickCase {
    std::string_view name;
    int timer;
    std::string_view handler;
};

class TimerTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimerTicks, EachTickRunsItsTimersHandlerWithTheTickSourceAsSender)
{
    const TickCase& c = GetParam();
    BoundForm f;
    SenderLog log;
    f.dispatcher.addHandlerObserver(log);
    f.timers.source(c.timer).fire();
    f.timers.source(c.timer).fire();

    EXPECT_EQ(f.trace(), traceOfHandler(c.handler, 2));
    EXPECT_NE(f.trace(), BoundForm().trace()) << "the handler left no trace";
    EXPECT_EQ(log.senders.size(), f.errorBoxAndExit.quits.empty() ? 2U : 1U);
    for (TForm1::Sender sender : log.senders)
        EXPECT_EQ(sender, &f.timers.timers.timer(c.timer));
}

INSTANTIATE_TEST_SUITE_P(
    EveryTimer, TimerTicks,
    ::testing::Values(TickCase{"Timer1_runs_the_lucid_tick", 1, "Button1Click"},
                      TickCase{"Timer2_runs_the_treatment_tick", 2, "Button4Click"},
                      TickCase{"Timer3_ends_the_program", 3, "Button8Click"}),
    testing::RowName{});

TEST(TimerTicks, NothingTicksAfterTheHaltOrTheClose)
{
    BoundForm halted;
    halted.timers.source(3).fire(); // the ten minutes are up
    const Trace atHalt = halted.trace();
    halted.timers.source(1).fire();
    halted.timers.source(2).fire();
    EXPECT_EQ(halted.trace(), atHalt);
    EXPECT_EQ(halted.errorBoxAndExit.quits, std::vector{0});

    BoundForm closed;
    closed.dispatcher.close();
    for (int timer = 1; timer <= 3; ++timer)
        closed.timers.source(timer).fire();
    EXPECT_EQ(closed.trace(), BoundForm().trace());
}

// Every button the form description binds, and some controls it binds to
// nothing; written out apart from the form table.
struct ClickBindingCase {
    std::string_view name;
    std::string_view handler; // empty: none
};

class ClickBinding : public ::testing::TestWithParam<ClickBindingCase> {};

TEST_P(ClickBinding, TheFormTableNamesEachButtonsHandler)
{
    const ClickBindingCase& c = GetParam();
    const ControlDescription* row = findControl(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(clickHandlerOf(*row), c.handler.empty() ? nullptr : handlerNamed(c.handler));
}

INSTANTIATE_TEST_SUITE_P(
    Form1, ClickBinding,
    ::testing::Values(
        ClickBindingCase{"Button1", "Button1Click"}, ClickBindingCase{"Button2", "Button2Click"},
        ClickBindingCase{"Button3", "Button3Click"}, ClickBindingCase{"Button4", "Button4Click"},
        ClickBindingCase{"Button5", "Button5Click"}, ClickBindingCase{"Button6", "Button6Click"},
        ClickBindingCase{"Button7", "Button7Click"}, ClickBindingCase{"Button8", "Button8Click"},
        ClickBindingCase{"Button9", "Button3Click"}, ClickBindingCase{"Label1", ""},
        ClickBindingCase{"Panel1", ""}, ClickBindingCase{"PageControl1", ""}),
    testing::RowName{});

TEST(ClickBinding, AHandlerTheFormDoesNotHaveIsAFaultOfTheDescription)
{
    ControlDescription row;
    row.name = "Button3";
    row.kind = ControlKind::Button;
    row.onClick = "Button3Clik";
    try {
        clickHandlerOf(row);
        FAIL() << "a misspelt handler was bound";
    } catch (const std::logic_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Button3 "), std::string::npos) << message;
        EXPECT_NE(message.find("Button3Clik"), std::string::npos) << message;
    }
}

TEST(ClickBinding, AClickReachesTheHandlerOfItsRowThroughTheDispatcher)
{
    BoundForm f;
    const ControlDescription& speed = *findControl("Button5");
    f.dispatcher.click(clickHandlerOf(speed), &speed, {true, true});
    EXPECT_EQ(f.model.Button5.Caption, " Экстра "s);
}

} // namespace
} // namespace somnolux::app
