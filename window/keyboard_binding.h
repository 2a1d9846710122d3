// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTabWidget;
class QWidget;

namespace somnolux::window {

// Makes the form's buttons and page row follow the keyboard rules
// (app/keyboard_rules.h): Return and Enter click a focused button as Space
// does, the arrows go round a group box's buttons, and a click on a tab
// keeps the focus on the tab row.
void followKeyboardRules(QWidget& form, QTabWidget& pages);

} // namespace somnolux::window
