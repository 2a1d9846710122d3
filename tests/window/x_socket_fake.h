// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A connection to the X server whose server reads slowly, as the program
// sees it. The test executable exports its own writev (libxcb's only way of
// writing) and ioctl (how the program asks how much is queued): while the
// fake is on, the socket reports as queued every byte written since the
// test last let the server read, and each write is logged with the room
// the socket reported just before it. The real server reads everything as
// usual, so what it shows can still be checked.

#include <cstddef>
#include <vector>

namespace somnolux::testing {

struct SocketWrite {
    std::size_t bytes = 0;
    std::size_t queuedBefore = 0; // as reported to the program
};

// From now on the socket `fd` reports the bytes written since the last
// serverReads() as queued.
void fakeSlowServer(int fd);
// The server has read everything written so far.
void serverReads();
// Back to the kernel's own count.
void realServer();
// The writes logged since the last call.
std::vector<SocketWrite> takeWrites();

} // namespace somnolux::testing
