// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard as the form has it: Tab walks the controls that can take
// the focus in tab order (through the panel and its group boxes, which are
// containers for the dialog keys); Space and Return click the focused
// button; the arrow keys move only among the buttons of one group box.
#include "win32/main_window.h"

#include <vector>

namespace somnolux::win32 {
namespace {

bool canTakeFocus(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetWindowLongW(window, GWL_STYLE) & WS_TABSTOP) != 0;
}

} // namespace

HWND MainWindow::defaultButton() const
{
    for (const Control& c : controls_)
        if (c.row->kind == app::ControlKind::Button && c.row->isDefault)
            return c.window;
    return nullptr;
}

bool MainWindow::handleDialogKey(MSG& message)
{
    if (message.message == WM_KEYDOWN && !closed_ && !dispatcher_.isHalted()) {
        HWND focus = GetFocus();
        Control* focused = controlOfWindow(focus);
        const bool onButton = focused != nullptr && focused->row->kind == app::ControlKind::Button;
        if (message.wParam == VK_RETURN && (onButton || defaultButton() != nullptr)) {
            // Return clicks the focused button, or else the form's default
            // button where it has one (this form has none).
            clicked(onButton ? focus : defaultButton());
            return true;
        }
        const bool arrow = message.wParam == VK_LEFT || message.wParam == VK_RIGHT ||
                           message.wParam == VK_UP || message.wParam == VK_DOWN;
        if (onButton && arrow && focused->parent->row->kind == app::ControlKind::GroupBox) {
            std::vector<HWND> group;
            for (const Control& c : controls_)
                if (c.parent == focused->parent && c.window != nullptr && canTakeFocus(c.window))
                    group.push_back(c.window);
            std::size_t at = 0;
            while (at < group.size() && group[at] != focus)
                ++at;
            if (!group.empty() && at < group.size()) {
                const bool forward = message.wParam == VK_RIGHT || message.wParam == VK_DOWN;
                const std::size_t next =
                    forward ? (at + 1) % group.size() : (at + group.size() - 1) % group.size();
                SetFocus(group[next]);
            }
            return true;
        }
    }
    return IsDialogMessageW(window(), &message) != FALSE;
}

} // namespace somnolux::win32
