// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace somnolux::e2e {

// Size limits a window asks of the window manager (WM_NORMAL_HINTS).
struct SizeHints {
    std::optional<QSize> minimum, maximum;
};

// The test's own connection to an X server: finds the program's window,
// reads what the server knows about it, grabs pixels from the screen and
// closes the window the way a window manager does.
// A connection to `display` with its MIT-MAGIC-COOKIE-1 `cookie`, and the
// root window of its screen (0 where there is none). The connection is
// the caller's to close, also where it has an error.
struct XConnection {
    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
};
XConnection connectWithCookie(const QString& display, const QByteArray& cookie);

class XDisplay {
public:
    using Window = std::uint32_t;

    XDisplay(const QString& display, const QByteArray& cookie);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool isConnected() const;

    // The viewable top-level window that the process `pid` has put up,
    // if there is one yet (also inside a window manager's frame).
    std::optional<Window> findWindowOf(qint64 pid);
    // All of them, the first as findWindowOf gives it.
    QList<Window> windowsOf(qint64 pid);

    // The window's area in screen coordinates (its inside, without the
    // frame a window manager adds).
    QRect geometry(Window window);
    // The frame a window manager has put around the window
    // (_NET_FRAME_EXTENTS), if one has.
    std::optional<QMargins> frameExtents(Window window);
    // The managed windows from the bottom to the top
    // (_NET_CLIENT_LIST_STACKING); empty without a window manager.
    QList<Window> stackingOrder();
    // Puts up a plain black top-level window of this connection.
    Window createWindow(const QRect& area);
    QString title(Window window);
    // WM_CLASS: the instance name and the class name, which desktops match
    // with the StartupWMClass of a desktop entry.
    QStringList windowClass(Window window);
    QStringList atomListProperty(Window window, const char* property);
    SizeHints sizeHints(Window window);
    Window inputFocus();
    // Whether the server offers the extension of this name ("MIT-SHM").
    bool hasExtension(const char* name);

    // The screen's pixels in `area`, as opaque RGB (from a screen of 24 or
    // 16 bits per pixel).
    QImage grab(const QRect& area);

    // Asks the window's owner to close it: the WM_DELETE_WINDOW message of
    // the WM_PROTOCOLS protocol, which a window manager sends when the user
    // clicks the close button.
    void requestClose(Window window);

private:
    std::uint32_t atom(const char* name);
    QByteArray property(Window window, std::uint32_t name, std::uint32_t type);
    QList<Window> windowListProperty(Window window, const char* name);

    xcb_connection_t* connection_ = nullptr;
    Window root_ = 0;
};

} // namespace somnolux::e2e
