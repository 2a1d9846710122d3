// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x11/drawing/pixmap_window.h"

#include <QWindow>

namespace somnolux::window {

PixmapWindow::PixmapWindow(QWidget& parent, const QRect& geometry, xcb_connection_t* connection)
    : QWidget(&parent), connection_(connection)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    // Nothing to fill first: the server draws the content itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Made into the window's input shape: clicks reach what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(geometry);
    // Hidden for Qt for good, so that showing the page does not show it.
    setVisible(false);
    // The X window is made now, on top of its native siblings.
    (void)winId();
    // An empty input shape: the pointer is never in the window, so showing
    // and hiding it under the pointer makes no crossing events either.
    windowHandle()->setFlag(Qt::WindowTransparentForInput);
    // No events at all: the server redraws the window by itself whenever it
    // is uncovered, and each expose, map or unmap would only make Qt deliver
    // an empty paint.
    const std::uint32_t events = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection_, window(), XCB_CW_EVENT_MASK, &events);
    // Qt places a native window when it shows it, which it never does here:
    // it goes where the widget lies in the window that holds it.
    const QPoint at = parent.mapTo(nativeParentWidget(), geometry.topLeft());
    const std::uint32_t place[] = {static_cast<std::uint32_t>(at.x()),
                                   static_cast<std::uint32_t>(at.y()),
                                   static_cast<std::uint32_t>(geometry.width()),
                                   static_cast<std::uint32_t>(geometry.height())};
    xcb_configure_window(connection_, window(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         place);
}

void PixmapWindow::setContent(xcb_pixmap_t pixmap, const QRect& changed)
{
    content_ = pixmap;
    if (!onServer())
        return;
    applyBackground(pixmap);
    // No expose event: nothing on the client draws here. A width or height
    // of 0 reaches the window's edge.
    const QRect area = changed.isNull() ? QRect() : changed & rect();
    if (!changed.isNull() && area.isEmpty())
        return;
    xcb_clear_area(connection_, 0, window(), static_cast<std::int16_t>(area.x()),
                   static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                   static_cast<std::uint16_t>(area.height()));
}

void PixmapWindow::setMapped(bool mapped)
{
    const bool was = onServer();
    mapped_ = mapped;
    followState(was);
}

void PixmapWindow::setPageShown(bool shown)
{
    const bool was = onServer();
    pageShown_ = shown;
    followState(was);
}

void PixmapWindow::followState(bool was)
{
    if (onServer() == was)
        return;
    // The content changes while unmapped reach the window's background
    // here, before the map draws it.
    if (onServer()) {
        applyBackground(content_);
        xcb_map_window(connection_, window());
    } else {
        xcb_unmap_window(connection_, window());
    }
}

void PixmapWindow::applyBackground(xcb_pixmap_t pixmap)
{
    const std::uint32_t value = pixmap;
    xcb_change_window_attributes(connection_, window(), XCB_CW_BACK_PIXMAP, &value);
}

void PixmapWindow::paintEvent(QPaintEvent*) {}

} // namespace somnolux::window
