// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace somnolux::app {

// The keyboard of the form, written once for every front end:
// - Tab and Shift+Tab walk every control that can take the focus on the
//   visible page, texts included (a text never keeps the Tab key), and the
//   tab row; while an exercise runs, the first page has only the tab row;
// - Ctrl+Tab and Ctrl+PgDn show the next page, Ctrl+Shift+Tab and
//   Ctrl+PgUp the previous one, round and round, from any control and at
//   any time, and leave the focus on the tab row;
// - Return, keypad Enter and Space on a focused button click it once per
//   press: Return and Enter on the press, Space on the release; a held
//   key's repeats click nothing more, and with Ctrl they click nothing;
// - the arrow keys move the focus among the controls of the group box the
//   focused control sits in, round and round, never out of it;
// - Escape goes the system's usual way, which on this form does nothing:
//   no control answers it, and no page or container closes on it;
// - clicking a tab of the page row leaves the focus on the row (the new
//   page's controls do not take it).
enum class Key {
    Return,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    PageUp,
    PageDown,
    Escape,
    Other
};
enum class FocusOn { Button, TabRow, Text, Other };
enum class KeyOutcome {
    AsUsual,         // the system's own handling of that key
    Click,           // the focused button is clicked
    ClickOnRelease,  // the button's own press, clicked when the key is released
    Nothing,         // swallowed: nothing happens at all
    NextInGroup,     // focus to the next control of the group box
    PreviousInGroup, // focus to the previous control of the group box
    NextControl,     // focus to the next control in tab order
    PreviousControl, // focus to the previous control in tab order
    NextPage,        // the next page shows, the focus on the tab row
    PreviousPage,    // the previous page shows, the focus on the tab row
};

// One key press as the front end saw it. `repeat`: the key was already
// down, and this press is the system's repeat of a held key.
struct KeyPress {
    Key key = Key::Other;
    bool shift = false;
    bool control = false;
    bool repeat = false;
};

// What a key pressed on the focused control does; `inGroupBox`: that
// control sits in a group box.
KeyOutcome keyOutcome(KeyPress press, FocusOn focus, bool inGroupBox);

// Where a step moves among `count` places (the controls of a group that can
// take the focus, or the pages) from the one at `current`: the next or
// previous, wrapping round. Other outcomes stay where they are.
std::size_t stepRound(std::size_t current, std::size_t count, KeyOutcome outcome);

// A click on a tab of the page row leaves the focus on the row.
inline constexpr bool kTabClickFocusesTheTabRow = true;

} // namespace somnolux::app
