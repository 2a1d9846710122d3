// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <sys/types.h>

namespace somnolux::window {

// Limits the CPU time a realtime thread may use without blocking
// (RLIMIT_RTTIME): a tick takes well under a millisecond, so only a thread
// gone wild reaches the soft limit, where `onSpent` runs on the GUI thread
// (SIGXCPU, carried there through a pipe); at the hard limit the kernel ends
// the process; the caller makes sure that one leaves the soft one room to
// act. The desktop's realtime service grants nothing without a hard
// limit of 200 ms or less. Returns false where the limit could not be set.
// Set up once per process; later calls only replace `onSpent`.
bool limitRealtimeCpu(std::function<void()> onSpent);

// Forgets `onSpent`, for when what it reports to goes away.
void forgetRealtimeCpuHandler();

// Makes `thread` give back realtime scheduling as soon as the process starts
// to exit, whoever calls exit(): Qt does so from inside the event loop when
// the X server goes away. What runs after that (destructors, a sanitizer's
// leak check that yields in a loop while it scans) may take longer than the
// hard limit, and the kernel would end a clean exit with SIGKILL.
// Set up once per process; a later call only names the thread.
void giveBackRealtimeAtExit(pid_t thread);

} // namespace somnolux::window
