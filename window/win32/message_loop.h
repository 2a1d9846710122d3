// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/win32/waitable_tick_source.h"

#include <functional>
#include <vector>
#include <windows.h>

namespace somnolux::win32 {

// The program's one message loop. It handles every waiting message, paint
// last (the system makes WM_PAINT only when nothing else waits), and then
// sleeps until a message comes or a tick source's timer is signalled; so
// what a tick changed is on screen before the next tick runs.
class MessageLoop {
public:
    // Sees each message first; returns true when it has handled it (the
    // dialog keys of the window).
    using Filter = std::function<bool(MSG&)>;

    void watch(WaitableTickSource& source) { sources_.push_back(&source); }
    void setFilter(Filter filter) { filter_ = std::move(filter); }

    // Runs until WM_QUIT and returns its exit code.
    int run();

private:
    // Returns false when WM_QUIT came, with its code in exitCode.
    bool handleMessages(int& exitCode);

    std::vector<WaitableTickSource*> sources_;
    Filter filter_;
};

} // namespace somnolux::win32
