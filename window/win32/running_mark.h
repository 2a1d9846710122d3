// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

namespace somnolux::win32 {

// The name of the mutex a running Somnolux holds, in every session; the
// installer and the uninstaller look for it (packaging/windows/somnolux.nsi
// spells it the same).
inline constexpr const wchar_t* kRunningMutexName = L"Global\\SomnoluxRunning";

// Holds that mutex while it lives, so that the installer and uninstaller
// can tell that the program is running and ask for it to be closed first.
// Any number of copies may run: each holds its own handle.
class RunningMark {
public:
    RunningMark() : mutex_(CreateMutexW(nullptr, FALSE, kRunningMutexName)) {}
    ~RunningMark()
    {
        if (mutex_ != nullptr)
            CloseHandle(mutex_);
    }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    HANDLE mutex_;
};

} // namespace somnolux::win32
