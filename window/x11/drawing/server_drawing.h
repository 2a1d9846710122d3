// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/diagnostics.h"
#include "engine/control_model.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QWidget;

namespace somnolux::window {

// The exercise's changing controls, the phrases (Label1, Label2) and the
// pictures (Image1, Image2), shown from content kept on the display server
// instead of being repainted by Qt. Qt repaints through its backing store,
// which on X waits for the server before painting over what it last sent;
// here a change of a phrase or a picture is a few requests of a few bytes,
// never waited for, and the server redraws what it uncovers by itself.
//
// The drawing follows the control model: it hears of every change that
// stands, and takes the controls over from Qt once Panel1, which lies over
// them, is hidden (it never shows again). What it shows is sent before:
// once the window is first painted, the pictures and every look of the
// lucid phrases go to the server in short slices at idle time, each write
// within the room the connection reports. A start that comes first is
// shown by Qt until the start's handler has returned.
//
// A tick is one batch. Everything a tick changes on screen (both phrases,
// both pictures) goes to the server in one flush, or, when it cannot (a look
// not on the server yet, no room on the connection), not at all: the tick is
// then held back whole and merged into the next one, and the engine's timing
// is never waited on. Part of a tick never reaches the screen.
//
// Only the drawing's own windows may be native: the application is made
// with Qt::AA_DontCreateNativeWidgetSiblings set.
class ServerDrawing {
public:
    // The controls (by their names on the form) whose new look has just gone
    // to the server, for whoever measures the repaints; none when a tick
    // changed nothing on screen, as its state is shown already.
    using RepaintSentObserver = std::function<void(const std::vector<std::string_view>& changed)>;

    virtual ~ServerDrawing() = default;

    // Whether the server shows the controls now, and Qt paints them no more.
    virtual bool tookOver() const = 0;
    // Whether everything prepared ahead is on the server.
    virtual bool prepared() const = 0;
    // Ticks held back whole so far (a look or the room missing).
    virtual std::size_t ticksHeldBack() const = 0;

    virtual void setRepaintSentObserver(RepaintSentObserver observer) = 0;
};

// Where Label1, Label2, Image1 and Image2 lie on the page, read when the
// drawing is prepared: the page has its final size by then.
struct ServerDrawingLayout {
    std::array<QRect, 2> labels;   // Label1 beneath Label2
    std::array<QRect, 2> pictures; // Image1 beneath Image2, both above the labels
};

// Where the drawing shows the controls, and what it shows there.
struct ServerDrawingPage {
    // The page the controls lie on; the drawing's windows are its children.
    QWidget* page = nullptr;
    std::function<ServerDrawingLayout()> layout;
    // Paints a phrase's look (caption, ink) as both labels paint it, at
    // their size; a null image is a look that could not be made.
    std::function<QImage(const QString& caption, QRgb ink)> paintLook;
    // Image1's and Image2's pictures at their size, made when first sent and
    // again where they could not be.
    std::array<std::function<QImage()>, 2> pictures;
    // Qt stops painting the labels and pictures (true: the server shows
    // them), or paints them again (false).
    std::function<void(bool)> paintedElsewhere;
    // Where the drawing says when all it prepares is on the server.
    app::Diagnostics* diagnostics = nullptr;
};

// Draws `page`'s phrases and pictures from the display server as `model`
// changes, from the moment Panel1 is hidden. Null where the display is no X
// server: Qt then keeps painting them, as it does where the server cannot
// take them (a scaled screen).
std::unique_ptr<ServerDrawing> drawOnServer(ControlModel& model, ServerDrawingPage page);

} // namespace somnolux::window
