// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/damage_watch.h"

#include "tests/e2e/x_display.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace somnolux::e2e {
namespace {

// Reply owns a reply that xcb allocated with malloc, so it is released with std::free.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
// A null reply gives a Reply that tests false, which is how callers see that a request failed.
template <typename T> Reply<T> own(T* reply)
{
    return Reply<T>(reply, &std::free);
}

} // namespace

DamageWatch::DamageWatch(const QString& display, const QByteArray& cookie)
{
    const XConnection x = connectWithCookie(display, cookie);
    connection_ = x.connection;
    root_ = x.root;
    // On any failure here problem_ is set and setup stops, so firstEvent_ stays zero and no events
    // are recognised.
    if (xcb_connection_has_error(connection_) != 0) {
        problem_ = QStringLiteral("cannot connect to ") + display;
        return;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection_, &xcb_damage_id);
    if (extension == nullptr || extension->present == 0) {
        problem_ = QStringLiteral("the X server has no DAMAGE extension");
        return;
    }
    // DAMAGE events are numbered from the extension's first event; read() adds XCB_DAMAGE_NOTIFY
    // to this number to recognise them.
    firstEvent_ = extension->first_event;
    // The DAMAGE protocol requires the version query before other DAMAGE requests on the
    // connection; a null reply means the server did not answer it.
    const auto version = own(xcb_damage_query_version_reply(
        connection_,
        xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    if (!version)
        problem_ = QStringLiteral("the DAMAGE extension did not answer");
}

DamageWatch::~DamageWatch()
{
    if (connection_ != nullptr)
        xcb_disconnect(connection_);
}

QList<DamageWatch::Window> DamageWatch::windowsCovering(Window top, const QRect& area)
{
    QList<Window> found;
    // Depth-first: a matching child is listed before its own descendants, and siblings keep the
    // bottom-to-top order the tree reply gives.
    const std::function<void(Window)> visit = [&](Window parent) {
        const auto tree =
            own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
        if (!tree)
            return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const Window child = children[i];
            const auto geometry = own(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, child), nullptr));
            // Translating the child's origin to the root gives its place on screen, since the
            // geometry's position is relative to the parent; if either reply fails, the window is
            // skipped but still searched.
            const auto at = own(xcb_translate_coordinates_reply(
                connection_, xcb_translate_coordinates(connection_, child, root_, 0, 0), nullptr));
            if (geometry && at &&
                QRect(at->dst_x, at->dst_y, geometry->width, geometry->height) == area)
                found.push_back(child);
            visit(child);
        }
    };
    visit(top);
    return found;
}

void DamageWatch::watch(Window window, int tag)
{
    const std::uint32_t damage = xcb_generate_id(connection_);
    // Raw rectangles give one event per drawn rectangle, so each change is kept rather than merged
    // into a region.
    xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    tags_.emplace_back(damage, tag);
    xcb_flush(connection_);
}

void DamageWatch::read()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // Masking with 0x7f clears the bit the server sets on events sent by another client.
        if ((event->response_type & 0x7f) == firstEvent_ + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
            for (const auto& [damage, tag] : tags_)
                if (damage == notify->damage)
                    seen_.push_back({tag, notify->timestamp,
                                     QRect(notify->area.x, notify->area.y, notify->area.width,
                                           notify->area.height)});
        }
        // Every event, DAMAGE or not, is freed here.
        std::free(event);
    }
}

std::vector<DamageWatch::Damage> DamageWatch::take()
{
    // The answer to a request comes after every event sent before it.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // The round trip has already queued all earlier events, so this drain sees them all.
    read();
    std::vector<Damage> taken;
    // Swapping leaves seen_ empty, so the next take() returns only later damage.
    taken.swap(seen_);
    return taken;
}

} // namespace somnolux::e2e
