// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/unit_variables.h"

namespace somnolux {

UnitVariables& processUnitVariables()
{
    static UnitVariables variables;
    return variables;
}

} // namespace somnolux
