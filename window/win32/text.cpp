// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/text.h"

#include <limits>
#include <stdexcept>
#include <windows.h>

namespace somnolux::win32 {
namespace {

int checkedLength(std::size_t size)
{
    // The system calls take int lengths, so longer text throws instead of being cut short.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("text too long for the system");
    return static_cast<int>(size);
}

} // namespace

std::wstring widen(std::string_view utf8)
{
    // Empty input returns at once, since the system call refuses a zero length.
    if (utf8.empty())
        return {};
    const int length = checkedLength(utf8.size());
    // The first call, with no buffer, only counts the UTF-16 units needed. Because an explicit
    // length is passed, no terminator is counted or written.
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(needed), L'\0');
    // The second call fills the string sized by the first.
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), needed);
    return result;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int length = checkedLength(utf16.size());
    // The same two passes are used here: count the UTF-8 bytes, then convert into a string of
    // exactly that size.
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), needed, nullptr, nullptr);
    return result;
}

} // namespace somnolux::win32
