// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exercise_timers.h"
#include "engine/control_model.h"
#include "engine/control_properties.h"
#include "engine/property.h"

#include <cstddef>

namespace somnolux::app {

// Carries one property of the control model to the control of the same
// name, the same way on every toolkit; a timer's settings go to the timer
// table, which starts or stops it (and may throw to refuse the change). The
// toolkit supplies the rest:
//
// - `controls` has a member for each control of the form, named as in the
//   model, that points at the toolkit's control (uic's Ui::Form1 does);
// - `toolkit.show(control, value)` has an overload for each kind of value:
//   text is the caption, a colour the font colour, a flag the visibility.
//
// The cases are expanded from the property list, so a property that the
// toolkit cannot show does not compile.
template <typename Controls, typename Toolkit>
void applyProperty(PropertyId id, const ControlModel& model, Controls& controls, Toolkit& toolkit,
                   ExerciseTimers& timers)
{
    switch (id) {
#define SOMNOLUX_SHOW_ON_CONTROL(id, control, property, initial)                                   \
    case PropertyId::id:                                                                           \
        toolkit.show(*controls.control, model.control.property.value());                           \
        return;
#define SOMNOLUX_APPLY_TO_TIMER(id, control, property, initial)                                    \
    case PropertyId::id:                                                                           \
        timers.apply(timerNumberOf(&ControlModel::control), model.control.Enabled,                 \
                     model.control.Interval);                                                      \
        return;
        SOMNOLUX_WIDGET_PROPERTIES(SOMNOLUX_SHOW_ON_CONTROL)
        SOMNOLUX_TIMER_PROPERTIES(SOMNOLUX_APPLY_TO_TIMER)
#undef SOMNOLUX_SHOW_ON_CONTROL
#undef SOMNOLUX_APPLY_TO_TIMER
    }
}

// Makes `binding` the model's one binding and shows it every property once,
// so that the model is the one source of what the controls start with.
inline void bindModel(ControlModel& model, ChangeListener& binding)
{
    model.setBinding(&binding);
    for (std::size_t id = 0; id < kPropertyCount; ++id)
        binding.propertyChanged(static_cast<PropertyId>(id));
}

} // namespace somnolux::app
