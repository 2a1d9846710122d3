/*
 * Tests the PNG path from the icon drawing to file bytes: iconToArgb scales the icon, encodePng
 * writes it, and the test reader decodeStoredPng reads it back. The CRC-32 and Adler-32 helpers
 * are checked against known values, when a sum is continued across pieces, and when Adler-32 wraps
 * at its modulus. The encoder is checked for round trips, for how it splits data into blocks and
 * for rejecting bad sizes. The reader is checked for catching a flipped bit. The scaler is checked
 * against a nearest-pixel reference at every installed size.
 */
#include "assets/checksums.h"
#include "assets/icon.h"
#include "assets/png_encoder.h"
#include "tests/assets/png_reader.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::assets {
namespace {

using test_support::DecodedPng;
using test_support::decodeStoredPng;

// Copies the characters without a terminator, so an empty text gives an empty vector.
std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Checksums, MatchTheirPublishedCheckValues)
{
    // For the empty input, CRC-32 is 0, and Adler-32 is 1 because its low sum starts at 1.
    EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926U);
    EXPECT_EQ(crc32(bytesOf("")), 0U);
    EXPECT_EQ(crc32(bytesOf("IEND")), 0xAE426082U); // the CRC every PNG ends with
    EXPECT_EQ(adler32(bytesOf("Wikipedia")), 0x11E60398U);
    EXPECT_EQ(adler32(bytesOf("")), 1U);
}

TEST(Checksums, ContinueAcrossPieces)
{
    const std::vector<std::uint8_t> whole = bytesOf("stored deflate blocks");
    const std::vector<std::uint8_t> head(whole.begin(), whole.begin() + 7);
    const std::vector<std::uint8_t> tail(whole.begin() + 7, whole.end());
    // The second argument is the running value to continue from. Splitting after seven bytes must
    // give the same result as summing the whole text at once.
    EXPECT_EQ(crc32(tail, crc32(head)), crc32(whole));
    EXPECT_EQ(adler32(tail, adler32(head)), adler32(whole));
}

// Adler-32 sums wrap at 65521; a long run of 0xFF bytes crosses the modulus
// many times over.
TEST(Checksums, Adler32WrapsAtItsModulus)
{
    // 100000 bytes of 255 sum to 25,500,000 in the low half alone, hundreds of times the modulus.
    const std::vector<std::uint8_t> ones(100000, 0xFF);
    // A reference computed without reducing, then reduced once at the end. The high sum reaches
    // about 1.3e12, which fits in 64 bits.
    std::uint64_t low = 1;
    std::uint64_t high = 0;
    for (const std::uint8_t byte : ones) {
        low += byte;
        high += low;
    }
    EXPECT_EQ(adler32(ones), static_cast<std::uint32_t>((high % 65521) << 16 | (low % 65521)));
}

TEST(PngEncoder, SmallImageDecodesBackWithItsAlpha)
{
    // Alphas of 0xFF, 0x00, 0x80, 0x7F and 0x01 sit beside colour values, so any change to a
    // channel under partial or zero alpha would show.
    const std::vector<std::uint32_t> argb{0xFF112233, 0x00000000, 0x80FF0000,
                                          0xFFFFFFFF, 0x7F00FF00, 0x010000FF};
    const DecodedPng png = decodeStoredPng(encodePng(3, 2, argb));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(png.width, 3);
    EXPECT_EQ(png.height, 2);
    // 2 rows of 1 + 3 × 4 bytes make 26 bytes, which fits one stored block.
    EXPECT_EQ(png.storedBlocks, 1);
    EXPECT_EQ(png.argb, argb);
}

// 256 x 256 RGBA is 262400 bytes of scanlines: more than one stored block
// can hold, so the data is split over five.
TEST(PngEncoder, LargeIconSpansSeveralStoredBlocks)
{
    const std::vector<std::uint32_t> argb = iconToArgb(drawIcon(), 256);
    const DecodedPng png = decodeStoredPng(encodePng(256, 256, argb));
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.width, 256);
    EXPECT_EQ(png.height, 256);
    // A stored block holds at most 65535 bytes. Four blocks hold 262140, 260 short of 262400, so a
    // fifth is needed.
    EXPECT_EQ(png.storedBlocks, 5);
    EXPECT_EQ(png.argb, argb);
}

TEST(PngEncoder, RejectsPixelsThatDoNotFitTheSize)
{
    // Three cases: a pixel count that does not match the width and height, a zero size, and a
    // negative size.
    EXPECT_THROW(encodePng(2, 2, std::vector<std::uint32_t>(3)), std::invalid_argument);
    EXPECT_THROW(encodePng(0, 0, {}), std::invalid_argument);
    EXPECT_THROW(encodePng(-1, -1, std::vector<std::uint32_t>(1)), std::invalid_argument);
}

TEST(PngReader, NoticesACorruptedFile)
{
    std::vector<std::uint8_t> file = encodePng(1, 1, {0xFF00FF00});
    ASSERT_EQ(decodeStoredPng(file).error, "");
    // From the end, the 12-byte IEND chunk and IDAT's 4-byte CRC come first, so this byte is the
    // first byte of the Adler-32 inside IDAT. Flipping it breaks IDAT's chunk CRC.
    file[file.size() - 20] ^= 0x01; // inside IDAT
    EXPECT_NE(decodeStoredPng(file).error, "");
}

class ScaledIcon : public ::testing::TestWithParam<int> {};

// Each output pixel copies the icon pixel under its centre: no smoothing, so
// only the icon's own colours occur, each fully opaque or fully clear.
TEST_P(ScaledIcon, CopiesTheNearestIconPixel)
{
    const int size = GetParam();
    const IconImage icon = drawIcon();
    const std::vector<std::uint32_t> argb = iconToArgb(icon, size);
    ASSERT_EQ(argb.size(), static_cast<std::size_t>(size * size));

    int wrong = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps the centre of each output pixel back into the 32-pixel grid. For example, at
            // size 48, x = 0, 1 and 2 give 0.33, 1.0 and 1.67, which read source columns 0, 1 and
            // 1.
            const auto sourceX = static_cast<std::size_t>(std::floor((x + 0.5) * 32.0 / size));
            const auto sourceY = static_cast<std::size_t>(std::floor((y + 0.5) * 32.0 / size));
            const std::size_t source = sourceY * 32 + sourceX;
            std::uint32_t expected = 0;
            // A transparent source pixel gives 0x00000000, clear with no colour, not its palette
            // colour at zero alpha.
            if (!icon.transparent[source]) {
                const Rgb& colour = standardPalette16()[icon.colour[source]];
                expected = 0xFF000000U | std::uint32_t{colour.red} << 16 |
                           std::uint32_t{colour.green} << 8 | colour.blue;
            }
            wrong += argb[static_cast<std::size_t>(y * size + x)] != expected ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Clear plus six opaque colours, and nothing else, must appear at every size, so scaling can
    // neither blend in new colours nor drop one.
    EXPECT_EQ(std::set<std::uint32_t>(argb.begin(), argb.end()),
              (std::set<std::uint32_t>{0x00000000, 0xFF00FF00, 0xFF000000, 0xFFFFFF00, 0xFF808080,
                                       0xFF800000, 0xFF808000}));
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, ScaledIcon, ::testing::Values(32, 48, 64, 128, 256),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Size" + std::to_string(info.param);
                         });

TEST(ScaledIconSize, MustBePositive)
{
    // Size 0 would give an empty image, and is rejected with invalid_argument.
    EXPECT_THROW(iconToArgb(drawIcon(), 0), std::invalid_argument);
}

} // namespace
} // namespace somnolux::assets
