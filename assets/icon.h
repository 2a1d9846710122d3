// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/picture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace somnolux::assets {

inline constexpr int kIconSize = 32;

// The window and application icon: 32 x 32 pixels in the standard 16 colours
// with a transparency mask.
struct IconImage {
    std::array<std::uint8_t, 32 * 32> colour{}; // row-major top-down, values 0..15
    std::array<bool, 32 * 32> transparent{};    // true = transparent (colour index 0 there)
};

// Indices into the standard 16-colour palette.
enum class IconColour : std::uint8_t {
    Black = 0,
    DarkRed = 1,
    DarkGreen = 2,
    Olive = 3,
    Navy = 4,
    Purple = 5,
    Teal = 6,
    Grey = 7,
    Silver = 8,
    Red = 9,
    Lime = 10,
    Yellow = 11,
    Blue = 12,
    Fuchsia = 13,
    Aqua = 14,
    White = 15,
};

const std::array<Rgb, 16>& standardPalette16();

// A lime badge: outer ring, a three-bladed trefoil (blades up, lower left and
// lower right) and a centre dot, with black outlines, yellow and grey
// highlights; the corners and the gaps between the blades are transparent.
IconImage drawIcon();

// The 766-byte .ico file: header, one directory entry, and a 744-byte image
// (40-byte header of height 64, 16-colour palette, 4-bit colour rows and
// 1-bit mask rows, both bottom row first).
std::vector<std::uint8_t> encodeIco(const IconImage& icon);

// The icon scaled to size x size without smoothing (each output pixel takes
// the nearest icon pixel), as non-premultiplied 0xAARRGGBB rows top-down;
// transparent pixels are 0x00000000. Throws std::invalid_argument for a size
// that is not positive.
std::vector<std::uint32_t> iconToArgb(const IconImage& icon, int size);

// The icon as a scalable SVG image of 32 x 32 units: one rectangle for each
// run of equal opaque pixels in a row, drawn with crisp edges so that it
// stays pixel art at any size.
std::string iconToSvg(const IconImage& icon);

} // namespace somnolux::assets
