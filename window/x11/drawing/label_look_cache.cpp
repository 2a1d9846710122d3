// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/x11/drawing/label_look_cache.h"

#include <algorithm>

namespace somnolux::window {

// Every kept look with ink owns a server pixmap, and so does an unfinished upload. Looks without
// ink have pixmap 0 and nothing to release.
LabelLookCache::~LabelLookCache()
{
    for (const Entry& entry : entries_)
        if (entry.look.pixmap != 0)
            images_.release(entry.look.pixmap);
    if (inProgress_ && inProgress_->look.pixmap != 0)
        images_.release(inProgress_->look.pixmap);
}

QRect LabelLookCache::inkOf(const QImage& image)
{
    if (image.isNull())
        return {};
    // The top-left pixel is taken as the background.
    const QRgb background = image.pixel(0, 0);
    const int width = image.width();
    const int height = image.height();
    // `left` starts past the last column and `right` before the first, so the first ink row sets
    // both. `top` stays -1 until a row with ink is seen.
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        // Each scan line is read as 32-bit pixels, so the image must use 32 bits per pixel.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width && row[x] == background)
            ++x;
        if (x == width)
            continue; // a row of background only
        left = std::min(left, x);
        int r = width - 1;
        while (row[r] == background)
            --r; // stops at x at the latest
        right = std::max(right, r);
        if (top < 0)
            top = y;
        bottom = y;
    }
    // The corners are inclusive: ink in columns 3 to 7 and rows 2 to 4 gives QRect(3, 2, 5, 3).
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

const LabelLookCache::Look* LabelLookCache::ready(const QString& caption, QRgb ink)
{
    const auto found = byKey_.find(KeyView{caption, ink});
    if (found == byKey_.end())
        return nullptr;
    // Splicing moves the entry to the front without invalidating the list iterators stored in
    // byKey_.
    entries_.splice(entries_.begin(), entries_, found->second);
    return &entries_.front().look;
}

bool LabelLookCache::isReady(const QString& caption, QRgb ink) const
{
    return byKey_.find(KeyView{caption, ink}) != byKey_.end();
}

LabelLookCache::Step LabelLookCache::prepare(const QString& caption, QRgb ink, std::size_t reserve)
{
    // A look still in flight is finished first. While it waits, that step is returned and the
    // requested look is not begun.
    if (inProgress_) {
        const Step step = advance(reserve);
        if (step != Step::Ready)
            return step;
    }
    if (isReady(caption, ink))
        return Step::Ready;
    // The image is painted before the null check, because inkOf returns an empty rectangle for a
    // null image.
    const QImage image = painter_(caption, ink);
    const QRect inkRect = inkOf(image);
    // A look that could not be painted is never kept: it would show wrong
    // for as long as it stayed.
    if (image.isNull())
        return Step::Failed;
    // The background keeps only its 24 colour bits, and the cost is the ink area times 4: ink of
    // 200 × 20 pixels counts 16,000 bytes.
    InProgress made{{caption, ink},
                    {static_cast<std::uint32_t>(image.pixel(0, 0) & 0xffffffu), inkRect, 0},
                    static_cast<std::size_t>(inkRect.width()) * inkRect.height() * 4u,
                    {}};
    // A look without ink gets no pixmap and costs 0 bytes, so advance keeps it at once.
    if (!inkRect.isEmpty()) {
        made.upload = images_.startUpload(image.copy(inkRect));
        // If the upload cannot start, nothing is recorded and inProgress_ stays empty.
        if (made.upload.pixmap == 0)
            return Step::Failed;
        made.look.pixmap = made.upload.pixmap;
    }
    inProgress_ = std::move(made);
    return advance(reserve);
}

LabelLookCache::Step LabelLookCache::advance(std::size_t reserve)
{
    InProgress& made = *inProgress_;
    // A look without ink has nothing to send; otherwise the look waits until the last strip has
    // gone out.
    if (made.look.pixmap != 0 && !images_.continueUpload(made.upload, reserve))
        return Step::Waiting;
    keep(made);
    inProgress_.reset();
    return Step::Ready;
}

void LabelLookCache::keep(InProgress& made)
{
    // Looks are evicted from the back, least recently shown first, until the new look fits. A look
    // bigger than the whole capacity is still kept, once the list is empty.
    while (!entries_.empty() && keptBytes_ + made.bytes > capacityBytes_) {
        // A canvas holds its own copy: a look's pixmap can go at any time.
        if (entries_.back().look.pixmap != 0)
            images_.release(entries_.back().look.pixmap);
        keptBytes_ -= entries_.back().bytes;
        // The map entry goes before the list entry, so the map never holds a dangling iterator.
        byKey_.erase(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front({std::move(made.key), made.look, made.bytes});
    byKey_.emplace(entries_.front().key, entries_.begin());
    keptBytes_ += made.bytes;
    // The counter includes looks without ink, which upload nothing.
    ++uploads_;
}

} // namespace somnolux::window
