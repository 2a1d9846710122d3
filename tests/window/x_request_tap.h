// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads, in a test executable, what one X connection really writes to its
// socket: the executable exports its own writev and sendmsg (the calls
// libxcb writes with), which pass each write on and then read the X
// requests in the bytes that went out. Nothing of the program is asked:
// the counts are what the server is sent, in the order it is sent.

#include <cstdint>

namespace somnolux::testing {

struct XRequestCounts {
    std::uint64_t requests = 0;
    std::uint64_t putImages = 0; // core PutImage, to a window or a pixmap
    std::uint64_t putImageBytes = 0;
    std::uint64_t shmPutImages = 0; // MIT-SHM's ShmPutImage
    // Requests that change what a window shows: clearing, mapping or
    // unmapping a window, or drawing into one (not into a pixmap).
    std::uint64_t screenRequests = 0;
    // Writes that carried screen requests, those written without the event
    // loop waiting in between counted as one (see endOfBatch).
    std::uint64_t screenBatches = 0;
};

// From now on, the writes to `socket` are read as requests. `shmOpcode`
// is the MIT-SHM extension's major opcode on this server (0: none).
void tapXConnection(int socket, std::uint8_t shmOpcode);

XRequestCounts xRequestsSoFar();

// The program is about to wait (its event loop sleeps) or a tick begins:
// the next write with screen requests starts a new batch.
void endOfBatch();

} // namespace somnolux::testing
