// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QWidget;

namespace somnolux::window {

class PictureBox;

// The exercise's changing controls, the phrases and the pictures, shown from
// content kept on the display server instead of being repainted by Qt. Qt
// repaints through its backing store, which on X waits for the server before
// painting over what it last sent; here a change of a phrase or a picture is
// a few requests of a few bytes, never waited for, and the server redraws
// what it uncovers by itself.
//
// The controls keep their state (a label its caption and colour, a picture
// box whether it shows); they tell this object after each change.
//
// A tick is one batch. Everything a tick changes on screen (both phrases,
// both pictures) goes to the server in one flush, or, when it cannot (a look
// not on the server yet, no room on the connection), not at all: the tick is
// then held back whole and merged into the next one, and the engine's timing
// is never waited on. Part of a tick never reaches the screen.
//
// What the ticks show is sent before: once the window is up, the pictures
// and every look of the lucid phrases go to the server in short slices at
// idle time, each write within the room the connection reports.
class ServerSurfaces {
public:
    // The controls whose new look has just gone to the server, for whoever
    // measures the repaints; none when a tick changed nothing on screen, as
    // its state is shown already.
    using RepaintSentObserver = std::function<void(const std::vector<const QWidget*>& changed)>;

    virtual ~ServerSurfaces() = default;

    // From now on the server shows the controls, and Qt paints them no more.
    // Before, they are ready on the server but not shown.
    virtual void takeOver() = 0;
    virtual bool tookOver() const = 0;

    // The caption or the colour of one of the labels changed.
    virtual void labelChanged(const QLabel& label) = 0;
    // Whether one of the pictures shows changed.
    virtual void pictureChanged(const PictureBox& picture) = 0;

    virtual void setRepaintSentObserver(RepaintSentObserver observer) = 0;

    // Whether everything prepared ahead is on the server.
    virtual bool prepared() const = 0;
    // Ticks held back whole so far (a look or the room missing).
    virtual std::size_t ticksHeldBack() const = 0;
};

// The labels and the pictures, children of one page, with nothing painted by
// Qt over them for as long as they are shown from the server.
struct ServerSurfaceControls {
    QWidget* page = nullptr;
    std::vector<QLabel*> labels;       // bottom first
    std::vector<PictureBox*> pictures; // above the labels, bottom first
};

// What the drawing takes from outside, replaceable where a test needs it.
struct ServerSurfaceHooks {
    // The bytes sent that the server has not read yet; the socket's own
    // count when empty.
    std::function<int()> queuedBytes;
    // Paints a phrase's look (caption, ink); the labels' own painting when
    // empty. A null image is a look that could not be made.
    std::function<QImage(const QString& caption, QRgb ink)> paintLook;
};

// Makes the controls ready to be shown by the display server: the windows
// now, and what they show (the pictures, the page beneath them, the phrases'
// looks) sent in slices from the event loop, so that taking them over later
// is a few small requests. Null where the server cannot take them (Qt then
// keeps painting them).
std::unique_ptr<ServerSurfaces> prepareOnServer(const ServerSurfaceControls& controls,
                                                ServerSurfaceHooks hooks = {});

} // namespace somnolux::window
