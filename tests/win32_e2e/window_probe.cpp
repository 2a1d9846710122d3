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
//
//   window_probe state
//
// writes, for the Somnolux window, "page N" (the selected tab), "focus" and
// the focused control, then one "window" line for each window inside the
// form; a control is its class, whether it is visible (1 or 0), the length
// of its text and the text's first 12 characters, tab-separated, in UTF-8.
// Exits 1 when there is no Somnolux window.
//
//   window_probe close-containers
//
// sends WM_CLOSE to every page, panel and group box of the Somnolux window,
// as a text does when Escape is pressed in it, then writes the state.
//
//   window_probe serve
//
// answers "state" and "close-containers" read from standard input, one a
// line, each answer followed by a line "end", until the input ends.
//
//   window_probe accessible
//
// writes, for each window inside the Somnolux window, "accessible", its
// class, whether it takes the focus from Tab (1 or 0) and the name its
// accessible object gives, tab-separated, in UTF-8, as a screen reader
// asks for it. Exits 1 when there is no Somnolux window.
//
//   window_probe hold FILE
//
// opens FILE shared with no one, writes "held" and keeps it open until it is
// ended, as another program holding the file would.
#include "window/win32/text.h"
#include "window/win32/window_classes.h"

#include <commctrl.h>
#include <cstdio>
#include <cstring>
#include <oleacc.h>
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

std::string describe(HWND window)
{
    if (window == nullptr)
        return "none";
    // Asked of the control itself: across processes GetWindowText gives
    // only the text the window was created with.
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    std::wstring start = text.substr(0, 12);
    for (wchar_t& ch : start)
        if (ch == L'\t' || ch == L'\r' || ch == L'\n')
            ch = L' ';
    return somnolux::win32::narrow(classOf(window)) + "\t" + (IsWindowVisible(window) ? "1" : "0") +
           "\t" + std::to_string(text.size()) + "\t" + somnolux::win32::narrow(start);
}

BOOL CALLBACK collectChild(HWND child, LPARAM children)
{
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

std::vector<HWND> childrenOf(HWND form)
{
    std::vector<HWND> children;
    EnumChildWindows(form, &collectChild, reinterpret_cast<LPARAM>(&children));
    return children;
}

void printState(HWND form)
{
    HWND tabs = FindWindowExW(form, nullptr, L"SysTabControl32", nullptr);
    std::printf("page %d\n",
                tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) : -1);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    std::printf("focus\t%s\n", describe(thread.hwndFocus).c_str());
    // Where the chosen page stands in the form's client area: the page
    // covers the tab control's display area as the system lays it out.
    for (HWND child : childrenOf(form))
        if (GetParent(child) == form && IsWindowVisible(child) &&
            classOf(child) == L"SomnoluxContainer") {
            RECT page;
            GetWindowRect(child, &page);
            MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&page), 2);
            std::printf("pageorigin\t%ld\t%ld\n", page.left, page.top);
        }
    for (HWND child : childrenOf(form))
        std::printf("window\t%s\n", describe(child).c_str());
}

// "state" or "close-containers" for the Somnolux window; false without one.
bool stateOrClose(const std::wstring& command)
{
    HWND form = FindWindowW(somnolux::win32::kFormClass, nullptr);
    if (form == nullptr)
        return false;
    if (command == L"close-containers")
        for (HWND child : childrenOf(form))
            if (classOf(child) == somnolux::win32::kContainerClass)
                SendMessageW(child, WM_CLOSE, 0, 0);
    printState(form);
    std::fflush(stdout);
    return true;
}

// The name a screen reader reads for the window, or why there is none.
std::string accessibleName(HWND window)
{
    IAccessible* accessible = nullptr;
    // The interface's id from the header: the one in the system's import
    // library is its export thunk, not the id.
    HRESULT result = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&accessible));
    if (FAILED(result))
        return "(no object: " + std::to_string(static_cast<unsigned long>(result)) + ")";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    result = accessible->get_accName(self, &name);
    std::string text = "(no name: " + std::to_string(static_cast<unsigned long>(result)) + ")";
    if (result == S_OK && name != nullptr)
        text = somnolux::win32::narrow(std::wstring(name, SysStringLen(name)));
    SysFreeString(name);
    accessible->Release();
    return text;
}

bool printAccessibleNames()
{
    HWND form = FindWindowW(somnolux::win32::kFormClass, nullptr);
    if (form == nullptr)
        return false;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (HWND child : childrenOf(form)) {
        const bool tabStop = (GetWindowLongW(child, GWL_STYLE) & WS_TABSTOP) != 0;
        std::printf("accessible\t%s\t%d\t%s\n", somnolux::win32::narrow(classOf(child)).c_str(),
                    tabStop ? 1 : 0, accessibleName(child).c_str());
    }
    std::fflush(stdout);
    CoUninitialize();
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring(argv[1]) == L"hold") {
        HANDLE file = CreateFileW(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return 1;
        std::puts("held");
        std::fflush(stdout);
        Sleep(INFINITE);
    }
    const std::wstring command = argc == 2 ? argv[1] : L"";
    if (command == L"state" || command == L"close-containers")
        return stateOrClose(command) ? 0 : 1;
    if (command == L"accessible")
        return printAccessibleNames() ? 0 : 1;
    if (command == L"serve") {
        // One command a line from standard input, each answer ended by a
        // line "end": one probe for a whole run of questions.
        char line[64];
        while (std::fgets(line, sizeof line, stdin) != nullptr) {
            const std::string asked = std::string(line).substr(0, std::strcspn(line, "\r\n"));
            stateOrClose(std::wstring(asked.begin(), asked.end()));
            std::puts("end");
            std::fflush(stdout);
        }
        return 0;
    }
    if (command != L"message-boxes") {
        std::fputs(
            "usage: window_probe message-boxes|state|close-containers|accessible|serve|hold FILE\n",
            stderr);
        return 2;
    }
    std::vector<std::string> lines;
    EnumWindows(&collectBox, reinterpret_cast<LPARAM>(&lines));
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return lines.empty() ? 1 : 0;
}
