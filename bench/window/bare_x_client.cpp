// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The X-side floor: a bare X client (libxcb alone, no toolkit) that repaints
// a 256 x 256 square and a line of text on the same deadlines as the
// program's ticks, the square in red and blue by turns and the text in two
// phrases by turns. What it costs the client and the X server is the least
// that drawing this much on those deadlines can cost.
//
//   bare_x_client --interval MS --seconds S [--realtime]
//
// Prints a table and one RESULT line: the wake-up after each deadline, the
// client's CPU, the X server's CPU over the same span, the load averages.

#include "bench/window/command_line.h"
#include "bench/window/periodic_timer.h"
#include "bench/window/process_stats.h"
#include "bench/window/tick_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/timerfd.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using namespace somnolux::bench;

struct Options {
    int intervalMs = 0;
    double seconds = 0;
    bool realtime = false;
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "bare_x_client: %s\n"
                 "usage: bare_x_client --interval MS --seconds S [--realtime]\n",
                 why);
    std::exit(64);
}

Options parseOptions(int argc, char** argv)
{
    Options o;
    CommandLine(usage)
        .number("--interval", o.intervalMs)
        .number("--seconds", o.seconds)
        .flag("--realtime", o.realtime)
        .parse(argc, argv, 1);
    if (o.intervalMs <= 0 || o.seconds <= 0)
        usage("give --interval and --seconds");
    return o;
}

double ms(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e6;
}

// A window with a square and a line of text, drawn with core requests.
class Scene {
public:
    explicit Scene(xcb_connection_t* c) : c_(c)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window_ = xcb_generate_id(c);
        const std::uint32_t windowValues[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 300, 300, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, windowValues);
        const xcb_font_t font = xcb_generate_id(c);
        static constexpr char kFont[] = "fixed";
        xcb_open_font(c, font, sizeof kFont - 1, kFont);
        for (int i = 0; i < 2; ++i) {
            // Pure red and pure blue on a 24-bit TrueColor screen.
            const std::uint32_t colour = i == 0 ? 0xff0000 : 0x0000ff;
            squareGc_[i] = xcb_generate_id(c);
            const std::uint32_t squareValues[] = {colour};
            xcb_create_gc(c, squareGc_[i], window_, XCB_GC_FOREGROUND, squareValues);
        }
        textGc_ = xcb_generate_id(c);
        const std::uint32_t textValues[] = {screen->black_pixel, screen->white_pixel, font};
        xcb_create_gc(c, textGc_, window_, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT,
                      textValues);
        xcb_close_font(c, font);
        xcb_map_window(c, window_);
        xcb_flush(c);
    }

    // Waits (once, before the deadlines) until the window is on screen.
    bool waitForExposure()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(c_)) {
            const bool exposed = (event->response_type & 0x7f) == XCB_EXPOSE;
            std::free(event);
            if (exposed)
                return true;
        }
        return false;
    }

    void draw(int turn)
    {
        const xcb_rectangle_t square{0, 0, 256, 256};
        xcb_poly_fill_rectangle(c_, window_, squareGc_[turn % 2], 1, &square);
        // Image text fills its own background, so the longer phrase leaves
        // nothing behind when the shorter one follows: both are padded.
        static constexpr char kPhrases[2][17] = {"Think of a dream", "Sleep           "};
        xcb_image_text_8(c_, 16, window_, textGc_, 8, 280, kPhrases[turn % 2]);
        xcb_flush(c_);
    }

    // Reads whatever events came, without waiting.
    void drainEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_))
            std::free(event);
    }

private:
    xcb_connection_t* c_;
    xcb_window_t window_ = 0;
    xcb_gcontext_t squareGc_[2] = {};
    xcb_gcontext_t textGc_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const Options o = parseOptions(argc, argv);
    bool realtime = false;
    if (o.realtime) {
        realtime = takeProgramsRealtimePriority();
        if (!realtime)
            std::fprintf(stderr, "bare_x_client: no realtime priority\n");
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "bare_x_client: cannot open the display\n");
        return 1;
    }
    Scene scene(c);
    if (!scene.waitForExposure()) {
        std::fprintf(stderr, "bare_x_client: the window was never exposed\n");
        return 1;
    }
    const pid_t server = xServerPid();

    const std::int64_t intervalNs = std::int64_t{o.intervalMs} * 1'000'000;
    const std::int64_t startNs = nowNs();
    const int fd = startPeriodicTimer(startNs, intervalNs);
    if (fd < 0) {
        std::perror("bare_x_client: timerfd");
        return 1;
    }
    const std::int64_t cpu0 = processCpuNs();
    const std::int64_t serverCpu0 = server > 0 ? processCpuNs(server) : -1;
    const auto wakes = static_cast<std::size_t>(std::llround(o.seconds * 1000.0 / o.intervalMs));
    std::vector<double> lateMs;
    std::vector<double> drawUs;
    lateMs.reserve(wakes);
    drawUs.reserve(wakes);
    const std::uint64_t expirations = wakeAtEachDeadline(
        fd, startNs, intervalNs, wakes, [&](std::uint64_t passed, std::int64_t lateNs) {
            const std::int64_t wake = nowNs();
            lateMs.push_back(ms(lateNs));
            scene.draw(static_cast<int>(passed % 2));
            scene.drainEvents();
            drawUs.push_back(static_cast<double>(nowNs() - wake) / 1e3);
        });
    const std::int64_t endNs = nowNs();
    const double wall = static_cast<double>(endNs - startNs);
    const double cpuPct = 100.0 * static_cast<double>(processCpuNs() - cpu0) / wall;
    const double serverPct =
        serverCpu0 >= 0 ? 100.0 * static_cast<double>(processCpuNs(server) - serverCpu0) / wall
                        : -1;
    close(fd);
    xcb_disconnect(c);

    const Distribution late = distribution(lateMs);
    const Distribution draw = distribution(drawUs);
    std::printf("\nBare X client every %d ms: a 256 x 256 square and a line of text, %zu "
                "repaints (%llu expirations)\n",
                o.intervalMs, late.count, static_cast<unsigned long long>(expirations));
    std::printf("  %-32s %9s %9s %9s %9s %9s\n", "", "mean", "median", "p90", "p99", "max");
    std::printf("  %-32s %9.3f %9.3f %9.3f %9.3f %9.3f\n", "wake-up after deadline (ms)", late.mean,
                late.median, late.p90, late.p99, late.max);
    std::printf("  %-32s %9.3f %9.3f %9.3f %9.3f %9.3f\n", "drawing and sending (us)", draw.mean,
                draw.median, draw.p90, draw.p99, draw.max);
    std::printf("  %-32s %.2f %% of one core\n", "client CPU", cpuPct);
    std::printf("  %-32s %.2f %% of one core\n", "X server CPU", serverPct);
    std::printf("  %-32s %s\n", "load averages at the end", loadAverages().c_str());
    std::printf("RESULT bare_interval=%d bare_late_median=%.4f bare_late_p99=%.4f "
                "bare_late_max=%.4f bare_coalesced=%llu bare_cpu_pct=%.3f bare_x_cpu_pct=%.3f "
                "bare_realtime=%d\n",
                o.intervalMs, late.median, late.p99, late.max,
                static_cast<unsigned long long>(expirations - late.count), cpuPct, serverPct,
                realtime ? 1 : 0);
    return 0;
}
