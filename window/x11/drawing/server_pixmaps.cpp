// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x11/drawing/server_pixmaps.h"

#include <algorithm>
#include <cstdlib>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace somnolux::window {
namespace {

// At most this much of the connection's socket buffer is ever taken. The
// kernel counts every write with its overhead, and a socket to a server that
// has stopped stops reporting room once a quarter of its buffer is queued
// (about 53 KB of a 208 KB buffer); a budget below that keeps every write,
// Qt's own included, from waiting for the server.
constexpr int kBudget = 32 * 1024;
// A server that has read all but this much has kept up: uploads go out only
// then, so they never crowd out a repaint.
constexpr int kKeptUp = 4096;
// One strip of rows per request, far below the core protocol's limit and
// below the budget less what a server that keeps up may still hold, so a
// strip is written whole into the room the socket reports.
constexpr int kStripBytes = 16 * 1024;

bool serverTakes32BitXrgb(xcb_connection_t* connection, std::uint8_t depth, xcb_visualid_t visual)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || depth != 24)
        return false;
    bool padded32 = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0; xcb_format_next(&it))
        if (it.data->depth == depth)
            padded32 = it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    if (!padded32)
        return false;
    for (auto s = xcb_setup_roots_iterator(setup); s.rem > 0; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem > 0; xcb_depth_next(&d)) {
            if (d.data->depth != depth)
                continue;
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem > 0; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                           v.data->blue_mask == 0xff;
        }
    return false;
}

} // namespace

std::unique_ptr<ServerPixmaps> ServerPixmaps::forWindow(xcb_connection_t* connection,
                                                        xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    std::unique_ptr<ServerPixmaps> images;
    if (attributes != nullptr && geometry != nullptr &&
        serverTakes32BitXrgb(connection, geometry->depth, attributes->visual))
        images.reset(new ServerPixmaps(connection, window, geometry->depth));
    std::free(attributes);
    std::free(geometry);
    return images;
}

ServerPixmaps::ServerPixmaps(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth)
    : connection_(connection), window_(window), depth_(depth)
{
    int size = 0;
    socklen_t length = sizeof size;
    if (getsockopt(xcb_get_file_descriptor(connection_), SOL_SOCKET, SO_SNDBUF, &size, &length) ==
        0)
        socketBuffer_ = size;
}

xcb_gcontext_t ServerPixmaps::gcFor(xcb_drawable_t drawable)
{
    if (gc_ == 0) {
        gc_ = xcb_generate_id(connection_);
        // Copies between pixmaps never need an exposure event back.
        const std::uint32_t values[] = {gcForeground_, 0};
        xcb_create_gc(connection_, gc_, drawable, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES,
                      values);
    }
    return gc_;
}

ServerPixmaps::~ServerPixmaps()
{
    if (gc_ != 0)
        xcb_free_gc(connection_, gc_);
}

ServerPixmaps::Upload ServerPixmaps::startUpload(const QImage& source)
{
    Upload upload;
    if (source.isNull())
        return upload;
    upload.image =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_RGB32);
    if (upload.image.isNull())
        return upload;
    upload.pixmap = create(upload.image.size());
    return upload;
}

bool ServerPixmaps::continueUpload(Upload& upload, std::size_t reserve)
{
    if (upload.pixmap == 0)
        return false;
    const QImage& image = upload.image;
    const auto width = static_cast<std::uint16_t>(image.width());
    const int rowBytes = image.width() * 4;
    const int stripBytes = std::min(kStripBytes, static_cast<int>(budget() / 2));
    const int rowsPerStrip = std::max(1, stripBytes / rowBytes);
    const xcb_gcontext_t gc = gcFor(upload.pixmap);
    // Anything still queued on the connection goes out with the strip.
    xcb_flush(connection_);
    while (!upload.done()) {
        const int rows = std::min(rowsPerStrip, image.height() - upload.nextRow);
        const auto bytes = static_cast<std::size_t>(rows * rowBytes);
        // The request's own header, a few dozen bytes, rides in the reserve.
        if (!roomFor(bytes + reserve))
            return false;
        // Rows of a QImage are 32-bit aligned, as the server wants them.
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, upload.pixmap, gc, width,
                      static_cast<std::uint16_t>(rows), 0,
                      static_cast<std::int16_t>(upload.nextRow), 0, depth_,
                      static_cast<std::uint32_t>(bytes), image.constScanLine(upload.nextRow));
        xcb_flush(connection_);
        upload.nextRow += rows;
    }
    upload.image = QImage();
    return true;
}

xcb_pixmap_t ServerPixmaps::create(QSize size)
{
    const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, depth_, pixmap, window_,
                      static_cast<std::uint16_t>(size.width()),
                      static_cast<std::uint16_t>(size.height()));
    return pixmap;
}

void ServerPixmaps::release(xcb_pixmap_t pixmap)
{
    xcb_free_pixmap(connection_, pixmap);
}

void ServerPixmaps::fill(xcb_pixmap_t pixmap, const QRect& rect, std::uint32_t pixel)
{
    if (rect.isEmpty())
        return;
    const xcb_gcontext_t gc = gcFor(pixmap);
    if (pixel != gcForeground_) {
        gcForeground_ = pixel;
        xcb_change_gc(connection_, gc, XCB_GC_FOREGROUND, &pixel);
    }
    const xcb_rectangle_t r{
        static_cast<std::int16_t>(rect.x()), static_cast<std::int16_t>(rect.y()),
        static_cast<std::uint16_t>(rect.width()), static_cast<std::uint16_t>(rect.height())};
    xcb_poly_fill_rectangle(connection_, pixmap, gc, 1, &r);
}

void ServerPixmaps::copy(xcb_pixmap_t from, const QRect& rect, xcb_pixmap_t to, QPoint at)
{
    xcb_copy_area(connection_, from, to, gcFor(to), static_cast<std::int16_t>(rect.x()),
                  static_cast<std::int16_t>(rect.y()), static_cast<std::int16_t>(at.x()),
                  static_cast<std::int16_t>(at.y()), static_cast<std::uint16_t>(rect.width()),
                  static_cast<std::uint16_t>(rect.height()));
}

int ServerPixmaps::queued() const
{
    // What the server has not read yet, as the kernel counts it.
    int bytes = 0;
    if (ioctl(xcb_get_file_descriptor(connection_), SIOCOUTQ, &bytes) != 0)
        return 0;
    return bytes;
}

std::size_t ServerPixmaps::budget() const
{
    return static_cast<std::size_t>(socketBuffer_ > 0 ? std::min(kBudget, socketBuffer_ / 4)
                                                      : kBudget);
}

std::size_t ServerPixmaps::room() const
{
    const auto waiting = static_cast<std::size_t>(std::max(0, queued()));
    return waiting >= budget() ? 0 : budget() - waiting;
}

bool ServerPixmaps::keptUp() const
{
    return queued() <= kKeptUp;
}

} // namespace somnolux::window
