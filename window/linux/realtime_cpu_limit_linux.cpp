// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/realtime_cpu_limit.h"

#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace somnolux::window {
namespace {

constexpr rlim_t kHardLimitUs = 200'000;
constexpr rlim_t kSoftLimitUs = 100'000;

int signalPipe[2] = {-1, -1}; // the handler's only state: where to write

extern "C" void onRealtimeCpuSpent(int)
{
    // Only the byte is written here; the work runs on the GUI thread.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

std::function<void()>& spentHandler()
{
    static std::function<void()> handler;
    return handler;
}

bool watchSignal()
{
    if (signalPipe[0] >= 0)
        return true;
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    // The notifier lives as long as the process, like the signal handler.
    static QSocketNotifier* notifier = nullptr;
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (spentHandler())
            spentHandler()();
    });
    struct sigaction action {};
    action.sa_handler = onRealtimeCpuSpent;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGXCPU, &action, nullptr) == 0;
}

std::atomic<pid_t> threadToLowerAtExit{0};

extern "C" void lowerAtExit()
{
    const pid_t thread = threadToLowerAtExit.load();
    if (thread == 0)
        return;
    const int policy = sched_getscheduler(thread);
    if (policy < 0 || (policy & ~SCHED_RESET_ON_FORK) == SCHED_OTHER)
        return;
    // Keeps the reset-on-fork flag the grant came with, as when an exercise
    // ends.
    const sched_param normal{};
    sched_setscheduler(thread, SCHED_OTHER | SCHED_RESET_ON_FORK, &normal);
}

} // namespace

bool limitRealtimeCpu(std::function<void()> onSpent)
{
    spentHandler() = std::move(onSpent);
    if (!watchSignal())
        return false;
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;
    // The soft limit may go up to the hard one: a parent's soft limit of 0
    // would take the priority back before a single tick had run.
    limit.rlim_max = std::min(limit.rlim_max, kHardLimitUs);
    limit.rlim_cur = std::min(kSoftLimitUs, limit.rlim_max / 2);
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

void forgetRealtimeCpuHandler()
{
    spentHandler() = nullptr;
}

void giveBackRealtimeAtExit(pid_t thread)
{
    // Handlers registered before this one (a sanitizer's, from before main)
    // run after it.
    if (threadToLowerAtExit.exchange(thread) == 0)
        std::atexit(lowerAtExit);
}

} // namespace somnolux::window
