// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/application.h"

#include "engine/unit_variables.h"
#include "window/win32/main_window.h"
#include "window/win32/message_loop.h"
#include "window/win32/running_mark.h"
#include "window/win32/text.h"

#include <exception>

namespace somnolux::win32 {

int runApplication(HINSTANCE instance, const std::function<void(MainWindow&)>& prepare)
{
    // Held until the process ends, halt included: the system lets go of it.
    static const RunningMark running;
    try {
        MainWindow form1(instance, processUnitVariables());
        if (prepare)
            prepare(form1);
        MessageLoop loop;
        for (WaitableTickSource* source : form1.tickSources())
            loop.watch(*source);
        loop.setFilter([&form1](MSG& message) { return form1.handleDialogKey(message); });
        form1.show();
        // Closing the window or the halt ends the loop; the form with its
        // timers is destroyed on the way out.
        return loop.run();
    } catch (const std::exception& error) {
        // Only start-up can get here: the system refused a window.
        MessageBoxW(nullptr, widen(error.what()).c_str(), L"Somnolux", MB_OK | MB_ICONERROR);
        return 1;
    }
}

} // namespace somnolux::win32
