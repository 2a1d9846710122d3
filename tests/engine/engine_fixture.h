// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/control_model.h"
#include "engine/handlers.h"
#include "engine/unit_variables.h"

#include <gtest/gtest.h>

namespace somnolux::testing {

// What a fresh process holds: its own unit variables, the controls at the
// form's initial values, and the handlers working on both.
class EngineTest : public ::testing::Test {
protected:
    UnitVariables unit;
    ControlModel controls;
    TForm1 form{unit, controls};
};

// The same for a table of cases, one fresh engine per row.
template <typename Row>
class EngineTestWithRows : public EngineTest, public ::testing::WithParamInterface<Row> {
};

} // namespace somnolux::testing
