// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"
#include "engine/unit_variables.h"

namespace somnolux {

// Thrown by the halt in Button8Click so that nothing after it in the handler
// runs; whoever dispatched the handler ends the process with the exit code.
struct ProcessHalt {
    int exitCode = 0;
};

// The form's event handlers, written against the control model. Each takes
// the object that raised the event and ignores it.
class TForm1 {
public:
    using Sender = const void*;

    TForm1(UnitVariables& unit, ControlModel& controls) : unit_(unit), controls_(controls) {}

    void Button1Click(Sender sender); // one lucid-dream tick
    void Button2Click(Sender sender); // start the treatment program
    void Button3Click(Sender sender); // start the lucid-dream program
    void Button4Click(Sender sender); // one treatment tick
    void Button5Click(Sender sender); // speed mode toggle
    void Button6Click(Sender sender); // sync mode toggle
    void Button7Click(Sender sender); // blank mode toggle
    void Button8Click(Sender sender); // end of the process

private:
    UnitVariables& unit_;
    ControlModel& controls_;
};

} // namespace somnolux
