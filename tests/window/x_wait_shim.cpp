// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/x_wait_shim.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <xcb/xcb.h>

namespace somnolux::testing {
namespace {

// Static initialisation runs on the main thread, which is Qt's GUI thread.
const std::thread::id guiThread = std::this_thread::get_id();

// pointerQueries counts calls from every thread, while guiThreadWaits counts only the GUI thread's
// waits; both are atomic because the shims bump them from whichever thread calls libxcb.
std::atomic<int> pointerQueries{0};
std::atomic<int> guiThreadWaits{0};

// Guards sourcesWanted and sources together: sourcesWanted is how many more stacks may still be
// kept, and it counts down to zero as waits are recorded.
std::mutex sourcesMutex;
int sourcesWanted = 0;
std::vector<std::string> sources;

// RTLD_NEXT skips this executable's own definitions and finds the next one in lookup order, which
// is libxcb's, so a shim never calls itself.
template <typename Function> Function libxcb(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// A wait on any other thread is neither counted nor recorded. For example, after
// recordWaitSources(2), three GUI-thread waits raise the count by three but keep only the first
// two stacks.
void waitSeen(const char* function)
{
    if (std::this_thread::get_id() != guiThread)
        return;
    ++guiThreadWaits;
    const std::lock_guard lock(sourcesMutex);
    if (sourcesWanted <= 0)
        return;
    --sourcesWanted;
    // At most 24 frames are taken, so deeper stacks are cut short.
    void* frames[24];
    const int depth = backtrace(frames, 24);
    std::string stack = function;
    if (char** names = backtrace_symbols(frames, depth)) {
        // The first two frames are this function and the shim's own.
        for (int i = 2; i < depth; ++i)
            stack += std::string("\n    ") + names[i];
        std::free(names);
    }
    sources.push_back(std::move(stack));
}

} // namespace

// The two counters are loaded one after the other, not as a single snapshot.
XWaits xWaitsSoFar()
{
    return {pointerQueries.load(), guiThreadWaits.load()};
}

void recordWaitSources(int limit)
{
    const std::lock_guard lock(sourcesMutex);
    sourcesWanted = limit;
    sources.clear();
}

std::vector<std::string> takeWaitSources()
{
    const std::lock_guard lock(sourcesMutex);
    sourcesWanted = 0;
    // Leaves sources empty and turns recording off until the next recordWaitSources.
    return std::exchange(sources, {});
}

} // namespace somnolux::testing

using somnolux::testing::libxcb;
using somnolux::testing::waitSeen;

extern "C" xcb_query_pointer_cookie_t xcb_query_pointer(xcb_connection_t* connection,
                                                        xcb_window_t window)
{
    using Request = xcb_query_pointer_cookie_t (*)(xcb_connection_t*, xcb_window_t);
    // Each shim looks up libxcb's function only once, on its first call, through a static local.
    static const auto send = libxcb<Request>("xcb_query_pointer");
    ++somnolux::testing::pointerQueries;
    return send(connection, window);
}

// The 32- and 64-bit reply waits are both counted, so a wait is counted whichever one the plugin
// uses.
extern "C" void* xcb_wait_for_reply(xcb_connection_t* connection, unsigned int request,
                                    xcb_generic_error_t** error)
{
    using Wait = void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**);
    static const auto wait = libxcb<Wait>("xcb_wait_for_reply");
    waitSeen("xcb_wait_for_reply");
    return wait(connection, request, error);
}

extern "C" void* xcb_wait_for_reply64(xcb_connection_t* connection, std::uint64_t request,
                                      xcb_generic_error_t** error)
{
    using Wait = void* (*)(xcb_connection_t*, std::uint64_t, xcb_generic_error_t**);
    static const auto wait = libxcb<Wait>("xcb_wait_for_reply64");
    waitSeen("xcb_wait_for_reply64");
    return wait(connection, request, error);
}

// Checking a void cookie blocks until the server has answered, so it counts as a wait too.
extern "C" xcb_generic_error_t* xcb_request_check(xcb_connection_t* connection,
                                                  xcb_void_cookie_t cookie)
{
    using Check = xcb_generic_error_t* (*)(xcb_connection_t*, xcb_void_cookie_t);
    static const auto check = libxcb<Check>("xcb_request_check");
    waitSeen("xcb_request_check");
    return check(connection, cookie);
}

extern "C" xcb_generic_event_t* xcb_wait_for_special_event(xcb_connection_t* connection,
                                                           xcb_special_event_t* event)
{
    using Wait = xcb_generic_event_t* (*)(xcb_connection_t*, xcb_special_event_t*);
    static const auto wait = libxcb<Wait>("xcb_wait_for_special_event");
    waitSeen("xcb_wait_for_special_event");
    return wait(connection, event);
}
