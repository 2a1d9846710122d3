// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exercise_timers.h"
#include "app/tick_source.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::testing {

// A tick source that keeps no time: it records what it was asked, a test
// may make the system refuse it, and a test fires its ticks.
class FakeTickSource final : public app::TickSource {
public:
    bool arm(std::chrono::milliseconds interval) override
    {
        ++arms;
        running_ = available;
        interval_ = available ? interval : std::chrono::milliseconds{0};
        return available;
    }
    void disarm() override
    {
        ++disarms;
        running_ = false;
        interval_ = std::chrono::milliseconds{0};
    }
    bool isRunning() const override { return running_; }
    std::chrono::milliseconds interval() const override { return interval_; }
    std::chrono::nanoseconds nextDeadline() const override
    {
        return running_ ? std::chrono::nanoseconds{interval_} : std::chrono::nanoseconds{0};
    }
    // The deadline has passed, as the front end's wait would report it.
    void fire() { tick(); }

    bool available = true;
    int arms = 0;
    int disarms = 0;

private:
    bool running_ = false;
    std::chrono::milliseconds interval_{0};
};

// The form's timers over fake sources, with the names the factory was
// asked for.
struct FakeTimers {
    FakeTimers()
        : timers([this](std::string_view name) {
              names.emplace_back(name);
              auto source = std::make_unique<FakeTickSource>();
              sources.push_back(source.get());
              return source;
          })
    {
    }
    FakeTickSource& source(int number) { return *sources.at(static_cast<std::size_t>(number - 1)); }

    std::vector<std::string> names;
    std::vector<FakeTickSource*> sources;
    app::ExerciseTimers timers;
};

} // namespace somnolux::testing
