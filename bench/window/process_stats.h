// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the kernel knows about this process: CPU time, resident memory and
// how often the calling thread went to sleep and was woken.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace somnolux::bench {

// Nanoseconds on the monotonic clock, comparable between processes.
inline std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// User plus system CPU time of the whole process, all threads.
std::int64_t processCpuNs();

// A "Name:   value kB" line of /proc/self/status, in kB; -1 when absent.
std::int64_t statusKb(std::string_view name);

// Bytes of heap the program holds now. Under AddressSanitizer this is its
// allocator's count of live allocations, which leaves out the freed memory
// it keeps in quarantine (and so in the resident set) to catch late uses.
std::int64_t heapInUseBytes();

// True in a build with AddressSanitizer, whose resident memory includes the
// quarantine and the shadow memory.
bool addressSanitized();

// The kernel's one-minute load average of the whole machine; -1 if unknown.
double loadAverage();

// User plus system CPU time of another process (all its threads), from
// /proc, in whole clock ticks; -1 when it cannot be read.
std::int64_t processCpuNs(pid_t pid);

// The X server of the display in DISPLAY (":N"), when it runs on this
// machine and /proc shows it (Xvfb, Xorg, X or Xwayland with ":N" among its
// arguments); -1 otherwise.
pid_t xServerPid();

// The three load averages of the machine (1, 5 and 15 minutes), as the
// kernel prints them.
std::string loadAverages();

// Voluntary context switches of the calling thread: each one is a sleep
// that something later woke. -1 when the kernel does not say.
std::int64_t threadVoluntarySwitches();

} // namespace somnolux::bench
