// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/window_classes.h"

#include "window/win32/main_window.h"

#include <commctrl.h>
#include <stdexcept>

namespace somnolux::win32 {
namespace {

// This holds the container class's atom. Nonzero means registration has already run, which makes
// later calls return early.
ATOM containerAtom = 0;

ATOM registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    const ATOM atom = RegisterClassExW(&windowClass);
    // A class that is already registered is accepted without an error, though its atom comes back
    // as 0.
    if (atom == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("the system refused a window class");
    return atom;
}

} // namespace

void registerWindowClasses(HINSTANCE instance)
{
    if (containerAtom != 0)
        return;
    // The tab and standard common controls are initialised before any form class is registered.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    registerClass(instance, kFormClass, &MainWindow::formProcedure);
    containerAtom = registerClass(instance, kContainerClass, &MainWindow::containerProcedure);
}

ATOM containerClassAtom()
{
    // Returns 0 until registerWindowClasses has registered the container class.
    return containerAtom;
}

} // namespace somnolux::win32
