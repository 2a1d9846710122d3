// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cstring>
#include <system_error>

namespace somnolux::bench {

// A command-line value read whole as a number; anything else goes to the
// tool's usage message, which does not return.
template <typename Number> Number parseNumber(const char* text, void (*usage)(const char* why))
{
    Number value{};
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || stop != end)
        usage("not a number where one was expected");
    return value;
}

} // namespace somnolux::bench
