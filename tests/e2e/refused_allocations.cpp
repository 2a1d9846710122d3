// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the program (LD_PRELOAD) by a test, as a machine out of
// memory: while the file named by SOMNOLUX_REFUSE_WHILE exists, malloc
// refuses every block of SOMNOLUX_REFUSE_FROM to SOMNOLUX_REFUSE_TO bytes.
// Other sizes, and every block once the file is gone, come from the C
// library as usual. At exit it writes how many blocks it refused to
// standard error.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" void* __libc_malloc(std::size_t size);

namespace {

const char* whileFile = nullptr;
std::size_t refuseFrom = 0;
std::size_t refuseTo = 0;
std::atomic<unsigned long> refused{0};

std::size_t sizeSetting(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? 0 : static_cast<std::size_t>(std::strtoull(value, nullptr, 10));
}

// Read before the program's main, while one thread runs.
__attribute__((constructor)) void readSettings()
{
    refuseFrom = sizeSetting("SOMNOLUX_REFUSE_FROM");
    refuseTo = sizeSetting("SOMNOLUX_REFUSE_TO");
    whileFile = std::getenv("SOMNOLUX_REFUSE_WHILE");
}

__attribute__((destructor)) void sayHowMany()
{
    // Straight to the descriptor: the streams may be closed by now.
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "refused allocations: %lu\n", refused.load());
    if (length > 0)
        (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
}

} // namespace

extern "C" void* malloc(std::size_t size)
{
    if (whileFile != nullptr && size >= refuseFrom && size <= refuseTo &&
        access(whileFile, F_OK) == 0) {
        refused.fetch_add(1, std::memory_order_relaxed);
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}
