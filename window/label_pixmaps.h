// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/x_images.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <list>

class QLabel;

namespace somnolux::window {

// Each look a label takes (its caption, colours, font and size), painted by
// the label itself once and kept on the X server: only the part with ink in
// it, the rest being the label's background colour. An exercise cycles
// through a few dozen phrases, so after the first cycle every one is already
// there. The least recently shown go first once the kept pixmaps pass
// `capacityBytes`.
class LabelPixmaps {
public:
    struct Look {
        std::uint32_t background; // the pixel all around the ink
        QRect ink;                // in the label; empty: no ink at all
        xcb_pixmap_t pixmap;      // the ink's rectangle; 0 without ink
    };

    LabelPixmaps(XImages& images, std::size_t capacityBytes)
        : images_(images), capacityBytes_(capacityBytes)
    {
    }
    LabelPixmaps(const LabelPixmaps&) = delete;
    LabelPixmaps& operator=(const LabelPixmaps&) = delete;
    ~LabelPixmaps();

    // The label as it would paint now; null if it is not on the server yet
    // and the connection has no room to send it without waiting.
    const Look* lookFor(const QLabel& label);

    // The label as it paints now, in the screen's format.
    static QImage paint(const QLabel& label);
    // The smallest rectangle holding every pixel unlike the top-left one.
    static QRect inkOf(const QImage& image);

    std::size_t uploads() const { return uploads_; }
    std::size_t keptBytes() const { return keptBytes_; }

private:
    struct Entry {
        QString key;
        Look look;
        std::size_t bytes;
    };

    XImages& images_;
    std::size_t capacityBytes_;
    std::list<Entry> entries_; // most recently shown first
    QHash<QString, std::list<Entry>::iterator> byKey_;
    std::size_t keptBytes_ = 0;
    std::size_t uploads_ = 0;
};

} // namespace somnolux::window
