// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The form's keyboard rules (app/keyboard_rules.h) on Win32: the loop asks
// the rules about each key press; what they leave to the system goes to
// the dialog keys, which walk the controls in tab order through the panel,
// the group boxes and the pages (containers for the dialog keys), and let
// a text hand Tab on through its container.
#include "app/keyboard_rules.h"
#include "window/win32/main_window.h"

#include <commctrl.h>
#include <vector>

namespace somnolux::win32 {
namespace {

bool canTakeFocus(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) != 0;
}

app::Key keyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_RETURN:
        return app::Key::Return; // keypad Enter too: the same key code
    case VK_SPACE:
        return app::Key::Space;
    case VK_LEFT:
        return app::Key::Left;
    case VK_RIGHT:
        return app::Key::Right;
    case VK_UP:
        return app::Key::Up;
    case VK_DOWN:
        return app::Key::Down;
    case VK_TAB:
        return app::Key::Tab;
    case VK_PRIOR:
        return app::Key::PageUp;
    case VK_NEXT:
        return app::Key::PageDown;
    case VK_ESCAPE:
        return app::Key::Escape;
    default:
        return app::Key::Other;
    }
}

bool isDown(int virtualKey)
{
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

} // namespace

HWND MainWindow::defaultButton() const
{
    for (const Control& c : controls_)
        if (c.row->kind == app::ControlKind::Button && c.row->isDefault)
            return c.window;
    return nullptr;
}

app::FocusOn MainWindow::focusKind(HWND focus)
{
    if (pageControl_ != nullptr && focus == pageControl_->window)
        return app::FocusOn::TabRow;
    const Control* c = controlOfWindow(focus);
    if (c == nullptr)
        return app::FocusOn::Other;
    if (c->row->kind == app::ControlKind::Button)
        return app::FocusOn::Button;
    if (c->row->kind == app::ControlKind::Memo)
        return app::FocusOn::Text;
    return app::FocusOn::Other;
}

void MainWindow::stepInGroup(HWND focus, app::KeyOutcome outcome)
{
    const Control* focused = controlOfWindow(focus);
    std::vector<HWND> group;
    for (const Control& c : controls_)
        if (c.parent == focused->parent && c.window != nullptr && canTakeFocus(c.window))
            group.push_back(c.window);
    std::size_t at = 0;
    while (at < group.size() && group[at] != focus)
        ++at;
    if (at < group.size())
        SetFocus(group[app::stepRound(at, group.size(), outcome)]);
}

void MainWindow::turnPage(app::KeyOutcome outcome)
{
    const auto current =
        static_cast<std::size_t>(SendMessageW(pageControl_->window, TCM_GETCURSEL, 0, 0));
    showPage(static_cast<int>(app::stepRound(current, pages_.size(), outcome)));
    SetFocus(pageControl_->window);
}

bool MainWindow::handleDialogKey(MSG& message)
{
    if (message.message == WM_KEYDOWN && dispatcher_.isOpen()) {
        HWND focus = GetFocus();
        app::KeyPress press;
        press.key = keyOf(message.wParam);
        press.shift = isDown(VK_SHIFT);
        press.control = isDown(VK_CONTROL);
        // Bit 30: the key was down before this message, a held key's repeat.
        press.repeat = (message.lParam & (1L << 30)) != 0;
        const Control* focused = controlOfWindow(focus);
        const bool inGroupBox = focused != nullptr && focused->parent != nullptr &&
                                focused->parent->row->kind == app::ControlKind::GroupBox;
        const app::FocusOn on = focusKind(focus);
        const app::KeyOutcome outcome = app::keyOutcome(press, on, inGroupBox);
        switch (outcome) {
        case app::KeyOutcome::Click:
            clicked(focus);
            return true;
        case app::KeyOutcome::Nothing:
            return true;
        case app::KeyOutcome::NextInGroup:
        case app::KeyOutcome::PreviousInGroup:
            stepInGroup(focus, outcome);
            return true; // never out of the group
        case app::KeyOutcome::NextPage:
        case app::KeyOutcome::PreviousPage:
            turnPage(outcome);
            return true;
        case app::KeyOutcome::ClickOnRelease:  // the button's own press and release
        case app::KeyOutcome::NextControl:     // the dialog keys' walk
        case app::KeyOutcome::PreviousControl: // (a text passes it to its container)
        case app::KeyOutcome::AsUsual:
            if (message.wParam == VK_RETURN && on != app::FocusOn::Button &&
                defaultButton() != nullptr) {
                // Return elsewhere clicks the form's default button where it
                // has one (this form has none).
                clicked(defaultButton());
                return true;
            }
            break;
        }
    }
    return IsDialogMessageW(window(), &message) != FALSE;
}

} // namespace somnolux::win32
