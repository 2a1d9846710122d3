// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

namespace somnolux::app {

// What the program has to say that the user need not see: which priority an
// exercise got, a second error while a box is open. The layer never writes
// to a stream itself; each front end reports these its own way (a logging
// category on Linux, the debugger's output on Windows), off by default.
enum class DiagnosticTopic { Realtime, Errors, Startup };
inline constexpr std::size_t kDiagnosticTopicCount = 3;

// The name each topic is reported under, the same on every system (the
// manual page lists them as logging categories).
constexpr const char* diagnosticTopicName(DiagnosticTopic topic)
{
    switch (topic) {
    case DiagnosticTopic::Realtime:
        return "somnolux.realtime";
    case DiagnosticTopic::Errors:
        return "somnolux.errors";
    case DiagnosticTopic::Startup:
        return "somnolux.startup";
    }
    return "somnolux"; // not reached: every topic has its case
}

class Diagnostics {
public:
    virtual void report(DiagnosticTopic topic, std::string_view message) = 0;

protected:
    ~Diagnostics() = default;
};

} // namespace somnolux::app
