// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program with two knobs the end-to-end tests need and the window
// does not offer:
//
//   --limit-ms N        the exercise limit (Timer3) is N ms instead of ten
//                       minutes; written through the control model before
//                       the window shows, as the program's own writes are
//   --start treatment   starts the treatment program once the window is up,
//                       as a click on its (disabled) button would
//   --answer-state      answers "state" on standard input with the page,
//                       the focus, the clicks and the controls
//                       (form_state_answers.h)
//
// Everything else is the program's own start-up.
#include "tests/e2e/form_state_answers.h"
#include "window/qt/application.h"
#include "window/qt/main_window.h"

#include <QTimer>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

struct Options {
    std::optional<long> limitMs;
    bool startTreatment = false;
    bool answerState = false;
};

int usage()
{
    std::fputs("usage: somnolux_e2e_driver [--limit-ms N] [--start treatment] [--answer-state]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--limit-ms" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            long ms = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), ms);
            if (error != std::errc{} || end != value.data() + value.size() || ms <= 0)
                return usage();
            options.limitMs = ms;
        } else if (argument == "--start" && i + 1 < argc &&
                   std::string_view(argv[i + 1]) == "treatment") {
            ++i;
            options.startTreatment = true;
        } else if (argument == "--answer-state") {
            options.answerState = true;
        } else {
            return usage();
        }
    }
    // Qt sees the program's name only, as it would in the real program.
    char* qtArguments[] = {argv[0], nullptr};
    int qtArgc = 1;

    return somnolux::window::runApplication(
        qtArgc, qtArguments, [&options](somnolux::window::MainWindow& form) {
            if (options.limitMs)
                form.controls().Timer3.Interval = std::chrono::milliseconds{*options.limitMs};
            if (options.startTreatment)
                // Runs from the event loop, after the window has been shown.
                QTimer::singleShot(0, &form, [&form] { form.invoke("Button2Click"); });
            if (options.answerState)
                new somnolux::e2e::FormStateAnswers(form, *form.ui().PageControl1);
        });
}
