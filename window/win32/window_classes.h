// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace somnolux::win32 {

// The form's own window class and the class of the containers it paints
// itself (tab sheets, the panel, group boxes). Registered once per process.
inline constexpr const wchar_t* kFormClass = L"SomnoluxForm";
inline constexpr const wchar_t* kContainerClass = L"SomnoluxContainer";

void registerWindowClasses(HINSTANCE instance);
ATOM containerClassAtom();

} // namespace somnolux::win32
