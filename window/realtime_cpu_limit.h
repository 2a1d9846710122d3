// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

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

} // namespace somnolux::window
