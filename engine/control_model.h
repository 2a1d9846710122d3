// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_properties.h"
#include "engine/property.h"

#include <string>

namespace somnolux {

// The control properties the handlers use, with the form's initial values.
// Captions are UTF-8 text, compared byte for byte.
class ControlModel {
public:
    ControlModel();
    ControlModel(const ControlModel&) = delete;
    ControlModel& operator=(const ControlModel&) = delete;

    // The window sets the one binding that applies changes to its widgets
    // and timers (and may refuse them); anyone else only observes changes
    // that stand.
    void setBinding(ChangeListener* binding) { notifier_.setBinding(binding); }
    void addObserver(ChangeObserver& observer) { notifier_.addObserver(observer); }
    void removeObserver(ChangeObserver& observer) { notifier_.removeObserver(observer); }

private:
    ChangeNotifier notifier_;

public:
    // The kinds of control; every property of a control below has its row
    // in the property list (engine/control_properties.h).
    struct PhraseLabel {
        Property<std::string> Caption;
        struct {
            Property<Colour> Color;
        } Font;
    };
    struct CounterLabel {
        Property<std::string> Caption;
    };
    struct Button {
        Property<std::string> Caption;
    };
    struct Visual {
        Property<bool> Visible;
    };
    struct Timer {
        Property<bool> Enabled;
        Property<milliseconds> Interval;
    };

    PhraseLabel Label1;
    PhraseLabel Label2;
    CounterLabel Label3;
    CounterLabel Label5;
    Visual Image1;
    Visual Image2;
    Visual Panel1;
    Button Button5;
    Button Button6;
    Button Button7;
    Timer Timer1;
    Timer Timer2;
    Timer Timer3;
};

inline ControlModel::ControlModel()
{
#define SOMNOLUX_LOAD_PROPERTY(id, control, property, initial)                                     \
    control.property.load(notifier_, PropertyId::id, initial);
    SOMNOLUX_CONTROL_PROPERTIES(SOMNOLUX_LOAD_PROPERTY)
#undef SOMNOLUX_LOAD_PROPERTY
}

} // namespace somnolux
