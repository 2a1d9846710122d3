// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace somnolux::window {

// A line or two: what the log keeps of a text from outside.
inline constexpr std::size_t kLoggableTextMost = 200;

// Text that came from outside the program (a bus's error message, an
// address from the environment) made fit for the log: at most `most` bytes
// of whole characters, "..." where it was cut, line breaks and tabs as
// spaces, and no control characters (C0, DEL, C1) nor bytes that are not
// UTF-8, which a terminal could take for commands.
std::string loggableText(std::string_view text, std::size_t most = kLoggableTextMost);

} // namespace somnolux::window
