// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts the ticks whose repaint the X server had not carried out by the
// time the next tick began: repaints not shown (dropped, or merged into a
// later one). After each repaint a request with a reply (GetInputFocus) is
// queued behind it; the server answers it only once it has drawn everything
// sent before. The replies are polled, never waited for, at each tick's
// start. Without an X connection nothing is counted.

#include <cstddef>
#include <cstdint>
#include <deque>

struct xcb_connection_t;

namespace somnolux::bench {

class ShownCounter {
public:
    // Takes the application's X connection, if it has one.
    ShownCounter();

    bool active() const { return connection_ != nullptr; }
    // A repaint of the exercise's controls has just been sent.
    void repaintSent();
    // A tick begins: judges the tick before it.
    void tickStarts();

    std::size_t notShown() const { return notShown_; }
    std::size_t judged() const { return judged_; }

private:
    void pollAnswers();

    struct Fence {
        unsigned int sequence;
        std::size_t tick; // the tick whose repaint it follows
    };
    xcb_connection_t* connection_ = nullptr;
    std::deque<Fence> fences_;
    std::size_t tick_ = 0;          // ticks begun so far
    std::size_t lastShownTick_ = 0; // the latest tick whose repaint the server drew
    std::size_t notShown_ = 0;
    std::size_t judged_ = 0;
};

} // namespace somnolux::bench
