// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form_events.h"

#include <stdexcept>
#include <string>

namespace somnolux::app {

void bindTimerTicks(ExerciseTimers& timers, Dispatcher& dispatcher)
{
    for (std::size_t i = 0; i < kTimerTable.size(); ++i) {
        TickSource* source = &timers.timer(static_cast<int>(i) + 1);
        const Handler handler = kTimerTable[i].onTimer;
        // The lambda keeps a reference to the dispatcher and the source's address, so both must
        // outlive the tick source's callback; the source itself is the sender, which tells the
        // handler which timer fired.
        source->setOnTick([&dispatcher, source, handler] { dispatcher.dispatch(handler, source); });
    }
}

Handler clickHandlerOf(const ControlDescription& row)
{
    // No handler is named here, which is no fault; only a non-empty name the form lacks throws.
    if (row.onClick.empty())
        return nullptr;
    const Handler handler = handlerNamed(row.onClick);
    if (handler == nullptr)
        throw std::logic_error("the form binds " + std::string(row.name) + " to " +
                               std::string(row.onClick) + ", which the form does not have");
    return handler;
}

} // namespace somnolux::app
