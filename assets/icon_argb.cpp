// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/icon.h"

#include <cstddef>
#include <stdexcept>

namespace somnolux::assets {

std::vector<std::uint32_t> iconToArgb(const IconImage& icon, int size)
{
    // Checked first because the index arithmetic below divides by 2 * size.
    if (size <= 0) {
        throw std::invalid_argument("iconToArgb: size must be positive");
    }
    const auto& palette = standardPalette16();
    std::vector<std::uint32_t> argb;
    argb.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        // The icon pixel whose square holds the centre of the output pixel.
        const int sourceY = (2 * y + 1) * kIconSize / (2 * size);
        for (int x = 0; x < size; ++x) {
            // Maps an output pixel centre to an icon pixel. For size 48, x = 0 gives 32 / 96 = 0
            // and x = 47 gives 3040 / 96 = 31, so the result always stays within 0..31.
            const int sourceX = (2 * x + 1) * kIconSize / (2 * size);
            const std::size_t index =
                static_cast<std::size_t>(sourceY) * kIconSize + static_cast<std::size_t>(sourceX);
            // Transparent pixels become 0, which is zero alpha and black.
            if (icon.transparent[index]) {
                argb.push_back(0);
                continue;
            }
            // Masking keeps any stored value inside the 16-entry palette.
            const Rgb& colour = palette[icon.colour[index] & 0x0F];
            // Opaque pixels get full alpha 0xFF above red, green and blue.
            argb.push_back(0xFF000000U | std::uint32_t{colour.red} << 16 |
                           std::uint32_t{colour.green} << 8 | colour.blue);
        }
    }
    return argb;
}

} // namespace somnolux::assets
