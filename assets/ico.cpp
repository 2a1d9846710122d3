// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/byte_writer.h"
#include "assets/icon.h"

#include <cstddef>

namespace somnolux::assets {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kColourBytes = kIconSize * kIconSize / 2; // 4 bits a pixel
constexpr std::uint32_t kMaskBytes = kIconSize * kIconSize / 8;   // rows of 4 bytes, no padding
constexpr std::uint32_t kImageSize = kInfoHeaderSize + 16 * 4 + kColourBytes + kMaskBytes;
constexpr std::uint32_t kImageOffset = 6 + 16;

constexpr std::size_t indexOf(int x, int y)
{
    return static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(x);
}

} // namespace

std::vector<std::uint8_t> encodeIco(const IconImage& icon)
{
    ByteWriter out;
    out.u16le(0); // reserved
    out.u16le(1); // type: icon
    out.u16le(1); // one image

    out.u8(kIconSize);
    out.u8(kIconSize);
    out.u8(16);   // colour count
    out.u8(0);    // reserved
    out.u16le(0); // planes and bit count are left 0: the image header carries them
    out.u16le(0);
    out.u32le(kImageSize);
    out.u32le(kImageOffset);

    out.u32le(kInfoHeaderSize);
    out.i32le(kIconSize);
    out.i32le(2 * kIconSize); // colour rows and mask rows
    out.u16le(1);             // planes
    out.u16le(4);             // bits per pixel
    out.u32le(0);             // no compression
    out.u32le(kColourBytes + kMaskBytes);
    out.i32le(0); // resolution
    out.i32le(0);
    out.u32le(0); // colours used: all 16
    out.u32le(0); // colours important: all

    for (const Rgb& colour : standardPalette16()) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }

    // A transparent pixel is written as index 0 whatever the image holds, so
    // the mask and the colour rows always agree.
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; x += 2) {
            const auto nibble = [&icon](int column, int row) {
                const std::size_t index = indexOf(column, row);
                return icon.transparent[index]
                           ? std::uint8_t{0}
                           : static_cast<std::uint8_t>(icon.colour[index] & 0x0F);
            };
            out.u8(static_cast<std::uint8_t>(nibble(x, y) << 4 | nibble(x + 1, y)));
        }
    }
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; x += 8) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (icon.transparent[indexOf(x + bit, y)]) {
                    bits = static_cast<std::uint8_t>(bits | (0x80U >> bit));
                }
            }
            out.u8(bits);
        }
    }
    return out.take();
}

} // namespace somnolux::assets
