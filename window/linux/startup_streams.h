// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace somnolux::window {

// Makes the standard streams safe to write to, first thing at start-up. A
// closed standard descriptor is opened on /dev/null, so that the next file
// the program opens (the X connection) cannot take its number and receive
// what is meant for the stream. A write to a stream that nobody reads any
// more fails instead of killing the program (SIGPIPE ignored).
void makeStandardStreamsSafe();

} // namespace somnolux::window
