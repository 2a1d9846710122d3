// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real Windows program with the two knobs the end-to-end tests need and
// the window does not offer, as on Linux:
//
//   --limit-ms N        the exercise limit (Timer3) is N ms instead of ten
//                       minutes; written through the control model before
//                       the window shows, as the program's own writes are
//   --start treatment   starts the treatment program once the window is up,
//                       as a click on its (disabled) button would
//
// Everything else is the program's own start-up.
#include "win32/application.h"
#include "win32/main_window.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct Options {
    std::optional<long> limitMs;
    bool startTreatment = false;
};

std::optional<Options> parse(const std::vector<std::wstring>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == L"--limit-ms" && i + 1 < arguments.size()) {
            const std::wstring& value = arguments[++i];
            std::string digits(value.begin(), value.end());
            long ms = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), ms);
            if (error != std::errc{} || end != digits.data() + digits.size() || ms <= 0 ||
                value.find_first_not_of(L"0123456789") != std::wstring::npos)
                return std::nullopt;
            options.limitMs = ms;
        } else if (arguments[i] == L"--start" && i + 1 < arguments.size() &&
                   arguments[i + 1] == L"treatment") {
            ++i;
            options.startTreatment = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 1; argv != nullptr && i < count; ++i)
        arguments.emplace_back(argv[i]);
    LocalFree(argv);
    const std::optional<Options> options = parse(arguments);
    if (!options)
        return 2; // usage: somnolux_e2e_driver [--limit-ms N] [--start treatment]

    return somnolux::win32::runApplication(instance, [&](somnolux::win32::MainWindow& form) {
        if (options->limitMs)
            form.model().Timer3.Interval = std::chrono::milliseconds{*options->limitMs};
        if (options->startTreatment)
            // Runs from the message loop, after the window has been shown.
            form.invokeLater("Button2Click");
    });
}
