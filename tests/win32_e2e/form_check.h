// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/win32/main_window.h"

#include <string>
#include <vector>

namespace somnolux::win32 {

// Every property of the form table that this front end shows, compared with
// the control it made: each windowed control's place, size, caption, font,
// visibility, state and styles as Windows reports them, each painted label's
// and picture's text, colours and place. One line per difference; none when
// every row is applied.
std::vector<std::string> formTableMismatches(const MainWindow& form);

} // namespace somnolux::win32
