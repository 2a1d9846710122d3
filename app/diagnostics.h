// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace somnolux::app {

// What the program has to say that the user need not see: which priority an
// exercise got, a second error while a box is open. The layer never writes
// to a stream itself; each front end reports these its own way (a logging
// category on Linux, the debugger's output on Windows), off by default.
enum class DiagnosticTopic { Realtime, Errors, Startup };

class Diagnostics {
public:
    virtual void report(DiagnosticTopic topic, std::string_view message) = 0;

protected:
    ~Diagnostics() = default;
};

} // namespace somnolux::app
