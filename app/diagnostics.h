// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace somnolux::app {

// What the program has to say that the user need not see: which priority an
// exercise got, a second error while a box is open. The layer never writes
// to a stream itself; each front end reports these its own way (a logging
// category on Linux, the debugger's output on Windows), off by default.
enum class DiagnosticTopic { Realtime, Errors, Startup };

// The name each topic is reported under, the same on every system (the
// manual page lists them as logging categories), in the topics' order.
inline constexpr std::array<const char*, 3> kDiagnosticTopicNames{
    "somnolux.realtime", "somnolux.errors", "somnolux.startup"};
inline constexpr std::size_t kDiagnosticTopicCount = kDiagnosticTopicNames.size();

constexpr const char* diagnosticTopicName(DiagnosticTopic topic)
{
    return kDiagnosticTopicNames.at(static_cast<std::size_t>(topic));
}

class Diagnostics {
public:
    virtual void report(DiagnosticTopic topic, std::string_view message) = 0;

protected:
    ~Diagnostics() = default;
};

} // namespace somnolux::app
