// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A tick log of the Windows program: starts a lucid-dream exercise in the
// real window (the speed switch first for 20 ms), records for every Timer1
// tick its deadline and when its handler began, both on the clock the tick
// schedule reads (QueryPerformanceCounter underneath), stops after the ticks
// asked for and writes the figures the Linux timing harness prints for the
// same run: handler start after the deadline, period, drift, ticks lost.

#include "app/dispatcher.h"
#include "app/tick_source.h"
#include "bench/window/tick_stats.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace somnolux::win32 {

class MainWindow;

class TickLog final : public app::HandlerObserver {
public:
    struct Settings {
        std::chrono::milliseconds interval{50};
        std::size_t ticks = 200; // recorded before the log ends the program
    };

    // Listens to the form's dispatcher from now on; the log must outlive
    // the form, and its report reads nothing of the form.
    TickLog(MainWindow& form, Settings settings);
    TickLog(const TickLog&) = delete;
    TickLog& operator=(const TickLog&) = delete;

    // Chooses the speed and starts the exercise; from the message loop,
    // once the window is up. False when the speed switch did not give the
    // interval asked for (the program then ends with 2).
    bool start();

    void handlerStarted(TForm1::Sender sender) override;
    void handlerFinished(TForm1::Sender sender) override;

    // The figures as text: a table and one RESULT line of key=value pairs.
    std::string report() const;

private:
    struct Tick {
        std::int64_t deadlineNs = 0; // the last deadline at or before the start
        std::int64_t startNs = 0;
        std::int64_t endNs = 0;
    };

    MainWindow& form_;
    Settings settings_;
    const app::TickSource* timer1_ = nullptr;
    std::vector<Tick> ticks_;
    std::int64_t startNs_ = 0;      // the exercise was started
    std::int64_t slotOriginNs_ = 0; // Timer1 started counting its deadlines
    std::int64_t endNs_ = 0;
    bool recording_ = false;
};

} // namespace somnolux::win32
