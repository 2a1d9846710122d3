// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keyboard_rules.h"

namespace somnolux::app {

KeyOutcome keyOutcome(Key key, FocusOn focus, bool inGroupBox)
{
    switch (key) {
    case Key::Return:
    case Key::Enter:
    case Key::Space:
        return focus == FocusOn::Button ? KeyOutcome::Click : KeyOutcome::AsUsual;
    case Key::Right:
    case Key::Down:
        return inGroupBox ? KeyOutcome::NextInGroup : KeyOutcome::AsUsual;
    case Key::Left:
    case Key::Up:
        return inGroupBox ? KeyOutcome::PreviousInGroup : KeyOutcome::AsUsual;
    case Key::Other:
        break;
    }
    return KeyOutcome::AsUsual;
}

std::size_t stepInGroup(std::size_t current, std::size_t count, KeyOutcome outcome)
{
    if (count == 0 || current >= count)
        return current;
    if (outcome == KeyOutcome::NextInGroup)
        return (current + 1) % count;
    if (outcome == KeyOutcome::PreviousInGroup)
        return (current + count - 1) % count;
    return current;
}

} // namespace somnolux::app
