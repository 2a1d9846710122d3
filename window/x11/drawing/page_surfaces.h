// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/colour.h"
#include "window/x11/drawing/label_look_cache.h"
#include "window/x11/drawing/server_drawing.h"
#include "window/x11/drawing/server_pixmaps.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>
#include <xcb/xcb.h>

namespace somnolux::window {

class PixmapWindow;

// The pixel of a colour of the control model.
inline QRgb rgbOf(Colour colour)
{
    return qRgb(colour.red, colour.green, colour.blue);
}

// Tells of the events of a widget it watches (shown, hidden, painted),
// letting every one through.
class EventWatcher final : public QObject {
public:
    explicit EventWatcher(std::function<void(QEvent::Type)> heard) : heard_(std::move(heard)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        heard_(event->type());
        return false;
    }

private:
    std::function<void(QEvent::Type)> heard_;
};

// What a label shows, and whether a picture shows, as the model says.
struct ShownState {
    std::array<LookKey, 2> labels;
    std::array<bool, 2> pictures{};
};

// A label's window shows one of two pixmaps of its size while the other is
// drawn, so that nothing half drawn is ever on screen.
struct LabelSurface {
    PixmapWindow* surface = nullptr;
    xcb_pixmap_t canvas[2] = {0, 0};
    // What each canvas holds: its background colour all over, and ink in a
    // rectangle. A canvas not drawn yet holds nothing known.
    struct Drawn {
        bool known = false;
        std::uint32_t background = 0;
        QRect ink;
    } drawn[2];
    int shown = 0;
    bool behind = false; // a look not sent yet
};

// A picture that never changes, on its way to the server. Its image is made
// when it is first sent, and made again if it could not be had.
struct FixedContent {
    PixmapWindow* surface = nullptr;
    std::function<QImage()> image;
    ServerPixmaps::Upload upload;
    bool sent = false;
};

// The page's surfaces on the server, once they can be made: how the
// controls are drawn there.
class PageSurfaces {
public:
    PageSurfaces(const ServerDrawingPage& page, const ShownState& state,
                 const ServerDrawing::RepaintSentObserver& repaintSentObserver,
                 xcb_connection_t* connection, std::unique_ptr<ServerPixmaps> images);
    ~PageSurfaces();

    // From now on the server shows the controls, and Qt paints them no more.
    // Before, they are ready on the server but not shown.
    void takeOver();
    bool tookOver() const { return tookOver_; }
    // The caption or the ink of one of the labels changed (by index).
    void labelChanged(std::size_t index);
    // Whether one of the pictures shows changed (by index).
    void pictureChanged();
    bool prepared() const { return preparedAfterNs_ >= 0; }
    std::size_t ticksHeldBack() const { return heldBack_; }

private:
    PixmapWindow* makeSurface(const QRect& geometry);
    void setPageShown(bool shown);
    void pagePainted();
    void drawLabel(std::size_t index, const LabelLookCache::Look& look);
    void sendSoon();
    void send();
    void holdBack();
    void prepareSlice();
    // One step of the preparation.
    enum class Progress { Made, NoRoom, Failed };
    Progress prepareNext();
    bool fixedContentSent() const;
    void want(const QString& caption, QRgb ink);

    const ServerDrawingPage& page_;
    const ServerDrawingLayout layout_;
    const ShownState& state_;
    const ServerDrawing::RepaintSentObserver& repaintSentObserver_;
    xcb_connection_t* connection_;
    std::unique_ptr<ServerPixmaps> images_;
    LabelLookCache labelLooks_;
    std::vector<FixedContent> fixed_; // the page beneath and the pictures
    std::vector<QPointer<PixmapWindow>> surfaces_;
    std::vector<LabelSurface> labelSurfaces_;
    // The looks of the batch being made, one a label.
    std::vector<const LabelLookCache::Look*> looks_;
    std::vector<PixmapWindow*> pictureSurfaces_;
    QObject sender_;
    EventWatcher pageWatcher_{[this](QEvent::Type type) {
        if (type == QEvent::Show || type == QEvent::Hide)
            setPageShown(type == QEvent::Show);
        // Qt's painting goes out once the paint is done; the windows follow.
        else if (type == QEvent::Paint && awaitingPagePaint_)
            QMetaObject::invokeMethod(
                &sender_, [this] { pagePainted(); }, Qt::QueuedConnection);
    }};
    QTimer retry_;
    QTimer preparation_;
    QTimer pagePaintPatience_;
    std::deque<LookKey> toPrepare_;
    QElapsedTimer sinceUp_;
    qint64 preparedAfterNs_ = -1;
    std::size_t heldBack_ = 0;
    std::size_t heldBackWhilePreparing_ = 0;
    bool sendPending_ = false;
    bool tookOver_ = false;
    // The windows are mapped over the page: only once Qt has painted what
    // lies around them.
    bool onScreen_ = false;
    bool awaitingPagePaint_ = false;
    // A change since the last batch that went out (or was held back).
    bool fresh_ = false;
};

} // namespace somnolux::window
