// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts, in a test executable, the calls through which the X platform
// plugin waits for the X server. The executable exports its own definitions
// of these libxcb functions (see x_wait_shim.cpp), which the plugin binds to
// when it is loaded; each counts the call and passes it on to libxcb.

#include <string>
#include <vector>

namespace somnolux::testing {

struct XWaits {
    int pointerQueries = 0; // xcb_query_pointer requests, from any thread
    // Calls of the GUI thread that block until the X server answers:
    // xcb_wait_for_reply(64), xcb_request_check, xcb_wait_for_special_event.
    // Qt's event-reader thread waits for events by design and is left out.
    int guiThreadWaits = 0;
};

XWaits xWaitsSoFar();

// From now on, the call stack of each counted wait (up to `limit` of them)
// is kept, so that a failure can name where the waits come from.
void recordWaitSources(int limit);
std::vector<std::string> takeWaitSources();

} // namespace somnolux::testing
