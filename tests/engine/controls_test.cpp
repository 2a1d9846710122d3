// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/control_model.h"
#include "engine/handler_names.h"
#include "engine/handlers.h"
#include "tests/engine/engine_fixture.h"
#include "tests/engine/recording_listener.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>

namespace somnolux {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using testing::RecordingListener;

class ExerciseControls : public testing::EngineTest {
protected:
    RecordingListener listener;

    // Every control change in these tests is recorded by this listener, bound before the test body
    // runs.
    void SetUp() override { controls.setBinding(&listener); }
};

struct ToggleCase {
    const char* name;
    // Chooses both the caption that is written and the handler that is clicked.
    int button; // 5, 6 or 7
    const char* before;
    const char* after;
};

// Lists and reports the row by its name rather than by its bytes.
void PrintTo(const ToggleCase& row, std::ostream* out)
{
    *out << row.name;
}

using ModeToggle = testing::EngineTestWithRows<ToggleCase>;

TEST_P(ModeToggle, WritesTheOtherCaptionOrElseTheInitialOne)
{
    const ToggleCase& tc = GetParam();
    // A reference to the chosen button's caption, so the write before the click and the check
    // after it touch the same property.
    auto& caption = tc.button == 5   ? controls.Button5.Caption
                    : tc.button == 6 ? controls.Button6.Caption
                                     : controls.Button7.Caption;
    caption = std::string_view(tc.before);
    if (tc.button == 5)
        form.Button5Click(nullptr);
    else if (tc.button == 6)
        form.Button6Click(nullptr);
    else
        form.Button7Click(nullptr);
    EXPECT_EQ(caption, std::string(tc.after));
}

// A caption that is exactly one known mode goes to the other one. Anything else, such as missing
// spaces, lower case, a foreign caption or an empty one, goes to that button's initial caption.
INSTANTIATE_TEST_SUITE_P(
    Captions, ModeToggle,
    ::testing::Values(ToggleCase{"NormalToExtra", 5, " Норма ", " Экстра "},
                      ToggleCase{"ExtraToNormal", 5, " Экстра ", " Норма "},
                      ToggleCase{"NormalWithoutSpacesToNormal", 5, "Норма", " Норма "},
                      ToggleCase{"LowerCaseNormalToNormal", 5, " норма ", " Норма "},
                      ToggleCase{"SyncToAsync", 6, " Синхр ", " Асинхр "},
                      ToggleCase{"AsyncToSync", 6, " Асинхр ", " Синхр "},
                      ToggleCase{"ForeignSyncCaptionToSync", 6, "something else", " Синхр "},
                      ToggleCase{"EmptySyncCaptionToSync", 6, "", " Синхр "},
                      ToggleCase{"ForbidToAllow", 7, " Запретить ", " Разрешить "},
                      ToggleCase{"AllowToForbid", 7, " Разрешить ", " Запретить "},
                      ToggleCase{"ForbidWithoutTrailingSpaceToForbid", 7, " Запретить",
                                 " Запретить "}),
    testing::RowName());

TEST_F(ExerciseControls, SpeedToggleSetsBothTickIntervals)
{
    form.Button5Click(nullptr);
    // From the initial normal caption, one click goes to extra speed: 20 ms for both tick timers.
    EXPECT_EQ(controls.Timer1.Interval, milliseconds{20});
    EXPECT_EQ(controls.Timer2.Interval, milliseconds{20});
    EXPECT_EQ(controls.Timer3.Interval, milliseconds{600000}); // the limit never follows the speed
    form.Button5Click(nullptr);
    EXPECT_EQ(controls.Timer1.Interval, milliseconds{50});
    EXPECT_EQ(controls.Timer2.Interval, milliseconds{50});
    // From normal, three clicks go extra, normal, extra, so the run ends at 20 ms.
    for (int i = 0; i < 3; ++i)
        form.Button5Click(nullptr);
    EXPECT_EQ(controls.Timer1.Interval, milliseconds{20}); // odd count of clicks: extra speed

    // A foreign caption goes back to normal speed.
    controls.Button5.Caption = "???"sv;
    form.Button5Click(nullptr);
    EXPECT_EQ(controls.Timer2.Interval, milliseconds{50});
    // Timer1 was never enabled; a toggle writes intervals and nothing else.
    EXPECT_FALSE(controls.Timer1.Enabled); // toggles never start anything
}

TEST_F(ExerciseControls, LucidStartArmsTickAndLimitClearsFlagsAndShowsImage1)
{
    // Sets the state the start must clear, so finding it false afterwards shows that the start
    // wrote it.
    unit.TickParityA = unit.TickParityB = unit.PictureToggle = true;
    unit.CurrentPhrase = "kept";
    controls.Image2.Visible = true;
    listener.changes.clear();

    form.Button3Click(nullptr);

    // Reports come in the order of the writes: the timers are armed first, then the panel is
    // hidden, then the pictures are set. Image2 is reported only because the test had made it
    // visible.
    EXPECT_EQ(listener.changes, (std::vector{PropertyId::Timer1Enabled, PropertyId::Timer3Enabled,
                                             PropertyId::Panel1Visible, PropertyId::Image1Visible,
                                             PropertyId::Image2Visible}));
    EXPECT_TRUE(controls.Timer1.Enabled);
    EXPECT_TRUE(controls.Timer3.Enabled);
    EXPECT_FALSE(controls.Timer2.Enabled);
    EXPECT_FALSE(controls.Panel1.Visible);
    EXPECT_FALSE(unit.TickParityA || unit.TickParityB || unit.PictureToggle);
    EXPECT_TRUE(controls.Image1.Visible);
    EXPECT_FALSE(controls.Image2.Visible);
    EXPECT_EQ(unit.CurrentPhrase, "kept"); // the start resets nothing else
    // The start does not touch Label3, which keeps its initial "0".
    EXPECT_EQ(controls.Label3.Caption, "0"s);
}

TEST_F(ExerciseControls, TreatmentStartArmsOnlyItsTickAndHidesThePanel)
{
    unit.TickParityA = unit.PictureToggle = true;
    form.Button2Click(nullptr);

    EXPECT_EQ(listener.changes,
              (std::vector{PropertyId::Timer2Enabled, PropertyId::Panel1Visible}));
    EXPECT_TRUE(controls.Timer2.Enabled);
    EXPECT_FALSE(controls.Timer3.Enabled); // no limit
    // Unlike the lucid start, the treatment start leaves these flags as it found them.
    EXPECT_TRUE(unit.TickParityA && unit.PictureToggle);
    EXPECT_FALSE(controls.Image1.Visible || controls.Image2.Visible);
}

TEST_F(ExerciseControls, AStartWhoseTimerCannotBeHadStopsAtThatStep)
{
    struct NoTimers : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Throwing while Timer1Enabled is reported makes the very first write of the start fail.
    listener.onChange = [](PropertyId id) {
        if (id == PropertyId::Timer1Enabled)
            throw NoTimers("no timer");
    };
    EXPECT_THROW(form.Button3Click(nullptr), NoTimers);
    // Nothing after the failed step ran: the panel is still shown, the limit timer is off and no
    // picture is up.
    EXPECT_TRUE(controls.Panel1.Visible);
    EXPECT_FALSE(controls.Timer3.Enabled);
    EXPECT_FALSE(controls.Image1.Visible);
}

TEST_F(ExerciseControls, TheHaltEndsTheHandlerWithExitCodeZero)
{
    form.Button3Click(nullptr);
    listener.changes.clear();
    try {
        // Button8Click does not return; it leaves by throwing ProcessHalt, so reaching the next
        // line is a failure.
        form.Button8Click(nullptr);
        FAIL() << "the halt returned";
    } catch (const ProcessHalt& halt) {
        EXPECT_EQ(halt.exitCode, 0);
    }
    // The halt writes no control on its way out.
    EXPECT_TRUE(listener.changes.empty());
}

} // namespace
} // namespace somnolux

namespace somnolux {
namespace {

using HandlerNames = testing::EngineTest;

TEST_F(HandlerNames, EachNameCallsItsOwnHandler)
{
    // handlerNamed gives a pointer to a member function of TForm1, which is called here on the
    // fixture's form.
    auto call = [&](std::string_view name) { (form.*handlerNamed(name))(nullptr); };

    call("Button5Click");
    EXPECT_EQ(controls.Button5.Caption.value(), " Экстра ");
    call("Button6Click");
    EXPECT_EQ(controls.Button6.Caption.value(), " Асинхр ");
    call("Button7Click");
    EXPECT_EQ(controls.Button7.Caption.value(), " Разрешить ");
    call("Button2Click");
    EXPECT_TRUE(controls.Timer2.Enabled);
    call("Button3Click");
    EXPECT_TRUE(controls.Timer1.Enabled && controls.Timer3.Enabled);
    call("Button4Click");
    // Some handlers show their effect only in the unit variables, so each call is checked by the
    // state it alone writes.
    EXPECT_EQ(unit.RunningPhrase, "Мой организм сильный");
    call("Button1Click");
    // Button1Click is the tick, which advances Label5 from its initial value to "1".
    EXPECT_EQ(controls.Label5.Caption.value(), "1");
    EXPECT_THROW(call("Button8Click"), ProcessHalt);
}

TEST_F(HandlerNames, UnknownOrMisspelledNamesHaveNoHandler)
{
    // Lookup is exact: a different case, a trailing space or the name of another event all miss.
    for (const auto* name : {"", "Button9Click", "button1click", "Button1Click ", "FormCreate"})
        EXPECT_EQ(handlerNamed(name), nullptr) << name;
}

} // namespace
} // namespace somnolux
