// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/label_pixmaps.h"

#include <QLabel>

namespace somnolux::window {
namespace {

// Everything a label's painting depends on here.
QString lookOf(const QLabel& label)
{
    // Text colour and background as hex ARGB, then size, alignment flags and font key, separated
    // by spaces. The caption comes last after a newline. Labels with equal keys share one cached
    // entry.
    const QPalette& palette = label.palette();
    return QString::number(palette.color(QPalette::WindowText).rgba(), 16) + QLatin1Char(' ') +
           QString::number(palette.color(QPalette::Window).rgba(), 16) + QLatin1Char(' ') +
           QString::number(label.width()) + QLatin1Char('x') + QString::number(label.height()) +
           QLatin1Char(' ') + QString::number(label.alignment().toInt()) + QLatin1Char(' ') +
           label.font().key() + QLatin1Char('\n') + label.text();
}

} // namespace

LabelPixmaps::~LabelPixmaps()
{
    // Looks without ink were never uploaded, so their pixmap stays 0 and there is nothing to
    // release.
    for (const Entry& entry : entries_)
        if (entry.look.pixmap != 0)
            images_.release(entry.look.pixmap);
}

QImage LabelPixmaps::paint(const QLabel& label)
{
    // The screen's own format, so the text is drawn exactly as in the
    // window's backing store.
    QImage image(label.size(), QImage::Format_RGB32);
    // Filled first so that any pixel the label leaves unpainted equals the background colour that
    // inkOf compares against.
    image.fill(label.palette().color(QPalette::Window));
    const_cast<QLabel&>(label).render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// Each row is scanned inward from both ends. For example, a 5-pixel row whose pixels 1 and 3
// differ from the top-left gives left 1 and right 3. The corners are inclusive, and an image of
// background only gives a null rectangle.
QRect LabelPixmaps::inkOf(const QImage& image)
{
    if (image.isNull())
        return {};
    const QRgb background = image.pixel(0, 0);
    const int width = image.width();
    const int height = image.height();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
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
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

const LabelPixmaps::Look* LabelPixmaps::lookFor(const QLabel& label)
{
    QString key = lookOf(label);
    if (const auto found = byKey_.constFind(key); found != byKey_.cend()) {
        // splice keeps list iterators valid, so the byKey_ entry still points at the moved node.
        entries_.splice(entries_.begin(), entries_, found.value());
        return &entries_.front().look;
    }
    const QImage image = paint(label);
    const QRect ink = inkOf(image);
    // 4 bytes per pixel of the ink rectangle, e.g. 120×20 ink costs 9600 bytes. A look without ink
    // costs 0.
    const std::size_t bytes = static_cast<std::size_t>(ink.width()) * ink.height() * 4u;
    // Checked before anything is evicted, so a null result leaves the cache unchanged.
    if (!images_.roomFor(bytes))
        return nullptr;
    // The least recently shown entries go first. A look larger than the whole capacity empties the
    // cache and is still kept.
    while (!entries_.empty() && keptBytes_ + bytes > capacityBytes_) {
        // A pixmap still shown stays on the server for as long as it is.
        if (entries_.back().look.pixmap != 0)
            images_.release(entries_.back().look.pixmap);
        keptBytes_ -= entries_.back().bytes;
        byKey_.remove(entries_.back().key);
        entries_.pop_back();
    }
    // The alpha byte is dropped from the top-left pixel. Nothing is uploaded for an empty ink
    // rectangle.
    const Look look{static_cast<std::uint32_t>(image.pixel(0, 0) & 0xffffffu), ink,
                    ink.isEmpty() ? xcb_pixmap_t{0} : images_.upload(image.copy(ink))};
    entries_.push_front({key, look, bytes});
    byKey_.insert(std::move(key), entries_.begin());
    keptBytes_ += bytes;
    // Counts cache misses only; hits return above without changing it.
    ++uploads_;
    return &entries_.front().look;
}

} // namespace somnolux::window
