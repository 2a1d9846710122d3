// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace somnolux::app {

// The keyboard as on the desktop the form was designed for, written once
// for every front end:
// - Return, Enter and Space on a focused button click it;
// - the arrow keys move the focus among the controls of the group box the
//   focused control sits in, round and round, never out of it;
// - clicking a tab of the page row leaves the focus on the row (the new
//   page's controls do not take it).
enum class Key { Return, Enter, Space, Left, Right, Up, Down, Other };
enum class FocusOn { Button, TabRow, Other };
enum class KeyOutcome { AsUsual, Click, NextInGroup, PreviousInGroup };

// What a key pressed on the focused control does; `inGroupBox`: that
// control sits in a group box.
KeyOutcome keyOutcome(Key key, FocusOn focus, bool inGroupBox);

// Where an arrow moves the focus among a group's `count` controls that can
// take it, from the one at `current`: the next or previous, wrapping round.
// Other outcomes leave it where it is.
std::size_t stepInGroup(std::size_t current, std::size_t count, KeyOutcome outcome);

// A click on a tab of the page row leaves the focus on the row.
inline constexpr bool kTabClickFocusesTheTabRow = true;

} // namespace somnolux::app
