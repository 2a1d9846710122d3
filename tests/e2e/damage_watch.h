// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace somnolux::e2e {

// Listens, on a connection of its own, to the X server's DAMAGE events on
// chosen windows: every change of their pixels, in the order the server
// made them, with the server's time in milliseconds. A window's damage
// includes what is drawn in the windows inside it; the root window's is
// the whole screen's.
class DamageWatch {
public:
    using Window = std::uint32_t;

    struct Damage {
        int tag = 0;          // as given to watch()
        std::uint32_t ms = 0; // the server's time
        QRect area;           // in the watched window's coordinates
    };

    DamageWatch(const QString& display, const QByteArray& cookie);
    ~DamageWatch();
    DamageWatch(const DamageWatch&) = delete;
    DamageWatch& operator=(const DamageWatch&) = delete;

    // Empty when it can listen, otherwise why not.
    QString problem() const { return problem_; }
    Window root() const { return root_; }

    // The windows inside `top` (at any depth) that cover exactly `area` of
    // the screen, from the bottom of the stack to the top.
    QList<Window> windowsCovering(Window top, const QRect& area);

    // From now on, every change of `window`'s pixels comes with `tag`.
    void watch(Window window, int tag);

    // Waits until everything the server did before now has been reported,
    // and hands over what came since the last call.
    std::vector<Damage> take();

private:
    void read();

    xcb_connection_t* connection_ = nullptr;
    Window root_ = 0;
    std::uint8_t firstEvent_ = 0;
    QString problem_;
    std::vector<std::pair<std::uint32_t, int>> tags_; // damage object, tag
    std::vector<Damage> seen_;
};

} // namespace somnolux::e2e
