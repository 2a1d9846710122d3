// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace somnolux::win32 {

// The program keeps its text in UTF-8; Windows takes UTF-16. Both ways
// convert every byte sequence whole, spaces kept; invalid input becomes
// U+FFFD rather than being dropped.
std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace somnolux::win32
