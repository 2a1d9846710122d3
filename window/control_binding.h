// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exercise_timers.h"
#include "engine/control_model.h"
#include "window/ui/ui_form1.h"

namespace somnolux::window {

// Carries each change of the control model to the widget or timer of the
// same name, at the moment of the write. Widgets repaint what changed when
// the event loop next paints, after the handler has returned.
class ControlBinding final : public ChangeListener {
public:
    ControlBinding(Ui::Form1& ui, const ControlModel& model, app::ExerciseTimers& timers)
        : ui_(ui), model_(model), timers_(timers)
    {
    }

    void propertyChanged(PropertyId id) override;

private:
    Ui::Form1& ui_;
    const ControlModel& model_;
    app::ExerciseTimers& timers_;
};

} // namespace somnolux::window
