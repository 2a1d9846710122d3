// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTabWidget;
class QWidget;

namespace somnolux::window {

// Makes the form follow the keyboard rules (app/keyboard_rules.h): Return
// and Enter click a focused button once per press as Space does, a held
// key's repeats click nothing more, the arrows go round a group box's
// buttons, Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the pages
// with the focus left on the tab row, and a click on a tab keeps the focus
// on the tab row.
void followKeyboardRules(QWidget& form, QTabWidget& pages);

} // namespace somnolux::window
