// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <xcb/xcb.h>

namespace somnolux::window {

// A window of its own on the X server whose content is a pixmap kept there:
// the server draws it whenever it is uncovered, and changing it is a request
// of a few bytes. Qt never paints it (it has no paint engine) but still
// places it, stacks it and shows it with its parent. It lets the pointer
// through to what lies beneath.
class ServerSurface final : public QWidget {
    Q_OBJECT

public:
    // Created over `geometry` of `parent`, above the native windows made
    // before it; not shown yet.
    ServerSurface(QWidget& parent, const QRect& geometry, xcb_connection_t* connection);

    xcb_window_t window() const { return static_cast<xcb_window_t>(winId()); }

    // The content from now on: the server redraws `changed` of the window
    // from it at once (the rest when next uncovered), all of it by default.
    void setContent(xcb_pixmap_t pixmap, const QRect& changed = QRect());
    // Maps or unmaps the window on the server directly. Qt's own showing and
    // hiding would work out which widget is under the pointer, a round trip.
    // While unmapped the window has no background, so that Qt mapping it
    // for a moment (when it shows it, or its page) changes nothing on
    // screen. Called before the first show, it sets how that show leaves it.
    void setMapped(bool mapped);
    bool isMapped() const { return mapped_; }

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyBackground(xcb_pixmap_t pixmap);

    xcb_connection_t* connection_;
    xcb_pixmap_t content_ = XCB_BACK_PIXMAP_NONE;
    bool mapped_ = true;
};

} // namespace somnolux::window
