// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Timing harness: the real program (its start-up, form, bindings and timers)
// on a real X server, measured from outside the handlers.
//
//   tick_harness ticks --interval 20|50 --seconds S [--csv FILE] [--check]
//                      [--pointer-away] [--stop-server S] [--x-server-nice N]
//                      [--no-shared-memory] [--same-deadline-floor] [--stop-at S]
//                      [--settle-ms MS] [--callgrind-through N]
//   tick_harness ticks --interval 20|50 --full [--csv FILE] [--soak]
//   tick_harness idle --seconds S
//   tick_harness startup --runs N
//   tick_harness kernel-timer --interval 20|50 --seconds S [--realtime]
//
// "ticks" starts a lucid-dream exercise (the speed switch first for 20 ms)
// and records every tick and the repaint after it; with --seconds it stops
// itself after that many seconds' worth of ticks, with --full the program
// runs until its own ten-minute limit ends it. "idle" shows the window
// without starting anything and counts what wakes the process. "startup"
// starts the program N times and times each from process start to the
// window's first paint. "kernel-timer" waits on a bare kernel timer (timerfd,
// absolute times on the monotonic clock) without Qt or a window: how late
// this machine wakes a sleeping thread, the floor under every tick figure;
// with --realtime at the priority the program asks for (SCHED_RR 10), where
// the process may take it.
// "ticks" also reads the X server's CPU time over the run and counts the
// repaints the server had not drawn by the next tick. --stop-server S stops
// the X server (SIGSTOP) for S seconds in the middle of the run, from a
// thread of its own, S seconds after the first tick with --stop-at S;
// --settle-ms MS starts the exercise that long after the window shows (0:
// the moment it is exposed) instead of a second after; --x-server-nice N sets the server's nice
// value (a desktop runs its compositor above ordinary work); --no-shared-memory turns off Qt's
// shared-memory backing store (QT_XCB_NO_MITSHM), to compare;
// --same-deadline-floor runs a bare kernel timer on Timer1's own deadlines in
// a thread beside it, at the GUI thread's scheduling, and compares the two
// deadline by deadline (see same_deadline_floor.h).
// "ticks" also reads what the program's X connection writes to its socket
// (tests/window/x_request_tap.h): the batches of screen changes in each
// tick's time (a tick split over several is one the screen showed in
// parts), the PutImage requests, and the requests of the GUI thread that
// waited for the server (tests/window/x_wait_shim.h) once the exercise ran.
// Under callgrind the steady part of a run (after its first second) is
// dumped on its own, to count the instructions of a tick; with
// --callgrind-through N, instead, the part from the start's click through
// the end of tick N ("start"), to count what the first ticks cost.
// Every mode prints a table and one RESULT line of
// key=value pairs for scripts.

#include "bench/window/tick_harness/harness_modes.h"
#include "bench/window/tick_harness/harness_options.h"

#include <QByteArray>

int main(int argc, char** argv)
{
    using namespace somnolux::bench;
    const HarnessOptions o = parseHarnessOptions(argc, argv);
    // Qt sees only the program's name: the program takes no command line.
    int qtArgc = 1;
    if (o.noSharedMemory)
        qputenv("QT_XCB_NO_MITSHM", "1");
    if (o.mode == "ticks")
        return runTicks(qtArgc, argv, o);
    if (o.mode == "idle")
        return runIdle(qtArgc, argv, o);
    if (o.mode == "startup-child")
        return runStartupChild(qtArgc, argv, o);
    if (o.mode == "kernel-timer")
        return runKernelTimer(o);
    return runStartup(o);
}
