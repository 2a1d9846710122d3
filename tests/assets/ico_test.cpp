// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/icon.h"
#include "tests/assets/byte_reader.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace somnolux::assets {
namespace {

using test_support::i32le;
using test_support::u16le;
using test_support::u32le;

constexpr std::size_t kImage = 22;                 // the image follows header and entry
constexpr std::size_t kPalette = kImage + 40;      // after the information header
constexpr std::size_t kColourRows = kPalette + 64; // 16 entries of 4 bytes
constexpr std::size_t kMaskRows = kColourRows + 512;

constexpr std::size_t indexOf(int x, int y)
{
    return static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x);
}

TEST(IcoFile, HeaderAndDirectoryEntry)
{
    const std::vector<std::uint8_t> file = encodeIco(drawIcon());
    ASSERT_EQ(file.size(), 766U);
    EXPECT_EQ(u16le(file, 0), 0U);  // reserved
    EXPECT_EQ(u16le(file, 2), 1U);  // icon
    EXPECT_EQ(u16le(file, 4), 1U);  // one image
    EXPECT_EQ(file[6], 32);         // width
    EXPECT_EQ(file[7], 32);         // height
    EXPECT_EQ(file[8], 16);         // colour count
    EXPECT_EQ(file[9], 0);          // reserved
    EXPECT_EQ(u16le(file, 10), 0U); // planes
    EXPECT_EQ(u16le(file, 12), 0U); // bit count
    EXPECT_EQ(u32le(file, 14), 744U);
    EXPECT_EQ(u32le(file, 18), 22U);
}

TEST(IcoFile, ImageHeaderAndPalette)
{
    const std::vector<std::uint8_t> file = encodeIco(drawIcon());
    ASSERT_EQ(file.size(), 766U);
    EXPECT_EQ(u32le(file, kImage), 40U);
    EXPECT_EQ(i32le(file, kImage + 4), 32);
    EXPECT_EQ(i32le(file, kImage + 8), 64); // colour rows plus mask rows
    EXPECT_EQ(u16le(file, kImage + 12), 1U);
    EXPECT_EQ(u16le(file, kImage + 14), 4U);
    EXPECT_EQ(u32le(file, kImage + 16), 0U);
    EXPECT_EQ(u32le(file, kImage + 20), 640U);
    for (std::size_t field = 24; field < 40; field += 4) {
        EXPECT_EQ(u32le(file, kImage + field), 0U) << "field at " << field;
    }
    for (std::size_t entry = 0; entry < 16; ++entry) {
        const Rgb& colour = standardPalette16()[entry];
        const std::size_t at = kPalette + 4 * entry;
        EXPECT_EQ(file[at], colour.blue) << "entry " << entry;
        EXPECT_EQ(file[at + 1], colour.green) << "entry " << entry;
        EXPECT_EQ(file[at + 2], colour.red) << "entry " << entry;
        EXPECT_EQ(file[at + 3], 0) << "entry " << entry;
    }
    // Spot-check the stored bytes of two entries, in blue-green-red order.
    EXPECT_EQ(file[kPalette + 4 * 1 + 2], 128);  // dark red
    EXPECT_EQ(file[kPalette + 4 * 12 + 0], 255); // blue
}

// A few marked pixels show the byte order: bottom row first, high nibble
// first, mask bits most significant first.
TEST(IcoFile, PixelAndMaskOrder)
{
    IconImage icon;
    icon.colour[indexOf(0, 31)] = 9;  // red, first nibble of the file
    icon.colour[indexOf(1, 31)] = 12; // blue
    icon.colour[indexOf(31, 0)] = 15; // white, last nibble
    icon.colour[indexOf(2, 31)] = 5;  // under a transparent pixel: written as 0
    icon.transparent[indexOf(2, 31)] = true;
    icon.transparent[indexOf(8, 0)] = true;

    const std::vector<std::uint8_t> file = encodeIco(icon);
    ASSERT_EQ(file.size(), 766U);
    EXPECT_EQ(file[kColourRows], 0x9C);
    EXPECT_EQ(file[kColourRows + 1], 0x00);
    EXPECT_EQ(file[kMaskRows - 1], 0x0F);
    EXPECT_EQ(file[kMaskRows], 0x20);              // bottom row, pixel 2
    EXPECT_EQ(file[kMaskRows + 31 * 4 + 1], 0x80); // top row, pixel 8
    int otherBits = 0;
    for (std::size_t at = kMaskRows; at < file.size(); ++at) {
        otherBits += std::popcount(file[at]);
    }
    EXPECT_EQ(otherBits, 2);
}

TEST(IcoFile, DecodesBackToTheIcon)
{
    const IconImage icon = drawIcon();
    const std::vector<std::uint8_t> file = encodeIco(icon);
    ASSERT_EQ(file.size(), 766U);
    int wrongColours = 0;
    int wrongMask = 0;
    int colourUnderTransparent = 0;
    for (int storedRow = 0; storedRow < 32; ++storedRow) {
        const int y = 31 - storedRow;
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t pair = file[kColourRows + 16 * static_cast<std::size_t>(storedRow) +
                                           static_cast<std::size_t>(x) / 2];
            const int colour = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            const std::uint8_t maskByte = file[kMaskRows + 4 * static_cast<std::size_t>(storedRow) +
                                               static_cast<std::size_t>(x) / 8];
            const bool transparent = (maskByte & (0x80 >> (x % 8))) != 0;
            wrongColours += colour != icon.colour[indexOf(x, y)] ? 1 : 0;
            wrongMask += transparent != icon.transparent[indexOf(x, y)] ? 1 : 0;
            colourUnderTransparent += transparent && colour != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongColours, 0);
    EXPECT_EQ(wrongMask, 0);
    EXPECT_EQ(colourUnderTransparent, 0);
}

} // namespace
} // namespace somnolux::assets
