// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/x11/drawing/server_pixmaps.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <optional>

namespace somnolux::window {

// What a phrase label shows: its caption in an ink colour. Both phrase
// labels have one size, font and background, so one look serves either.
struct LookKey {
    QString caption;
    QRgb ink = 0;
};

// Each look a phrase label takes, painted once and kept on the X server:
// only the part with ink in it, the rest being the labels' background
// colour. Looks are sent a strip at a time within the room the connection
// has, ahead of the ticks that show them. The least recently shown go first
// once the kept pixmaps pass `capacityBytes`.
class LabelLookCache {
public:
    struct Look {
        std::uint32_t background; // the pixel all around the ink
        QRect ink;                // in the label; empty: no ink at all
        xcb_pixmap_t pixmap;      // the ink's rectangle; 0 without ink
    };
    // Paints a look in the labels' format; a null image where it could not
    // (an allocation failed).
    using Painter = std::function<QImage(const QString& caption, QRgb ink)>;

    LabelLookCache(ServerPixmaps& images, std::size_t capacityBytes, Painter painter)
        : images_(images), capacityBytes_(capacityBytes), painter_(std::move(painter))
    {
    }
    LabelLookCache(const LabelLookCache&) = delete;
    LabelLookCache& operator=(const LabelLookCache&) = delete;
    ~LabelLookCache();

    // The look if it is all on the server (it becomes the most recently
    // shown); null otherwise. Builds, hashes and allocates nothing.
    const Look* ready(const QString& caption, QRgb ink);
    bool isReady(const QString& caption, QRgb ink) const;

    enum class Step {
        Ready,   // on the server
        Waiting, // partly sent; the connection has no room for more now
        Failed,  // could not be painted; nothing kept, to be tried again
    };
    // Sends as much of the look as the connection has room for, `reserve`
    // bytes kept free for a repaint. Looks are sent one at a time: one
    // begun before is finished first.
    Step prepare(const QString& caption, QRgb ink, std::size_t reserve);

    // The smallest rectangle holding every pixel unlike the top-left one.
    static QRect inkOf(const QImage& image);

    std::size_t uploads() const { return uploads_; }
    std::size_t keptBytes() const { return keptBytes_; }
    std::size_t capacityBytes() const { return capacityBytes_; }

private:
    // Looked up by a caption and an ink without copying either.
    struct KeyView {
        const QString& caption;
        QRgb ink;
    };
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B> bool operator()(const A& a, const B& b) const
        {
            if (a.ink != b.ink)
                return a.ink < b.ink;
            return QString::compare(a.caption, b.caption) < 0;
        }
    };
    struct Entry {
        LookKey key;
        Look look;
        std::size_t bytes;
    };
    struct InProgress {
        LookKey key;
        Look look;
        std::size_t bytes;
        ServerPixmaps::Upload upload;
    };

    Step advance(std::size_t reserve);
    void keep(InProgress& made);

    ServerPixmaps& images_;
    std::size_t capacityBytes_;
    Painter painter_;
    std::list<Entry> entries_; // most recently shown first
    std::map<LookKey, std::list<Entry>::iterator, KeyLess> byKey_;
    std::optional<InProgress> inProgress_;
    std::size_t keptBytes_ = 0;
    std::size_t uploads_ = 0;
};

} // namespace somnolux::window
