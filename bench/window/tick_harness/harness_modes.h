// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/window/tick_harness/harness_options.h"

namespace somnolux::bench {

// The timing harness's modes (see tick_harness.cpp); each returns the
// process's exit code. Those with a window take Qt's argc and argv.
int runTicks(int& argc, char** argv, const HarnessOptions& o);
int runIdle(int& argc, char** argv, const HarnessOptions& o);
int runStartup(const HarnessOptions& o);
int runStartupChild(int& argc, char** argv, const HarnessOptions& o);
int runKernelTimer(const HarnessOptions& o);

} // namespace somnolux::bench
