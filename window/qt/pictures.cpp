// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/qt/pictures.h"

#include "assets/icon.h"
#include "assets/stimulus_pictures.h"

#include <QPixmap>
#include <cstring>
#include <map>

namespace somnolux::window {
namespace {

// The colour table comes from palette332 (256 entries reserved). Rows are copied one by one
// because QImage pads each scan line to 4 bytes: a 30-pixel row fills 30 of the line's 32 bytes.
QImage toQImage(const assets::IndexedPicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    colours.reserve(256);
    for (const assets::Rgb& entry : assets::palette332())
        colours.push_back(qRgb(entry.red, entry.green, entry.blue));
    image.setColorTable(colours);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y),
                    picture.pixels.data() + static_cast<std::size_t>(y * picture.width),
                    static_cast<std::size_t>(picture.width));
    return image;
}

} // namespace

// Map nodes never move on insertion, so the returned reference stays valid for later numbers.
const QImage& stimulusPicture(int number)
{
    // Each converted once, on the GUI thread, from the picture the assets
    // drew once; a number the program has no picture for throws there.
    static std::map<int, QImage> converted;
    // Looked up before the cache, so a number with no picture throws on every call.
    const assets::IndexedPicture& picture = assets::stimulusPicture(number);
    auto found = converted.find(number);
    if (found == converted.end())
        found = converted.emplace(number, toQImage(picture)).first;
    return found->second;
}

QIcon programIcon()
{
    const std::vector<std::uint32_t> argb =
        assets::iconToArgb(assets::drawIcon(), assets::kIconSize);
    // An ARGB32 line is 32 × 4 = 128 bytes, which is already aligned, so each row copies whole.
    QImage image(assets::kIconSize, assets::kIconSize, QImage::Format_ARGB32);
    for (int y = 0; y < assets::kIconSize; ++y)
        std::memcpy(image.scanLine(y),
                    argb.data() + static_cast<std::size_t>(y * assets::kIconSize),
                    assets::kIconSize * sizeof(std::uint32_t));
    // Drawn and converted anew on every call; nothing is cached.
    return QIcon(QPixmap::fromImage(image));
}

} // namespace somnolux::window
