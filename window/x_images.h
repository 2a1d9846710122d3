// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <xcb/xcb.h>

namespace somnolux::window {

// Images kept on the X server as pixmaps of a window's depth. An image goes
// to the server once, in requests of a bounded size; showing it afterwards
// takes a request of a few bytes. Requests are queued on the connection and
// never waited for.
class XImages {
public:
    // For windows like `window`; null if its depth or the server's pixel
    // layout is not the 32-bit xRGB that Qt paints (then nothing is kept on
    // the server). Asks the server for the window's depth: one round trip,
    // made once when the images are first needed.
    static std::unique_ptr<XImages> forWindow(xcb_connection_t* connection, xcb_window_t window);

    XImages(const XImages&) = delete;
    XImages& operator=(const XImages&) = delete;
    ~XImages();

    // A new pixmap holding `image` (converted to xRGB if need be).
    xcb_pixmap_t upload(const QImage& image);
    void release(xcb_pixmap_t pixmap);

    xcb_connection_t* connection() const { return connection_; }

private:
    XImages(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gc_ = 0;
};

} // namespace somnolux::window
