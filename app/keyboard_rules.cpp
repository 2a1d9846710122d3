// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keyboard_rules.h"

namespace somnolux::app {
namespace {

// Called only with Ctrl held: PageUp or Shift+Tab step back, while PageDown and plain Tab step
// forward.
KeyOutcome pageKey(const KeyPress& press)
{
    const bool back = press.key == Key::PageUp || (press.key == Key::Tab && press.shift);
    return back ? KeyOutcome::PreviousPage : KeyOutcome::NextPage;
}

} // namespace

KeyOutcome keyOutcome(KeyPress press, FocusOn focus, bool inGroupBox)
{
    switch (press.key) {
    case Key::Tab:
        if (press.control)
            return pageKey(press);
        return press.shift ? KeyOutcome::PreviousControl : KeyOutcome::NextControl;
    case Key::PageUp:
    case Key::PageDown:
        // Without Ctrl, the page keys are left to the system's own handling.
        return press.control ? pageKey(press) : KeyOutcome::AsUsual;
    case Key::Return:
    case Key::Enter:
    case Key::Space:
        if (focus != FocusOn::Button)
            return KeyOutcome::AsUsual;
        // With Ctrl held, or repeated, the key clicks nothing.
        if (press.repeat || press.control)
            return KeyOutcome::Nothing;
        // Space clicks when it is released, while Return and Enter click when pressed.
        return press.key == Key::Space ? KeyOutcome::ClickOnRelease : KeyOutcome::Click;
    case Key::Right:
    case Key::Down:
        if (press.control)
            return KeyOutcome::AsUsual;
        // Arrows step round a group box only without Ctrl; outside one they go the usual way.
        return inGroupBox ? KeyOutcome::NextInGroup : KeyOutcome::AsUsual;
    case Key::Left:
    case Key::Up:
        if (press.control)
            return KeyOutcome::AsUsual;
        return inGroupBox ? KeyOutcome::PreviousInGroup : KeyOutcome::AsUsual;
    case Key::Escape:
    case Key::Other:
        break;
    }
    return KeyOutcome::AsUsual;
}

std::size_t stepRound(std::size_t current, std::size_t count, KeyOutcome outcome)
{
    // An empty set, or a current index outside it, stays where it is.
    if (count == 0 || current >= count)
        return current;
    if (outcome == KeyOutcome::NextInGroup || outcome == KeyOutcome::NextPage)
        return (current + 1) % count;
    if (outcome == KeyOutcome::PreviousInGroup || outcome == KeyOutcome::PreviousPage)
        return (current + count - 1) % count;
    return current;
}

} // namespace somnolux::app
