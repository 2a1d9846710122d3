// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <windows.h>

namespace somnolux::win32 {

class MainWindow;

// Start-up: the form built from its table and shown centred, then the
// message loop until the window closes or the halt; returns the exit code.
// `prepare` sees the form before it shows (the test driver's knobs).
int runApplication(HINSTANCE instance, const std::function<void(MainWindow&)>& prepare = {});

} // namespace somnolux::win32
