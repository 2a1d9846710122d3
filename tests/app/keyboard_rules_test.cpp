// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keyboard_rules.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <string_view>

namespace somnolux::app {
namespace {

struct KeyCase {
    std::string_view name;
    Key key;
    FocusOn focus;
    bool inGroupBox;
    KeyOutcome outcome;
};

class KeyRulesTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyRulesTest, KeyOnTheFocusedControl)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(keyOutcome(c.key, c.focus, c.inGroupBox), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRulesTest,
    ::testing::Values(
        KeyCase{"ReturnClicksAButton", Key::Return, FocusOn::Button, false, KeyOutcome::Click},
        KeyCase{"EnterClicksAButton", Key::Enter, FocusOn::Button, true, KeyOutcome::Click},
        KeyCase{"SpaceClicksAButton", Key::Space, FocusOn::Button, false, KeyOutcome::Click},
        KeyCase{"ReturnOnTheTabRowDoesNothingNew", Key::Return, FocusOn::TabRow, false,
                KeyOutcome::AsUsual},
        KeyCase{"ReturnElsewhere", Key::Return, FocusOn::Other, true, KeyOutcome::AsUsual},
        KeyCase{"RightInAGroup", Key::Right, FocusOn::Button, true, KeyOutcome::NextInGroup},
        KeyCase{"DownInAGroup", Key::Down, FocusOn::Button, true, KeyOutcome::NextInGroup},
        KeyCase{"LeftInAGroup", Key::Left, FocusOn::Button, true, KeyOutcome::PreviousInGroup},
        KeyCase{"UpInAGroup", Key::Up, FocusOn::Button, true, KeyOutcome::PreviousInGroup},
        KeyCase{"ArrowOutsideAGroup", Key::Right, FocusOn::Button, false, KeyOutcome::AsUsual},
        KeyCase{"ArrowOnTheTabRowTurnsPages", Key::Left, FocusOn::TabRow, false,
                KeyOutcome::AsUsual},
        KeyCase{"OtherKey", Key::Other, FocusOn::Button, true, KeyOutcome::AsUsual}),
    somnolux::testing::RowName{});

struct StepCase {
    std::string_view name;
    std::size_t current;
    std::size_t count;
    KeyOutcome outcome;
    std::size_t next;
};

class GroupStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(GroupStepTest, ArrowsGoRoundTheGroup)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(stepInGroup(c.current, c.count, c.outcome), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GroupStepTest,
    ::testing::Values(StepCase{"Next", 0, 3, KeyOutcome::NextInGroup, 1},
                      StepCase{"NextWrapsToTheFirst", 2, 3, KeyOutcome::NextInGroup, 0},
                      StepCase{"PreviousWrapsToTheLast", 0, 3, KeyOutcome::PreviousInGroup, 2},
                      StepCase{"AloneStays", 0, 1, KeyOutcome::NextInGroup, 0},
                      StepCase{"EmptyGroup", 0, 0, KeyOutcome::PreviousInGroup, 0},
                      StepCase{"NotAnArrow", 1, 3, KeyOutcome::Click, 1}),
    somnolux::testing::RowName{});

} // namespace
} // namespace somnolux::app
