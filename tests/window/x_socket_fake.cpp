// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/x_socket_fake.h"

#include <cstdarg>
#include <dlfcn.h>
#include <linux/sockios.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/uio.h>
#include <utility>

namespace somnolux::testing {
namespace {

// The faked socket, the bytes it has written since the pretend server last read, and a record of
// each write, all guarded by mutex.
std::mutex mutex;
int fakedFd = -1;
std::size_t queued = 0;
std::vector<SocketWrite> writes;

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// From now on, this socket's send queue appears to grow by every write, as if the server read
// nothing.
void fakeSlowServer(int fd)
{
    const std::lock_guard lock(mutex);
    fakedFd = fd;
    queued = 0;
}

// Acts as if the server had drained the queue.
void serverReads()
{
    const std::lock_guard lock(mutex);
    queued = 0;
}

void realServer()
{
    const std::lock_guard lock(mutex);
    fakedFd = -1;
}

// Hands over the recorded writes and leaves the record empty.
std::vector<SocketWrite> takeWrites()
{
    const std::lock_guard lock(mutex);
    return std::exchange(writes, {});
}

} // namespace somnolux::testing

using namespace somnolux::testing;

extern "C" ssize_t writev(int fd, const struct iovec* vector, int count)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    const ssize_t written = real(fd, vector, count);
    if (written > 0) {
        const std::lock_guard lock(mutex);
        if (fd == fakedFd) {
            // Each write is recorded with its size and the bytes queued ahead of it: writes of 100
            // then 40 record 100 with 0, then 40 with 100.
            writes.push_back({static_cast<std::size_t>(written), queued});
            queued += static_cast<std::size_t>(written);
        }
    }
    return written;
}

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept
{
    static const auto real = next<int (*)(int, unsigned long, ...)>("ioctl");
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    // SIOCOUTQ asks for the bytes still unsent on a socket; for the faked socket it is answered
    // from queued without the kernel, and other calls pass their one pointer argument through.
    if (request == SIOCOUTQ) {
        const std::lock_guard lock(mutex);
        if (fd == fakedFd) {
            *static_cast<int*>(argument) = static_cast<int>(queued);
            return 0;
        }
    }
    return real(fd, request, argument);
}
