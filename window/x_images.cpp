// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x_images.h"

#include <algorithm>
#include <cstdlib>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace somnolux::window {
namespace {

// One strip of rows per request, far below the core protocol's limit
// (256 KB), so no request ever needs the big-requests extension and a
// starved server's socket takes each in one piece.
constexpr int kStripBytes = 64 * 1024;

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

std::unique_ptr<XImages> XImages::forWindow(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    std::unique_ptr<XImages> images;
    if (attributes != nullptr && geometry != nullptr &&
        serverTakes32BitXrgb(connection, geometry->depth, attributes->visual))
        images.reset(new XImages(connection, window, geometry->depth));
    std::free(attributes);
    std::free(geometry);
    return images;
}

XImages::XImages(xcb_connection_t* connection, xcb_window_t window, std::uint8_t depth)
    : connection_(connection), window_(window), depth_(depth)
{
    int size = 0;
    socklen_t length = sizeof size;
    if (getsockopt(xcb_get_file_descriptor(connection_), SOL_SOCKET, SO_SNDBUF, &size, &length) ==
        0)
        socketBuffer_ = size;
}

xcb_gcontext_t XImages::gcFor(xcb_drawable_t drawable)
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

XImages::~XImages()
{
    if (gc_ != 0)
        xcb_free_gc(connection_, gc_);
}

xcb_pixmap_t XImages::upload(const QImage& source)
{
    const QImage image =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<std::uint16_t>(image.width());
    const xcb_pixmap_t pixmap = create(image.size());
    const xcb_gcontext_t gc = gcFor(pixmap);
    const int rowBytes = image.width() * 4;
    const int rowsPerStrip = std::max(1, kStripBytes / rowBytes);
    for (int y = 0; y < image.height(); y += rowsPerStrip) {
        const int rows = std::min(rowsPerStrip, image.height() - y);
        // Rows of a QImage are 32-bit aligned, as the server wants them.
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width,
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0, depth_,
                      static_cast<std::uint32_t>(rows * rowBytes), image.constScanLine(y));
    }
    return pixmap;
}

xcb_pixmap_t XImages::create(QSize size)
{
    const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
    xcb_create_pixmap(connection_, depth_, pixmap, window_,
                      static_cast<std::uint16_t>(size.width()),
                      static_cast<std::uint16_t>(size.height()));
    return pixmap;
}

void XImages::release(xcb_pixmap_t pixmap)
{
    xcb_free_pixmap(connection_, pixmap);
}

void XImages::fill(xcb_pixmap_t pixmap, const QRect& rect, std::uint32_t pixel)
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

void XImages::copy(xcb_pixmap_t from, const QRect& rect, xcb_pixmap_t to, QPoint at)
{
    xcb_copy_area(connection_, from, to, gcFor(to), static_cast<std::int16_t>(rect.x()),
                  static_cast<std::int16_t>(rect.y()), static_cast<std::int16_t>(at.x()),
                  static_cast<std::int16_t>(at.y()), static_cast<std::uint16_t>(rect.width()),
                  static_cast<std::uint16_t>(rect.height()));
}

bool XImages::roomFor(std::size_t bytes) const
{
    // What the server has not read yet, as the kernel counts it. The kernel
    // counts every write with its overhead, and a socket to a server that
    // has stopped was seen to block at about 55 KB of small writes (well
    // short of its 208 KB buffer); a budget far below that keeps clear.
    constexpr int kBudget = 32 * 1024;
    // A server that has read everything takes a large image too.
    constexpr int kKeptUp = 4096;
    int queued = 0;
    if (ioctl(xcb_get_file_descriptor(connection_), SIOCOUTQ, &queued) != 0)
        return true;
    const int budget = socketBuffer_ > 0 ? std::min(kBudget, socketBuffer_ / 4) : kBudget;
    return queued <= kKeptUp ||
           static_cast<std::size_t>(queued) + bytes <= static_cast<std::size_t>(budget);
}

} // namespace somnolux::window
