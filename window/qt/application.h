// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace somnolux::window {

class MainWindow;

// Start-up: makes the application object, builds Form1, shows it centred
// and runs the event loop until the window is closed or the halt ends it.
// Returns the process's exit code. `prepare` runs once the form exists and
// before it is shown; the program itself passes none.
int runApplication(int& argc, char** argv, const std::function<void(MainWindow&)>& prepare = {});

} // namespace somnolux::window
