// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"
#include "engine/control_properties.h"

namespace somnolux::app {

// Carries one property of the control model to the control of the same
// name, the same way on every toolkit. The toolkit supplies the rest:
//
// - `controls` has a member for each control of the form, named as in the
//   model, that points at the toolkit's control (uic's Ui::Form1 does);
// - `toolkit.show(control, value)` has an overload for each kind of value:
//   text is the caption, a colour the font colour, a flag the visibility;
// - `toolkit.applyTimer(timer, settings)` starts or stops the timer that
//   `timer` names in the model (&ControlModel::Timer1, ...) to `settings`;
//   it may throw to refuse the change.
//
// The cases are expanded from the property list, so a property that the
// toolkit cannot show does not compile.
template <typename Controls, typename Toolkit>
void applyProperty(PropertyId id, const ControlModel& model, Controls& controls, Toolkit& toolkit)
{
    switch (id) {
#define SOMNOLUX_SHOW_ON_CONTROL(id, control, property, initial)                                   \
    case PropertyId::id:                                                                           \
        toolkit.show(*controls.control, model.control.property.value());                           \
        return;
#define SOMNOLUX_APPLY_TO_TIMER(id, control, property, initial)                                    \
    case PropertyId::id:                                                                           \
        toolkit.applyTimer(&ControlModel::control, model.control);                                 \
        return;
        SOMNOLUX_WIDGET_PROPERTIES(SOMNOLUX_SHOW_ON_CONTROL)
        SOMNOLUX_TIMER_PROPERTIES(SOMNOLUX_APPLY_TO_TIMER)
#undef SOMNOLUX_SHOW_ON_CONTROL
#undef SOMNOLUX_APPLY_TO_TIMER
    }
}

} // namespace somnolux::app
