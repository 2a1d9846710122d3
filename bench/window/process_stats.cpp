// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/process_stats.h"

#if defined(__SANITIZE_ADDRESS__)
// Either GCC's macro or Clang's feature test marks an AddressSanitizer build, which picks the
// allocator count below and the answer of addressSanitized.
#define SOMNOLUX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOMNOLUX_ASAN 1
#endif
#endif

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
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
    // Returns at the first line carrying the field; a file that cannot be opened yields no lines,
    // so -1.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The line must start with the name and have a colon right after it, so "VmRSS" does not
        // match a "VmRSSx:" line.
        if (line.size() <= name.size() || line.compare(0, name.size(), name) != 0 ||
            line[name.size()] != ':')
            continue;
        std::size_t i = name.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::int64_t value = -1;
        // For "VmRSS:\t  1234 kB", i starts at 6, the blanks are skipped, and from_chars stops at
        // the space after 1234, so the unit is ignored.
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
    // RUSAGE_SELF covers every thread of the process; user and system time are summed at
    // microsecond resolution.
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
    // uordblks is the bytes in chunks that glibc's malloc has handed out and not freed.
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

std::int64_t processCpuNs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The name in parentheses may hold spaces; the fields after it do not.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::size_t at = close + 2;
    // utime and stime are fields 14 and 15; field 3 follows the name.
    for (int field = 3; field < 14 && at != std::string::npos; ++field)
        at = stat.find(' ', at) + 1;
    if (at == std::string::npos || at == 0)
        return -1;
    long long user = 0;
    long long system = 0;
    const char* end = stat.data() + stat.size();
    const std::from_chars_result first = std::from_chars(stat.data() + at, end, user);
    if (first.ec != std::errc{} || first.ptr == end)
        return -1;
    // first.ptr is the space after utime; one past it starts stime, field 15.
    if (std::from_chars(first.ptr + 1, end, system).ec != std::errc{})
        return -1;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return -1;
    // Ticks become nanoseconds whole: at 100 ticks per second, utime 150 and stime 50 give 200 x
    // 10,000,000 = 2,000,000,000 ns.
    return (user + system) * (1'000'000'000 / ticksPerSecond);
}

pid_t xServerPid()
{
    const char* display = std::getenv("DISPLAY");
    // Only a local ":N" display is looked up; a host before the colon, or no DISPLAY at all, gives
    // -1.
    if (display == nullptr || display[0] != ':')
        return -1;
    // ":99.0" names display 99.
    std::string wanted(display);
    // ":99.0" is cut to ":99"; without a dot, find returns npos and the whole name is kept.
    wanted = wanted.substr(0, wanted.find('.'));
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return -1;
    pid_t found = -1;
    while (const dirent* entry = readdir(proc)) {
        pid_t pid = 0;
        const char* name = entry->d_name;
        const auto [end, error] = std::from_chars(name, name + std::strlen(name), pid);
        if (error != std::errc{} || *end != '\0')
            continue;
        std::ifstream in(std::string("/proc/") + name + "/cmdline");
        std::vector<std::string> arguments;
        // cmdline separates arguments with NUL bytes; a process whose cmdline reads empty yields
        // no arguments and is skipped below.
        for (std::string argument; std::getline(in, argument, '\0');)
            arguments.push_back(argument);
        if (arguments.size() < 2)
            continue;
        // The program's base name; with no slash, rfind gives npos, and npos + 1 wraps to 0,
        // keeping the whole string.
        const std::string program = arguments[0].substr(arguments[0].rfind('/') + 1);
        if (program != "Xvfb" && program != "Xorg" && program != "X" && program != "Xwayland")
            continue;
        for (std::size_t i = 1; i < arguments.size(); ++i)
            if (arguments[i] == wanted)
                found = pid;
        if (found >= 0)
            break;
    }
    closedir(proc);
    return found;
}

std::string loadAverages()
{
    std::ifstream in("/proc/loadavg");
    double one = 0;
    double five = 0;
    double fifteen = 0;
    in >> one >> five >> fifteen;
    if (!in)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", one, five, fifteen);
    return text;
}

std::int64_t threadVoluntarySwitches()
{
    // thread-self gives the calling thread's own count, not the whole process's.
    return statusField("/proc/thread-self/status", "voluntary_ctxt_switches");
}

} // namespace somnolux::bench
