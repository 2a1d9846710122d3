// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads what the desktop shows from outside the program, as a screen reader
// would:
//
//   window_probe message-boxes
//
// writes one line per message box on the desktop (a visible top-level
// dialog window): its caption, a tab, and the texts of its labels joined by
// tabs, in UTF-8. Exits 0 when it found a box, 1 when there is none.
#include "win32/text.h"

#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::string textOf(HWND window)
{
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return somnolux::win32::narrow(buffer);
}

std::wstring classOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

BOOL CALLBACK collectLabel(HWND child, LPARAM line)
{
    // The icon is a label without text.
    const std::string text = textOf(child);
    if (_wcsicmp(classOf(child).c_str(), L"Static") == 0 && !text.empty())
        *reinterpret_cast<std::string*>(line) += "\t" + text;
    return TRUE;
}

BOOL CALLBACK collectBox(HWND window, LPARAM lines)
{
    if (IsWindowVisible(window) && classOf(window) == L"#32770") {
        std::string line = textOf(window);
        EnumChildWindows(window, &collectLabel, reinterpret_cast<LPARAM>(&line));
        reinterpret_cast<std::vector<std::string>*>(lines)->push_back(line);
    }
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 || std::wstring(argv[1]) != L"message-boxes") {
        std::fputs("usage: window_probe message-boxes\n", stderr);
        return 2;
    }
    std::vector<std::string> lines;
    EnumWindows(&collectBox, reinterpret_cast<LPARAM>(&lines));
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return lines.empty() ? 1 : 0;
}
