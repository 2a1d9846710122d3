// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"
#include "app/error_box_and_exit.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace somnolux::testing {

// The error box and the event loop, recorded. While a box is "open",
// whileShowing runs: what the event loop would do meanwhile (a timer tick).
class RecordingErrorBoxAndExit final : public app::ErrorBoxAndExit {
public:
    std::vector<std::string> boxes;
    std::vector<int> quits;
    std::function<void()> whileShowing;

    void showError(std::string_view message) override
    {
        boxes.emplace_back(message);
        if (whileShowing) {
            auto during = std::exchange(whileShowing, nullptr); // once per box
            during();
        }
    }
    void quit(int exitCode) override { quits.push_back(exitCode); }
};

class RecordingDiagnostics final : public app::Diagnostics {
public:
    struct Report {
        app::DiagnosticTopic topic;
        std::string message;
    };
    std::vector<Report> reports;

    void report(app::DiagnosticTopic topic, std::string_view message) override
    {
        reports.push_back({topic, std::string(message)});
    }
};

} // namespace somnolux::testing
