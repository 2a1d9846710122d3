// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/window/tick_stats.h"

#include <cstdint>

namespace somnolux::bench {

// Units of the harness's reports.
inline double ms(std::int64_t ns)
{
    return static_cast<double>(ns) / 1e6;
}
inline double mb(std::int64_t kb)
{
    return static_cast<double>(kb) / 1024.0;
}

// One row of a report's table: mean, median, p90, p99 and max.
void printRow(const char* name, const Distribution& d);

} // namespace somnolux::bench
