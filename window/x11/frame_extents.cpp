// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x11/frame_extents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace somnolux::window {
namespace {

// Replies from xcb are malloc'ed and are the caller's to free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type)
{
    const auto reply = own(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// A window manager runs and says it answers the request: its check window
// names itself (a stale property of one that has gone does not count).
bool managerAnswersRequests(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto managers = cardinals(connection, root, check, XCB_ATOM_WINDOW);
    if (managers.size() != 1 ||
        cardinals(connection, managers[0], check, XCB_ATOM_WINDOW) != managers)
        return false;
    const auto supported =
        cardinals(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(),
                     atom(connection, "_NET_REQUEST_FRAME_EXTENTS")) != supported.end();
}

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The _NET_FRAME_EXTENTS property, where it is there and sensible.
std::optional<QMargins> extentsProperty(xcb_connection_t* connection, QWidget& window,
                                        xcb_atom_t extents)
{
    const auto value = cardinals(connection, static_cast<xcb_window_t>(window.winId()), extents,
                                 XCB_ATOM_CARDINAL);
    if (value.size() != 4)
        return std::nullopt;
    // left, right, top, bottom in the server's pixels
    const qreal ratio = window.devicePixelRatioF();
    auto scaled = [ratio](std::uint32_t pixels) {
        return static_cast<int>(std::min<double>(std::lround(pixels / ratio), 1 << 20));
    };
    const QMargins frame(scaled(value[0]), scaled(value[2]), scaled(value[1]), scaled(value[3]));
    if (!isPlausibleFrame(frame))
        return QMargins(); // answered, but with nothing to trust: no frame
    return frame;
}

// Sees the property changes of one window among the events Qt reads and
// hands the frame's on to the event loop.
class FrameExtentsListener final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameExtentsListener(xcb_window_t window, xcb_atom_t extents, std::function<void()> said)
        : window_(window), extents_(extents), said_(std::move(said))
    {
        qApp->installNativeEventFilter(this);
    }
    ~FrameExtentsListener() override { qApp->removeNativeEventFilter(this); }
    FrameExtentsListener(const FrameExtentsListener&) = delete;
    FrameExtentsListener& operator=(const FrameExtentsListener&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == window_ && change->atom == extents_ &&
            change->state == XCB_PROPERTY_NEW_VALUE)
            // After Qt has seen the event itself.
            QTimer::singleShot(0, this, said_);
        return false;
    }

private:
    xcb_window_t window_;
    xcb_atom_t extents_;
    std::function<void()> said_;
};

} // namespace

std::unique_ptr<QObject> listenForFrameExtents(QWidget& window, std::function<void()> said)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return nullptr;
    // Qt asks the server for the property changes of its top-level windows.
    return std::make_unique<FrameExtentsListener>(static_cast<xcb_window_t>(window.winId()),
                                                  atom(connection, "_NET_FRAME_EXTENTS"),
                                                  std::move(said));
}

std::optional<QMargins> frameExtentsNow(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return std::nullopt;
    // One connection per process: its atoms do not change.
    static const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    return extentsProperty(connection, window, extents);
}

bool frameMayComeLater(QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return false;
    const auto geometry = own(xcb_get_geometry_reply(
        connection, xcb_get_geometry(connection, static_cast<xcb_window_t>(window.winId())),
        nullptr));
    return geometry && managerAnswersRequests(connection, geometry->root);
}

std::optional<QMargins> frameExtentsBeforeShowing(QWidget& window,
                                                  std::chrono::milliseconds patience)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry =
        own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry || !managerAnswersRequests(connection, geometry->root))
        return std::nullopt;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    // The answer is a property on the window; Qt reads the events of this
    // connection, so the property is asked for until it is there.
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (const auto frame = extentsProperty(connection, window, extents))
            return frame;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace somnolux::window
