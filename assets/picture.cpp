// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/picture.h"

#include <cstddef>

namespace somnolux::assets {

std::uint8_t IndexedPicture::at(int x, int y) const
{
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x));
}

namespace {

// The top step is 255 rather than 224, so the cube's corners are pure colours.
constexpr std::array<std::uint8_t, 8> kEighthLevels{0, 32, 64, 96, 128, 160, 192, 255};
constexpr std::array<std::uint8_t, 4> kQuarterLevels{0, 64, 128, 255};

constexpr std::array<Rgb, 256> makePalette332()
{
    std::array<Rgb, 256> palette{};
    for (std::size_t index = 0; index < palette.size(); ++index) {
        palette[index] = Rgb{kEighthLevels[(index >> 5) & 7], kEighthLevels[(index >> 2) & 7],
                             kQuarterLevels[index & 3]};
    }
    return palette;
}

constexpr std::array<Rgb, 256> kPalette332 = makePalette332();

} // namespace

const std::array<Rgb, 256>& palette332()
{
    return kPalette332;
}

} // namespace somnolux::assets
