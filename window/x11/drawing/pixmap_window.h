// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <xcb/xcb.h>

namespace somnolux::window {

// A window of its own on the X server whose content is a pixmap kept there:
// the server draws it whenever it is uncovered, and changing it is a request
// of a few bytes. Qt places it and stacks it but never paints it (it has no
// paint engine) and never shows it: Qt's showing of a window waits for the
// server to have mapped it, and a widget Qt believes shown hides the widgets
// beneath from Qt's own painting. It is mapped here, while its control shows
// it and its page is on screen. It lets the pointer through to what lies
// beneath.
class PixmapWindow final : public QWidget {
    Q_OBJECT

public:
    // Created over `geometry` of `parent`, above the native windows made
    // before it; not mapped yet.
    PixmapWindow(QWidget& parent, const QRect& geometry, xcb_connection_t* connection);

    xcb_window_t window() const { return static_cast<xcb_window_t>(winId()); }

    // The content from now on: the server redraws `changed` of the window
    // from it at once (the rest when next uncovered), all of it by default.
    void setContent(xcb_pixmap_t pixmap, const QRect& changed = QRect());
    // Whether its control shows it, and whether its page is on screen: the
    // window is mapped on the server while both hold. Both start false.
    void setMapped(bool mapped);
    bool isMapped() const { return mapped_; }
    void setPageShown(bool shown);

    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool onServer() const { return mapped_ && pageShown_; }
    // Maps or unmaps the window when `onServer()` has changed from `was`.
    void followState(bool was);
    void applyBackground(xcb_pixmap_t pixmap);

    xcb_connection_t* connection_;
    xcb_pixmap_t content_ = XCB_BACK_PIXMAP_NONE;
    bool mapped_ = false;
    bool pageShown_ = false;
};

} // namespace somnolux::window
