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
//   --check-form FILE   once the window is up, compares every control with
//                       its row of the form table, writes the differences
//                       to FILE (UTF-8, one a line) and ends: 0 without
//                       differences, 3 with
//
// Everything else is the program's own start-up.
#include "tests/win32/form_check.h"
#include "win32/application.h"
#include "win32/main_window.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

struct Options {
    std::optional<long> limitMs;
    bool startTreatment = false;
    std::optional<std::wstring> checkForm;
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
        } else if (arguments[i] == L"--check-form" && i + 1 < arguments.size()) {
            options.checkForm = arguments[++i];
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
        if (options->checkForm)
            form.runLater([&form, file = *options->checkForm] {
                const std::vector<std::string> mismatches =
                    somnolux::win32::formTableMismatches(form);
                std::ofstream out(std::filesystem::path(file), std::ios::binary);
                for (const std::string& line : mismatches)
                    out << line << '\n';
                out.close();
                form.quit(mismatches.empty() && out ? 0 : 3);
            });
    });
}
