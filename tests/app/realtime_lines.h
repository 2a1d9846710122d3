// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::app {

// The realtime policy's lines, as the front end's diagnostics would get them.
class RealtimeLines : public Diagnostics {
public:
    std::vector<std::string> lines;
    void report(DiagnosticTopic topic, std::string_view message) override
    {
        EXPECT_EQ(topic, DiagnosticTopic::Realtime);
        lines.emplace_back(message);
    }
};

} // namespace somnolux::app
