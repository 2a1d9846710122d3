// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/x_wire_figures.h"

#include "tests/window/x_wait_shim.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <xcb/xcb.h>

namespace somnolux::bench {

void WireFigures::tickStarts(bool first)
{
    // The batch in progress is ended before the counters are read, as also happens whenever the
    // event loop is about to block.
    testing::endOfBatch();
    const testing::XRequestCounts now = testing::xRequestsSoFar();
    // The first tick only sets the baseline; no tick time lies before it to judge.
    if (first) {
        atFirstTick = now;
        guiWaitsAtFirstTick = testing::xWaitsSoFar().guiThreadWaits;
    } else {
        // The counts are cumulative, so the difference is the number of batches since the previous
        // tick started; 7 then 9 gives 2, which counts as split.
        const std::uint64_t batches = now.screenBatches - batchesSoFar;
        ++judged;
        split += batches >= 2 ? 1 : 0;
        unbatched += batches == 0 ? 1 : 0;
        maxBatches = std::max(maxBatches, batches);
    }
    // Updated in both branches so that the next call differences from this tick's start.
    batchesSoFar = now.screenBatches;
    // Counted up to the last tick's start: what the window's close and
    // Qt's shutdown wait for is no part of the exercise.
    atEnd = now;
    guiWaitsAtEnd = testing::xWaitsSoFar().guiThreadWaits;
}

void WireFigures::print() const
{
    // Nothing is printed unless the connection was tapped.
    if (!tapped)
        return;
    // Takes a pointer to a counter and returns its growth from the first tick to the last tick's
    // start.
    const auto since = [this](std::uint64_t testing::XRequestCounts::*count) {
        return static_cast<unsigned long long>(atEnd.*count - atFirstTick.*count);
    };
    std::printf("  %-32s %zu of %zu tick times (screen batches per tick: at most %llu; "
                "%zu with none)\n",
                "ticks split over batches", split, judged,
                static_cast<unsigned long long>(maxBatches), unbatched);
    std::printf("  %-32s %llu PutImage (%llu KB), %llu ShmPutImage from the first tick; "
                "%llu PutImage before it\n",
                "images sent", since(&testing::XRequestCounts::putImages),
                since(&testing::XRequestCounts::putImageBytes) / 1024,
                since(&testing::XRequestCounts::shmPutImages),
                static_cast<unsigned long long>(atFirstTick.putImages));
    std::printf("  %-32s %d from the first tick\n", "GUI thread waits for the server",
                guiWaitsAtEnd - guiWaitsAtFirstTick);
    std::printf("RESULT split_ticks=%zu judged_ticks=%zu unbatched_ticks=%zu "
                "max_batches=%llu screen_batches=%llu screen_requests=%llu put_images=%llu "
                "put_image_kb=%llu shm_put_images=%llu put_images_before=%llu gui_waits=%d\n",
                split, judged, unbatched, static_cast<unsigned long long>(maxBatches),
                since(&testing::XRequestCounts::screenBatches),
                since(&testing::XRequestCounts::screenRequests),
                since(&testing::XRequestCounts::putImages),
                since(&testing::XRequestCounts::putImageBytes) / 1024,
                since(&testing::XRequestCounts::shmPutImages),
                static_cast<unsigned long long>(atFirstTick.putImages),
                guiWaitsAtEnd - guiWaitsAtFirstTick);
}

bool tapApplicationConnection()
{
    // Without an X11 native interface, as on another platform, there is no connection and nothing
    // is tapped.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return false;
    const char name[] = "MIT-SHM";
    // The reply is allocated by xcb and released with std::free; a missing reply or an absent
    // MIT-SHM extension leaves the opcode at 0.
    xcb_query_extension_reply_t* shm = xcb_query_extension_reply(
        connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
    const std::uint8_t shmOpcode = shm != nullptr && shm->present != 0 ? shm->major_opcode : 0;
    std::free(shm);
    // Flushed first, so requests buffered so far, this query among them, leave the connection
    // before the tap is attached.
    xcb_flush(connection);
    testing::tapXConnection(xcb_get_file_descriptor(connection), shmOpcode);
    // A batch ends where the event loop waits.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] { testing::endOfBatch(); });
    return true;
}

} // namespace somnolux::bench
