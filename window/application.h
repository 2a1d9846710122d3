// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace somnolux::window {

class MainWindow;

// Called by main before the application object exists: the X backing store
// then sends the window's pixels through the connection instead of through
// shared memory. With shared memory, Qt waits for the X server to finish
// reading the window's image before it paints it again, so every repaint
// after a tick waited on a server that is not realtime and is starved by
// the same load as the program. A value the user set is left as it is; the
// timing harness leaves the call out to compare.
void preferBackingStoreWithoutSharedMemory();

// Start-up: makes the application object, builds Form1, shows it centred
// and runs the event loop until the window is closed or the halt ends it.
// Returns the process's exit code. `prepare` runs once the form exists and
// before it is shown; the program itself passes none.
int runApplication(int& argc, char** argv, const std::function<void(MainWindow&)>& prepare = {});

} // namespace somnolux::window
