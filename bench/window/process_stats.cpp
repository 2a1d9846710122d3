// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/process_stats.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOMNOLUX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOMNOLUX_ASAN 1
#endif
#endif

#include <charconv>
#include <cstddef>
#include <fstream>
#include <string>
#include <sys/resource.h>
#ifdef SOMNOLUX_ASAN
// Part of the sanitizers' public interface; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace somnolux::bench {
namespace {

// The number after "name:" in a /proc status file, or -1.
std::int64_t statusField(const char* path, std::string_view name)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() <= name.size() || line.compare(0, name.size(), name) != 0 ||
            line[name.size()] != ':')
            continue;
        std::size_t i = name.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::int64_t value = -1;
        const auto [end, error] =
            std::from_chars(line.data() + i, line.data() + line.size(), value);
        (void)end;
        return error == std::errc{} ? value : -1;
    }
    return -1;
}

std::int64_t toNs(const timeval& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 +
           static_cast<std::int64_t>(t.tv_usec) * 1'000;
}

} // namespace

std::int64_t processCpuNs()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    return toNs(usage.ru_utime) + toNs(usage.ru_stime);
}

std::int64_t statusKb(std::string_view name)
{
    return statusField("/proc/self/status", name);
}

std::int64_t heapInUseBytes()
{
#ifdef SOMNOLUX_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

bool addressSanitized()
{
#ifdef SOMNOLUX_ASAN
    return true;
#else
    return false;
#endif
}

double loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = -1;
    in >> load;
    return in ? load : -1;
}

std::int64_t threadVoluntarySwitches()
{
    return statusField("/proc/thread-self/status", "voluntary_ctxt_switches");
}

} // namespace somnolux::bench
