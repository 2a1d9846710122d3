// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/window/tick_harness/shown_counter.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcbext.h> // xcb_poll_for_reply

namespace somnolux::bench {

ShownCounter::ShownCounter()
{
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        connection_ = x11->connection();
}

void ShownCounter::repaintSent()
{
    if (connection_ == nullptr || tick_ == 0)
        return;
    const xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection_);
    fences_.push_back({cookie.sequence, tick_});
    // Qt flushed the repaint already; the fence goes out with it.
    xcb_flush(connection_);
}

void ShownCounter::pollAnswers()
{
    while (!fences_.empty()) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (xcb_poll_for_reply(connection_, fences_.front().sequence, &reply, &error) == 0)
            return; // not answered yet; nor are the later ones
        std::free(reply);
        std::free(error);
        lastShownTick_ = fences_.front().tick;
        fences_.pop_front();
    }
}

void ShownCounter::tickStarts()
{
    if (connection_ == nullptr)
        return;
    if (tick_ > 0) {
        pollAnswers();
        ++judged_;
        if (lastShownTick_ != tick_)
            ++notShown_;
    }
    ++tick_;
}

} // namespace somnolux::bench
