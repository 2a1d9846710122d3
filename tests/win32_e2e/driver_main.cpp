// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real Windows program with the knobs the tests and the timing runs
// need and the window does not offer, as on Linux:
//
//   --limit-ms N        the exercise limit (Timer3) is N ms instead of ten
//                       minutes; written through the control model before
//                       the window shows, as the program's own writes are
//   --start treatment   starts the treatment program once the window is up,
//                       as a click on its (disabled) button would
//   --refuse-timer N    the system gives no timer N (1 to 3), as a system out
//                       of timers would: starting it raises the error box
//   --change-dpi D      once the window is up, Windows tells it that its
//                       density is now D dots per inch (WM_DPICHANGED with
//                       the window's rectangle at D), as when it is moved
//                       to another monitor or the scale is changed
//   --change-dpi-running D
//                       the same at the exercise's first tick, while it runs
//   --check-form FILE   once the window is up (and its density changed),
//                       compares every control with its row of the form
//                       table, writes the differences to FILE (UTF-8, one a
//                       line) and ends: 0 without differences, 3 with
//   --tick-log FILE --interval 20|50 --seconds S
//                       once the window is up, runs a lucid-dream exercise
//                       at that speed for S seconds' worth of ticks and
//                       writes what the ticks' timing was to FILE (UTF-8;
//                       see tick_log.h), then ends: 0, or 3 when the file
//                       could not be written
//   --log-clicks FILE   writes a line to FILE for every handler a button's
//                       click runs (timers' ticks are not written), as it
//                       starts
//
// Everything else is the program's own start-up.
#include "tests/win32_e2e/form_check.h"
#include "tests/win32_e2e/tick_log.h"
#include "window/win32/application.h"
#include "window/win32/main_window.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using somnolux::win32::MainWindow;
using somnolux::win32::TickLog;

struct Options {
    std::optional<long> limitMs;
    bool startTreatment = false;
    std::optional<long> refusedTimer;
    std::optional<long> changeDpi;
    std::optional<long> changeDpiRunning;
    std::optional<std::wstring> checkForm;
    std::optional<std::wstring> tickLog;
    std::optional<std::wstring> clickLog;
    long intervalMs = 50;
    long seconds = 10;
};

// A whole number from 1 to `most`, digits only.
std::optional<long> number(const std::wstring& value, long most)
{
    if (value.empty() || value.find_first_not_of(L"0123456789") != std::wstring::npos)
        return std::nullopt;
    const std::string digits(value.begin(), value.end());
    long n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc{} || end != digits.data() + digits.size() || n <= 0 || n > most)
        return std::nullopt;
    return n;
}

std::optional<Options> parse(const std::vector<std::wstring>& arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& name = arguments[i];
        if (i + 1 >= arguments.size())
            return std::nullopt; // every knob has a value
        const std::wstring& value = arguments[++i];
        std::optional<long> n;
        if (name == L"--limit-ms" && (n = number(value, 0x7FFF'FFFF)))
            options.limitMs = n;
        else if (name == L"--start" && value == L"treatment")
            options.startTreatment = true;
        else if (name == L"--refuse-timer" && (n = number(value, 3)))
            options.refusedTimer = n;
        else if (name == L"--change-dpi" && (n = number(value, 960)))
            options.changeDpi = n;
        else if (name == L"--change-dpi-running" && (n = number(value, 960)))
            options.changeDpiRunning = n;
        else if (name == L"--check-form")
            options.checkForm = value;
        else if (name == L"--log-clicks")
            options.clickLog = value;
        else if (name == L"--tick-log")
            options.tickLog = value;
        else if (name == L"--interval" && (n = number(value, 50)) && (*n == 20 || *n == 50))
            options.intervalMs = *n;
        else if (name == L"--seconds" && (n = number(value, 3600)))
            options.seconds = *n;
        else
            return std::nullopt;
    }
    return options;
}

// What Windows does when the window's density changes: WM_DPICHANGED with
// the new density in both halves of wParam and, in lParam, the rectangle it
// suggests: the window at the size its client area has at the new density,
// about the same centre, kept on the monitor.
void sendDpiChange(MainWindow& form, UINT dpi)
{
    HWND window = form.window();
    RECT client;
    GetClientRect(window, &client);
    RECT outer{0, 0, MulDiv(client.right, static_cast<int>(dpi), static_cast<int>(form.dpi())),
               MulDiv(client.bottom, static_cast<int>(dpi), static_cast<int>(form.dpi()))};
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)), dpi);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT at;
    GetWindowRect(window, &at);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int left = std::max<int>(
        work.left, std::min<int>((at.left + at.right - width) / 2, work.right - width));
    const int top = std::max<int>(
        work.top, std::min<int>((at.top + at.bottom - height) / 2, work.bottom - height));
    RECT suggested{left, top, left + width, top + height};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Changes the density once, from the message loop, after the first tick of
// the exercise's Timer1.
class DpiChangeAtFirstTick final : public somnolux::app::HandlerObserver {
public:
    DpiChangeAtFirstTick(MainWindow& form, UINT dpi) : form_(form), dpi_(dpi)
    {
        form_.dispatcher().addHandlerObserver(*this);
    }
    void handlerStarted(somnolux::TForm1::Sender) override {}
    void handlerFinished(somnolux::TForm1::Sender sender) override
    {
        if (done_ || sender != &form_.timers().timer(1))
            return;
        done_ = true;
        form_.runLater([&form = form_, dpi = dpi_] { sendDpiChange(form, dpi); });
    }

private:
    MainWindow& form_;
    UINT dpi_;
    bool done_ = false;
};

// One line for each handler a click runs, written at once, so that the test
// reads every click made so far while the program runs.
class ClickLog final : public somnolux::app::HandlerObserver {
public:
    ClickLog(MainWindow& form, const std::wstring& file)
        : form_(form), out_(std::filesystem::path(file), std::ios::binary)
    {
        form_.dispatcher().addHandlerObserver(*this);
    }

    void handlerStarted(somnolux::TForm1::Sender sender) override
    {
        for (int timer = 1; timer <= 3; ++timer)
            if (sender == &form_.timers().timer(timer))
                return;
        out_ << "click" << std::endl;
    }
    void handlerFinished(somnolux::TForm1::Sender) override {}

private:
    MainWindow& form_;
    std::ofstream out_;
};

void checkForm(MainWindow& form, const std::wstring& file)
{
    const std::vector<std::string> mismatches = somnolux::win32::formTableMismatches(form);
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    for (const std::string& line : mismatches)
        out << line << '\n';
    out.close();
    form.quit(mismatches.empty() && out ? 0 : 3);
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
        return 2; // usage: see above

    std::unique_ptr<TickLog> tickLog;
    // Both listen to the form while it lives, so they outlive it.
    std::unique_ptr<DpiChangeAtFirstTick> dpiChange;
    std::unique_ptr<ClickLog> clickLog;
    int tickLogFailed = 0;
    const int code = somnolux::win32::runApplication(instance, [&](MainWindow& form) {
        if (options->limitMs)
            form.model().Timer3.Interval = std::chrono::milliseconds{*options->limitMs};
        if (options->refusedTimer)
            form.timers().setProvider([refused = static_cast<int>(*options->refusedTimer)](
                                          int timer) { return timer != refused; });
        if (options->startTreatment)
            // Runs from the message loop, after the window has been shown.
            form.invokeLater("Button2Click");
        if (options->changeDpi)
            form.runLater([&form, dpi = static_cast<UINT>(*options->changeDpi)] {
                sendDpiChange(form, dpi);
            });
        if (options->changeDpiRunning)
            dpiChange = std::make_unique<DpiChangeAtFirstTick>(
                form, static_cast<UINT>(*options->changeDpiRunning));
        if (options->clickLog)
            clickLog = std::make_unique<ClickLog>(form, *options->clickLog);
        if (options->checkForm)
            form.runLater([&form, file = *options->checkForm] { checkForm(form, file); });
        if (options->tickLog) {
            const std::chrono::milliseconds interval{options->intervalMs};
            tickLog = std::make_unique<TickLog>(
                form, TickLog::Settings{interval, static_cast<std::size_t>(options->seconds * 1000 /
                                                                           interval.count())});
            form.runLater([&form, &tickLog, &tickLogFailed] {
                if (!tickLog->start()) {
                    tickLogFailed = 2;
                    form.quit(2);
                }
            });
        }
    });
    if (tickLog == nullptr || tickLogFailed != 0 || code != 0)
        return tickLogFailed != 0 ? tickLogFailed : code;
    std::ofstream out(std::filesystem::path(*options->tickLog), std::ios::binary);
    out << tickLog->report();
    out.close();
    return out ? 0 : 3;
}
