// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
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
    // A new pixmap of that size, its content undefined.
    xcb_pixmap_t create(QSize size);
    void release(xcb_pixmap_t pixmap);

    // Drawing on the server, from one pixmap to another.
    void fill(xcb_pixmap_t pixmap, const QRect& rect, std::uint32_t pixel);
    void copy(xcb_pixmap_t from, const QRect& rect, xcb_pixmap_t to, QPoint at);

    // Whether `bytes` more can be written now without waiting for the server
    // to read what was sent before: a server that has stopped reading (a
    // starved one) would otherwise block the write.
    bool roomFor(std::size_t bytes) const;

    xcb_connection_t* connection() const { return connection_; }

private:
    XImages(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gcFor(xcb_drawable_t drawable);

    xcb_gcontext_t gc_ = 0;
    std::uint32_t gcForeground_ = 0;
    int socketBuffer_ = 0; // bytes; 0 where unknown
};

} // namespace somnolux::window
