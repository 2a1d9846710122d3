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
class ServerPixmaps {
public:
    // For windows like `window`; null if its depth or the server's pixel
    // layout is not the 32-bit xRGB that Qt paints (then nothing is kept on
    // the server). Asks the server for the window's depth: one round trip,
    // made once when the images are first needed.
    static std::unique_ptr<ServerPixmaps> forWindow(xcb_connection_t* connection,
                                                    xcb_window_t window);

    ServerPixmaps(const ServerPixmaps&) = delete;
    ServerPixmaps& operator=(const ServerPixmaps&) = delete;
    ~ServerPixmaps();

    // An image on its way to the server, a strip of rows at a time.
    struct Upload {
        QImage image; // in xRGB
        xcb_pixmap_t pixmap = 0;
        int nextRow = 0;
        bool done() const { return nextRow >= image.height(); }
    };
    // Starts sending `image` (converted to xRGB if need be) to a new pixmap;
    // nothing is written yet but the pixmap's creation. An image that cannot
    // be had (null, or its conversion failed) gives an upload without a
    // pixmap.
    Upload startUpload(const QImage& image);
    // Writes the upload's next strips while each fits within the room the
    // socket reports, `reserve` bytes kept free; true once it is all sent.
    bool continueUpload(Upload& upload, std::size_t reserve);
    // A new pixmap of that size, its content undefined.
    xcb_pixmap_t create(QSize size);
    void release(xcb_pixmap_t pixmap);

    // Drawing on the server, from one pixmap to another.
    void fill(xcb_pixmap_t pixmap, const QRect& rect, std::uint32_t pixel);
    void copy(xcb_pixmap_t from, const QRect& rect, xcb_pixmap_t to, QPoint at);

    // Whether `bytes` more can be written now without waiting for the server
    // to read what was sent before: a server that has stopped reading (a
    // starved one) would otherwise block the write. Nothing is ever written
    // past that room.
    bool roomFor(std::size_t bytes) const { return bytes <= room(); }
    std::size_t room() const;
    // Whether the server has read nearly all that was sent: only then do
    // uploads go out, so that a repaint always finds room behind them.
    bool keptUp() const;

    xcb_connection_t* connection() const { return connection_; }

private:
    ServerPixmaps(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth);

    xcb_connection_t* connection_;
    xcb_window_t window_;
    std::uint8_t depth_;
    xcb_gcontext_t gcFor(xcb_drawable_t drawable);
    int queued() const;
    std::size_t budget() const;

    xcb_gcontext_t gc_ = 0;
    std::uint32_t gcForeground_ = 0;
    int socketBuffer_ = 0; // bytes; 0 where unknown
};

} // namespace somnolux::window
