// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keyboard_rules.h"

#include <gtest/gtest.h>
#include <string_view>

namespace somnolux::app {
namespace {

// One row of the key table: a press, the kind of control that has the focus, whether that control
// sits in a group box, and the outcome `keyOutcome` must give; `name` labels the row when it
// fails.
struct KeyCase {
    std::string_view name;
    KeyPress press;
    FocusOn focus;
    // The table's arrow rows depend on this: plain Right on a button gives NextInGroup when it is
    // true and AsUsual when it is false.
    bool inGroupBox;
    KeyOutcome outcome;
};

// Each helper fills the three flags after the key differently: shifted sets the first, withControl
// the second (and the first too when shift is given), repeated the third.
constexpr KeyPress plain(Key key)
{
    return KeyPress{key, false, false, false};
}
constexpr KeyPress shifted(Key key)
{
    return KeyPress{key, true, false, false};
}
// withControl(Tab, true) is Control+Shift+Tab, which the table expects to give PreviousPage from
// any focus.
constexpr KeyPress withControl(Key key, bool shift = false)
{
    return KeyPress{key, shift, true, false};
}
// Marks an auto-repeated press: a held Return, Enter or Space gives Nothing, so a held key clicks
// once, while a held Tab keeps giving NextControl.
constexpr KeyPress repeated(Key key)
{
    return KeyPress{key, false, false, true};
}

using enum Key;
using enum KeyOutcome;

// The whole key table: one test, so that a run under an emulator starts
// it once.
const KeyCase kKeyTable[] = {
    // Clicks: once per press
    KeyCase{"ReturnClicksAButton", plain(Return), FocusOn::Button, false, Click},
    KeyCase{"EnterClicksAButton", plain(Enter), FocusOn::Button, true, Click},
    KeyCase{"SpaceClicksAButtonOnRelease", plain(Space), FocusOn::Button, false, ClickOnRelease},
    KeyCase{"HeldReturnClicksOnce", repeated(Return), FocusOn::Button, false, Nothing},
    KeyCase{"HeldEnterClicksOnce", repeated(Enter), FocusOn::Button, true, Nothing},
    KeyCase{"HeldSpaceClicksOnce", repeated(Space), FocusOn::Button, false, Nothing},
    KeyCase{"ReturnOnTheTabRowDoesNothingNew", plain(Return), FocusOn::TabRow, false, AsUsual},
    KeyCase{"ReturnInATextAsUsual", plain(Return), FocusOn::Text, false, AsUsual},
    KeyCase{"ControlReturnIsNoClick", withControl(Return), FocusOn::Button, false, Nothing},
    KeyCase{"ControlSpaceIsNoClick", withControl(Space), FocusOn::Button, false, Nothing},
    KeyCase{"ControlReturnOnTheTabRowAsUsual", withControl(Return), FocusOn::TabRow, false,
            AsUsual},
    KeyCase{"ReturnElsewhere", plain(Return), FocusOn::Other, true, AsUsual},
    // The focus: Tab through everything, arrows round a group
    KeyCase{"TabFromAButton", plain(Tab), FocusOn::Button, true, NextControl},
    KeyCase{"TabLeavesAText", plain(Tab), FocusOn::Text, false, NextControl},
    KeyCase{"ShiftTabLeavesAText", shifted(Tab), FocusOn::Text, false, PreviousControl},
    KeyCase{"TabFromTheTabRow", plain(Tab), FocusOn::TabRow, false, NextControl},
    KeyCase{"HeldTabGoesOn", repeated(Tab), FocusOn::Button, false, NextControl},
    KeyCase{"RightInAGroup", plain(Right), FocusOn::Button, true, NextInGroup},
    KeyCase{"DownInAGroup", plain(Down), FocusOn::Button, true, NextInGroup},
    KeyCase{"LeftInAGroup", plain(Left), FocusOn::Button, true, PreviousInGroup},
    KeyCase{"UpInAGroup", plain(Up), FocusOn::Button, true, PreviousInGroup},
    KeyCase{"ArrowOutsideAGroup", plain(Right), FocusOn::Button, false, AsUsual},
    KeyCase{"ArrowOnTheTabRowTurnsPages", plain(Left), FocusOn::TabRow, false, AsUsual},
    KeyCase{"ArrowInATextMovesTheCaret", plain(Down), FocusOn::Text, false, AsUsual},
    KeyCase{"EscapeInATextAsUsual", plain(Escape), FocusOn::Text, false, AsUsual},
    KeyCase{"EscapeOnAButtonAsUsual", plain(Escape), FocusOn::Button, true, AsUsual},
    KeyCase{"OtherKey", plain(Key::Other), FocusOn::Button, true, AsUsual},
    // The pages, from anywhere
    KeyCase{"ControlTabFromATextIsNextPage", withControl(Tab), FocusOn::Text, false, NextPage},
    KeyCase{"ControlShiftTabIsPreviousPage", withControl(Tab, true), FocusOn::Button, true,
            PreviousPage},
    KeyCase{"ControlPageDownIsNextPage", withControl(PageDown), FocusOn::TabRow, false, NextPage},
    KeyCase{"ControlPageUpIsPreviousPage", withControl(PageUp), FocusOn::Text, false, PreviousPage},
    KeyCase{"ControlShiftPageDownIsStillNext", withControl(PageDown, true), FocusOn::Other, false,
            NextPage},
    KeyCase{"PageDownAloneScrollsAsUsual", plain(PageDown), FocusOn::Text, false, AsUsual},
    KeyCase{"ControlArrowInAGroupAsUsual", withControl(Right), FocusOn::Button, true, AsUsual},
};

TEST(KeyRulesTest, EveryKeyOnEveryKindOfControl)
{
    // EXPECT_EQ rather than ASSERT_EQ, so a failing row does not stop the loop and every wrong row
    // is reported in the one run.
    for (const KeyCase& c : kKeyTable) {
        // Attaches the row's name to any failure within this iteration, since all rows share a
        // single test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyOutcome(c.press, c.focus, c.inGroupBox), c.outcome);
    }
}

// One call of `stepRound`: the index now, how many entries there are, the outcome, and the index
// it must return.
struct StepCase {
    std::string_view name;
    std::size_t current;
    std::size_t count;
    KeyOutcome outcome;
    std::size_t next;
};

// Rows trace the wrap: 2 of 3 with NextInGroup gives 0, and 0 of 3 with PreviousInGroup gives 2. A
// count of 0, an index at or past the count (5 of 3) and a non-step outcome such as Click each
// leave the index unchanged.
const StepCase kSteps[] = {
    StepCase{"Next", 0, 3, NextInGroup, 1},
    StepCase{"NextWrapsToTheFirst", 2, 3, NextInGroup, 0},
    StepCase{"PreviousWrapsToTheLast", 0, 3, PreviousInGroup, 2},
    StepCase{"NextPage", 1, 3, NextPage, 2},
    StepCase{"NextPageWrapsToTheFirst", 2, 3, NextPage, 0},
    StepCase{"PreviousPageWrapsToTheLast", 0, 3, PreviousPage, 2},
    StepCase{"AloneStays", 0, 1, NextInGroup, 0},
    StepCase{"EmptyGroup", 0, 0, PreviousInGroup, 0},
    StepCase{"OutOfRangeStays", 5, 3, NextPage, 5},
    StepCase{"NotAStep", 1, 3, Click, 1},
};

TEST(StepRoundTest, StepsGoRound)
{
    for (const StepCase& c : kSteps) {
        SCOPED_TRACE(c.name);
        // Pages go round the same way as a group: NextPage from 2 of 3 gives 0, as NextInGroup
        // does.
        EXPECT_EQ(stepRound(c.current, c.count, c.outcome), c.next);
    }
}

} // namespace
} // namespace somnolux::app
