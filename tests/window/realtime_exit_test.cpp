// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// exit() called from inside the event loop while the GUI thread runs at
// realtime, as Qt calls it when the X server goes away. A handler registered
// before the program's own (as a sanitizer registers its leak check, before
// main) then spins past the hard limit on realtime CPU, yielding as that
// check does: the process must end with its own status, not be killed, and
// at normal scheduling.
#include "window/qt/realtime_priority.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <unistd.h>

namespace {

constexpr int kSkipped = 77;
constexpr double kSpinMs = 400; // past any hard limit the program sets
bool armed = false;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

extern "C" void spinAfterTheProgram()
{
    if (!armed)
        return;
    const double until = threadCpuMs() + kSpinMs;
    while (threadCpuMs() < until)
        sched_yield();
    const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    std::printf("after exit: %s\n", policy == SCHED_OTHER ? "normal scheduling" : "still realtime");
    std::fflush(stdout);
    _exit(policy == SCHED_OTHER ? 0 : 1);
}

} // namespace

int main(int argc, char** argv)
{
    std::atexit(spinAfterTheProgram);
    QCoreApplication application(argc, argv);
    somnolux::window::RealtimePriority priority;
    priority.raise();
    if (priority.grant() != somnolux::window::RealtimePriority::Grant::Realtime) {
        std::printf("this process may not take realtime priority itself\n");
        return kSkipped;
    }
    armed = true;
    QTimer::singleShot(0, [] { std::exit(3); });
    return application.exec();
}
