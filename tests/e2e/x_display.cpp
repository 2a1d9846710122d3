// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_display.h"

#include <QSysInfo>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace somnolux::e2e {
namespace {

// Replies from xcb are malloc'ed and are the caller's to free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
// Every early return frees the reply. A null reply from a failed request gives an empty pointer,
// which callers test with operator bool.
template <typename T> Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

constexpr std::uint32_t kAnyPropertyType = 0;

} // namespace

// Passes the cookie as MIT-MAGIC-COOKIE-1 authorisation data. The connection is returned even when
// it failed, so the caller can test it. The root is set only when the screen named in the display
// string exists.
XConnection connectWithCookie(const QString& display, const QByteArray& cookie)
{
    // A writable array because xcb_auth_info_t holds a non-const char pointer.
    static char name[] = "MIT-MAGIC-COOKIE-1";
    // A copy, since auth.data needs a non-const pointer and `cookie` is const.
    QByteArray data = cookie;
    xcb_auth_info_t auth{};
    auth.namelen = static_cast<int>(std::strlen(name));
    auth.name = name;
    auth.datalen = static_cast<int>(data.size());
    auth.data = data.data();
    // Receives the screen number from the display name; for example, ":1.0" gives 0.
    int screen = 0;
    XConnection x;
    x.connection =
        xcb_connect_to_display_with_auth_info(display.toLocal8Bit().constData(), &auth, &screen);
    if (xcb_connection_has_error(x.connection) != 0)
        return x;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x.connection));
    // Steps to that screen in the setup's list; screen 1 takes one xcb_screen_next. If the list
    // runs out first, rem is 0 and no root is set.
    for (int i = 0; i < screen && it.rem > 0; ++i)
        xcb_screen_next(&it);
    if (it.rem > 0)
        x.root = it.data->root;
    return x;
}

// Failure is not reported here; callers check isConnected().
XDisplay::XDisplay(const QString& display, const QByteArray& cookie)
{
    const XConnection x = connectWithCookie(display, cookie);
    connection_ = x.connection;
    root_ = x.root;
}

XDisplay::~XDisplay()
{
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

bool XDisplay::isConnected() const
{
    // A zero root means the requested screen was not found.
    return connection_ != nullptr && xcb_connection_has_error(connection_) == 0 && root_ != 0;
}

// only_if_exists is 0, so the atom is created if it does not exist yet. Returns 0 when the request
// fails.
std::uint32_t XDisplay::atom(const char* name)
{
    auto reply = own(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : 0;
}

// The length is counted in 4-byte units, so at most 256 KiB is read and longer values are cut. A
// missing property replies with type 0. A type mismatch replies with no value bytes. Both give an
// empty array.
QByteArray XDisplay::property(Window window, std::uint32_t name, std::uint32_t type)
{
    auto reply = own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1 << 16), nullptr));
    if (!reply || reply->type == 0)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

QList<XDisplay::Window> XDisplay::windowListProperty(Window window, const char* name)
{
    const QByteArray value = property(window, atom(name), XCB_ATOM_WINDOW);
    QList<Window> windows;
    // Each entry is a 32-bit window ID in host order. Trailing bytes short of a full entry are
    // ignored.
    for (qsizetype offset = 0; offset + 4 <= value.size(); offset += 4) {
        Window item = 0;
        std::memcpy(&item, value.constData() + offset, sizeof item);
        windows << item;
    }
    return windows;
}

// The first match wins: children of the root are checked before managed clients.
std::optional<XDisplay::Window> XDisplay::findWindowOf(qint64 pid)
{
    const QList<Window> windows = windowsOf(pid);
    if (windows.isEmpty())
        return std::nullopt;
    return windows.front();
}

QList<XDisplay::Window> XDisplay::windowsOf(qint64 pid)
{
    QList<Window> windows;
    if (!isConnected())
        return windows;
    // Lists only the direct children of the root.
    auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree)
        return windows;
    // On a bare server the program's window is a child of the root; a
    // window manager puts it into a frame and lists it as a client.
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    QList<Window> candidates(children, children + xcb_query_tree_children_length(tree.get()));
    // Under a window manager the program's window is reparented into a frame, so it appears only
    // here.
    candidates += windowListProperty(root_, "_NET_CLIENT_LIST");
    const std::uint32_t pidAtom = atom("_NET_WM_PID");
    for (const Window candidate : candidates) {
        const QByteArray value = property(candidate, pidAtom, XCB_ATOM_CARDINAL);
        // A missing or wrongly typed PID is skipped.
        if (value.size() != 4)
            continue;
        std::uint32_t owner = 0;
        std::memcpy(&owner, value.constData(), sizeof owner);
        if (owner != pid)
            continue;
        auto attributes = own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, candidate), nullptr));
        // Only windows that are viewable, meaning mapped with all their ancestors mapped, are
        // kept. contains() drops a window found both as a root child and as a client.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            !windows.contains(candidate))
            windows << candidate;
    }
    return windows;
}

std::optional<QMargins> XDisplay::frameExtents(Window window)
{
    const QByteArray value = property(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // Expects exactly four CARDINALs, which is 16 bytes.
    if (value.size() != 4 * 4)
        return std::nullopt;
    std::uint32_t field[4]; // left, right, top, bottom
    std::memcpy(field, value.constData(), sizeof field);
    // The property is ordered left, right, top, bottom, but QMargins takes left, top, right,
    // bottom. For example, 1, 1, 20, 4 becomes QMargins(1, 20, 1, 4).
    return QMargins(static_cast<int>(field[0]), static_cast<int>(field[2]),
                    static_cast<int>(field[1]), static_cast<int>(field[3]));
}

QList<XDisplay::Window> XDisplay::stackingOrder()
{
    // Ordered bottom to top, so a larger index means higher in the stack.
    return windowListProperty(root_, "_NET_CLIENT_LIST_STACKING");
}

XDisplay::Window XDisplay::createWindow(const QRect& area)
{
    // Creates a black top-level window with a title, maps it and flushes. It returns at once,
    // before the window manager has dealt with it.
    const Window window = xcb_generate_id(connection_);
    const std::uint32_t black = 0;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_,
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                      static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &black);
    const char name[] = "another window";
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, sizeof name - 1, name);
    xcb_map_window(connection_, window);
    xcb_flush(connection_);
    return window;
}

// get_geometry gives a position relative to the parent, which is the frame under a window manager.
// The position is therefore taken by translating the window's origin to root coordinates, and the
// size comes from the geometry. If either request fails, an empty QRect is returned.
QRect XDisplay::geometry(Window window)
{
    auto geometry =
        own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    auto origin = own(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !origin)
        return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

QString XDisplay::title(Window window)
{
    // Empty unless _NET_WM_NAME has type UTF8_STRING.
    return QString::fromUtf8(property(window, atom("_NET_WM_NAME"), atom("UTF8_STRING")));
}

QStringList XDisplay::windowClass(Window window)
{
    // Two strings, each ending in a NUL byte.
    QStringList names;
    // Each string ends in a NUL, so the split leaves an empty last piece, which is dropped.
    for (const QByteArray& name : property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0'))
        if (!name.isEmpty())
            names.append(QString::fromLatin1(name));
    return names;
}

QStringList XDisplay::atomListProperty(Window window, const char* name)
{
    const QByteArray value = property(window, atom(name), XCB_ATOM_ATOM);
    QStringList names;
    for (qsizetype offset = 0; offset + 4 <= value.size(); offset += 4) {
        std::uint32_t item = 0;
        std::memcpy(&item, value.constData() + offset, sizeof item);
        // One round trip per atom to fetch its name; atoms whose lookup fails are left out.
        auto reply = own(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, item), nullptr));
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                         xcb_get_atom_name_name_length(reply.get()));
    }
    return names;
}

SizeHints XDisplay::sizeHints(Window window)
{
    // WM_SIZE_HINTS: flags, then x, y, width, height, min width and height,
    // max width and height, ... as 32-bit fields.
    constexpr std::uint32_t kMinSize = 1U << 4, kMaxSize = 1U << 5;
    const QByteArray value = property(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    SizeHints hints;
    // With fewer than nine fields, both limits stay unset.
    if (value.size() < 9 * 4)
        return hints;
    std::uint32_t field[9];
    std::memcpy(field, value.constData(), sizeof field);
    // Bit 4 marks a minimum size in fields 5 and 6, and bit 5 a maximum size in fields 7 and 8.
    // For example, flags 0x30 sets both limits.
    if ((field[0] & kMinSize) != 0)
        hints.minimum = QSize(static_cast<int>(field[5]), static_cast<int>(field[6]));
    if ((field[0] & kMaxSize) != 0)
        hints.maximum = QSize(static_cast<int>(field[7]), static_cast<int>(field[8]));
    return hints;
}

XDisplay::Window XDisplay::inputFocus()
{
    auto reply =
        own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // Returns 0 when the request fails, which is also the value for no focus.
    return reply ? reply->focus : 0;
}

bool XDisplay::hasExtension(const char* name)
{
    auto reply = own(xcb_query_extension_reply(
        connection_,
        xcb_query_extension(connection_, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply && reply->present != 0;
}

// Reads all planes of a root window area. Only depth 24 or 16 with LSB-first images on a
// little-endian host are accepted; anything else gives a null image.
QImage XDisplay::grab(const QRect& area)
{
    auto reply = own(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                      static_cast<std::int16_t>(area.x()), static_cast<std::int16_t>(area.y()),
                      static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0U),
        nullptr));
    if (!reply || (reply->depth != 24 && reply->depth != 16) ||
        xcb_get_setup(connection_)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return {};
    // The server is ours: depth 24 stored as 32 bits a pixel in the byte
    // order of this machine, which is QImage's RGB32; depth 16 as 5-6-5 in
    // 16 bits, rows padded to 32, which is QImage's RGB16.
    const bool deep = reply->depth == 24;
    const auto* data = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    // For example, width 801 at depth 16 gives row 1602 and stride 1604. Width 800 at depth 24
    // gives 3200 for both.
    const qsizetype row = static_cast<qsizetype>(area.width()) * (deep ? 4 : 2);
    const qsizetype stride = (row + 3) / 4 * 4;
    // Any size mismatch gives a null image rather than reading past the reply.
    if (length != stride * area.height())
        return {};
    QImage image(area.size(), deep ? QImage::Format_RGB32 : QImage::Format_RGB16);
    // Copies only the pixel bytes of each row, skipping the padding.
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(image.scanLine(y), data + y * stride, static_cast<std::size_t>(row));
    // Depth 16 is converted so callers always get RGB32.
    return deep ? image : image.convertToFormat(QImage::Format_RGB32);
}

// Sends the WM_DELETE_WINDOW protocol message, as a window manager does for its close button. The
// program decides how to react.
void XDisplay::requestClose(Window window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    // The message's timestamp field.
    event.data.data32[1] = XCB_CURRENT_TIME;
    // No event mask: the message goes to the client that made the window.
    xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    // Sends the buffered request now; without this it could wait in the output queue.
    xcb_flush(connection_);
}

} // namespace somnolux::e2e
