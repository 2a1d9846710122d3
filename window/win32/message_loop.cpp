// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/message_loop.h"

namespace somnolux::win32 {

int MessageLoop::run()
{
    std::vector<HANDLE> handles;
    std::vector<WaitableTickSource*> waiting;
    for (;;) {
        int exitCode = 0;
        if (!handleMessages(exitCode))
            return exitCode;
        handles.clear();
        waiting.clear();
        for (WaitableTickSource* source : sources_)
            if (source->isRunning() && source->handle() != nullptr) {
                handles.push_back(source->handle());
                waiting.push_back(source);
            }
        const auto count = static_cast<DWORD>(handles.size());
        // A signalled timer wins over waiting input (the lowest index is
        // reported), so a stream of input cannot hold a tick back.
        const DWORD woken = MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE,
                                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken < WAIT_OBJECT_0 + count)
            waiting[woken - WAIT_OBJECT_0]->expired();
    }
}

bool MessageLoop::handleMessages(int& exitCode)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            exitCode = static_cast<int>(message.wParam);
            return false;
        }
        if (filter_ && filter_(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

} // namespace somnolux::win32
