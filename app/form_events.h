// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/dispatcher.h"
#include "app/exercise_timers.h"
#include "app/form_table.h"
#include "engine/handler_names.h"

namespace somnolux::app {

// The form's events bound to its handlers, the same on every toolkit: a
// front end only reports that a timer ticked or a button was clicked.

// Each timer's tick runs the handler the timer table gives it, with the
// timer's tick source as the sender, through the dispatcher (so nothing
// runs after the halt or the close).
void bindTimerTicks(ExerciseTimers& timers, Dispatcher& dispatcher);

// The click handler the form table names for this control; null where the
// control names none. A name the form's handlers do not have is a fault of
// the form description: std::logic_error.
Handler clickHandlerOf(const ControlDescription& row);

} // namespace somnolux::app
