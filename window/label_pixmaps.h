// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window/x_images.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <list>

class QLabel;

namespace somnolux::window {

// Each look a label takes (its caption, colours, font and size), painted by
// the label itself once and kept on the X server. An exercise cycles through
// a few dozen phrases, so after the first cycle every one is already there.
// The least recently shown go first once the kept pixmaps pass
// `capacityBytes`.
class LabelPixmaps {
public:
    LabelPixmaps(XImages& images, std::size_t capacityBytes)
        : images_(images), capacityBytes_(capacityBytes)
    {
    }
    LabelPixmaps(const LabelPixmaps&) = delete;
    LabelPixmaps& operator=(const LabelPixmaps&) = delete;
    ~LabelPixmaps();

    // The label as it would paint now.
    xcb_pixmap_t pixmapFor(const QLabel& label);

    std::size_t uploads() const { return uploads_; }
    std::size_t keptBytes() const { return keptBytes_; }

private:
    struct Entry {
        QString key;
        xcb_pixmap_t pixmap;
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
