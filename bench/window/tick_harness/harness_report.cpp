// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/harness_report.h"

#include <cstdio>

namespace somnolux::bench {

// Pads the name to 32 characters and gives each figure 9 columns with 3 decimals, so the rows line
// up under a header printed with the same widths, as the kernel-timer mode does.
void printRow(const char* name, const Distribution& d)
{
    std::printf("  %-32s %9.3f %9.3f %9.3f %9.3f %9.3f\n", name, d.mean, d.median, d.p90, d.p99,
                d.max);
}

} // namespace somnolux::bench
