// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/label_pixmaps.h"

#include <QLabel>

namespace somnolux::window {
namespace {

// Everything a label's painting depends on here.
QString lookOf(const QLabel& label)
{
    const QPalette& palette = label.palette();
    return QString::number(palette.color(QPalette::WindowText).rgba(), 16) + QLatin1Char(' ') +
           QString::number(palette.color(QPalette::Window).rgba(), 16) + QLatin1Char(' ') +
           QString::number(label.width()) + QLatin1Char('x') + QString::number(label.height()) +
           QLatin1Char(' ') + QString::number(label.alignment().toInt()) + QLatin1Char(' ') +
           label.font().key() + QLatin1Char('\n') + label.text();
}

QImage paintedLabel(const QLabel& label)
{
    // The screen's own format, so the text is drawn exactly as in the
    // window's backing store.
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(label.palette().color(QPalette::Window));
    const_cast<QLabel&>(label).render(&image, QPoint(), QRegion(),
                                      QWidget::DrawWindowBackground);
    return image;
}

} // namespace

LabelPixmaps::~LabelPixmaps()
{
    for (const Entry& entry : entries_)
        images_.release(entry.pixmap);
}

xcb_pixmap_t LabelPixmaps::pixmapFor(const QLabel& label)
{
    QString key = lookOf(label);
    if (const auto found = byKey_.constFind(key); found != byKey_.cend()) {
        entries_.splice(entries_.begin(), entries_, found.value());
        return entries_.front().pixmap;
    }
    const QImage image = paintedLabel(label);
    const std::size_t bytes = static_cast<std::size_t>(image.sizeInBytes());
    while (!entries_.empty() && keptBytes_ + bytes > capacityBytes_) {
        // A pixmap still shown by a window stays on the server until the
        // window lets go of it.
        images_.release(entries_.back().pixmap);
        keptBytes_ -= entries_.back().bytes;
        byKey_.remove(entries_.back().key);
        entries_.pop_back();
    }
    entries_.push_front({key, images_.upload(image), bytes});
    byKey_.insert(std::move(key), entries_.begin());
    keptBytes_ += bytes;
    ++uploads_;
    return entries_.front().pixmap;
}

} // namespace somnolux::window
