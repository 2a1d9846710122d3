// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/harness_options.h"

#include "bench/window/command_line.h"

#include <cstdio>
#include <cstdlib>

namespace somnolux::bench {
namespace {

// Prints the reason and the usage summary to stderr, then ends the process with status 64, so a
// caller never continues past a failed check.
[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr,
                 "tick_harness: %s\n"
                 "usage: tick_harness ticks --interval 20|50 (--seconds S | --full)\n"
                 "                    [--csv FILE] [--pointer-away] [--check]\n"
                 "                    [--stop-server S [--stop-at S]] [--x-server-nice N]\n"
                 "                    [--no-shared-memory] [--settle-ms MS]\n"
                 "                    [--same-deadline-floor] [--callgrind-through N]\n"
                 "                    [--soak [--max-growth-mb M]]\n"
                 "       tick_harness idle --seconds S\n"
                 "       tick_harness startup --runs N\n"
                 "       tick_harness kernel-timer --interval 20|50 --seconds S [--realtime]\n",
                 why);
    std::exit(64);
}

} // namespace

// Takes the mode from argv[1] and the options from index 2 onward, then checks that the chosen
// mode got what it needs; any option not given keeps its default from HarnessOptions.
HarnessOptions parseHarnessOptions(int argc, char** argv)
{
    if (argc < 2)
        usage("no mode given");
    HarnessOptions o;
    o.mode = argv[1];
    // The parser is handed usage so that its own errors can end the process through the same
    // message and exit status.
    CommandLine line(usage);
    line.number("--interval", o.intervalMs)
        .number("--seconds", o.seconds)
        .flag("--full", o.full)
        .text("--csv", o.csv)
        .flag("--check", o.check)
        .flag("--soak", [&o] { o.soak = o.full = true; })
        .flag("--same-deadline-floor", o.sameDeadlineFloor)
        .flag("--pointer-away", o.pointerAway)
        .flag("--realtime", o.realtime)
        .flag("--no-shared-memory", o.noSharedMemory)
        .number("--stop-server", o.stopServerS)
        .number("--settle-ms", o.settleMs)
        .number("--callgrind-through", o.callgrindThrough)
        .number("--stop-at", o.stopAtS)
        .number("--x-server-nice", o.xServerNice)
        .number("--max-growth-mb", o.maxGrowthMb)
        .number("--runs", o.runs);
    // The start-up child is given the time its parent spawned it.
    if (o.mode == "startup-child")
        line.word(
            [&o](const char* stamp) { o.spawnNs = CommandLine::read<std::int64_t>(stamp, usage); });
    // Parsing starts at index 2, after the program name and the mode.
    line.parse(argc, argv, 2);

    if (o.mode == "ticks") {
        // Only these two intervals are accepted here, while kernel-timer accepts any positive
        // interval.
        if (o.intervalMs != 20 && o.intervalMs != 50)
            usage("the program ticks at 20 or 50 ms");
        // Rejects both "both given" and "neither given": with --full and --seconds 10 this is true
        // == true, and with neither it is false == false. Because --soak also sets full, --soak
        // together with --seconds is rejected too.
        if (o.full == (o.seconds > 0))
            usage("give either --seconds or --full");
    } else if (o.mode == "idle") {
        if (o.seconds <= 0)
            usage("give --seconds");
    } else if (o.mode == "kernel-timer") {
        // The interval is checked here because its default of 50 would otherwise pass silently
        // only if positive.
        if (o.intervalMs <= 0 || o.seconds <= 0)
            usage("give --interval and --seconds");
    } else if (o.mode == "startup") {
        if (o.runs < 1)
            usage("give --runs of at least 1");
    } else if (o.mode != "startup-child") {
        // Any other mode name ends the process here.
        usage("unknown mode");
    }
    return o;
}

} // namespace somnolux::bench
