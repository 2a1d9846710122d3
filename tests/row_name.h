// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace somnolux::testing {

// Names each row of a parameterised test after its `name` column, so that a
// failure reads "SyncToAsync" rather than "/4". GoogleTest accepts letters,
// digits and underscores only, and every name in a table must differ.
struct RowName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace somnolux::testing
