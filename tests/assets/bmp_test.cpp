/*
 * Checks that encodeBmp writes the stimulus pictures as uncompressed 8-bit paletted BMP files.
 * Each parameterised case draws image1 with drawImage1, or derives image2 from it, and encodes it
 * in that picture's header style. The tests then read fields back with little-endian helpers and
 * compare them with the case's stored sizes, the 256-entry palette from palette332 in blue, green,
 * red, zero order, and the pixel rows. The rows are stored bottom-up and padded with zeros to four
 * bytes. A separate test uses an odd width to show the padding.
 */
#include "assets/bmp.h"
#include "assets/stimulus_pictures.h"
#include "tests/assets/byte_reader.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::assets {
namespace {

using test_support::i32le;
using test_support::u16le;
using test_support::u32le;

// rowBytes is the width rounded up to a multiple of four, pixelDataSize is rowBytes times height,
// and fileSize adds the 1078 bytes of headers and palette.
struct BmpCase {
    std::string_view name;
    BmpHeaderStyle style;
    int width, height;
    std::uint32_t fileSize, pixelDataSize, rowBytes;
    std::int32_t resolution;
    std::uint32_t coloursImportant;
};

// Lets gtest print a case by its name instead of as raw bytes.
void PrintTo(const BmpCase& bmp, std::ostream* out)
{
    *out << bmp.name;
}

class StimulusBmp : public ::testing::TestWithParam<BmpCase> {
protected:
    // image2 is derived from a freshly drawn image1 on each call, so both pictures come from the
    // same drawing.
    static IndexedPicture pictureFor(const BmpCase& bmp)
    {
        const IndexedPicture image1 = drawImage1();
        return bmp.style == BmpHeaderStyle::Image1 ? image1 : deriveImage2(image1);
    }
};

TEST_P(StimulusBmp, HeaderFieldsAreAsStored)
{
    const BmpCase& bmp = GetParam();
    const std::vector<std::uint8_t> file = encodeBmp(pictureFor(bmp), bmp.style);

    ASSERT_EQ(file.size(), bmp.fileSize);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32le(file, 2), bmp.fileSize);
    EXPECT_EQ(u32le(file, 6), 0U); // two reserved words
    // 1078 is the 14-byte file header plus the 40-byte info header plus 256 palette entries of
    // four bytes each; the pixel rows start there.
    EXPECT_EQ(u32le(file, 10), 1078U);

    EXPECT_EQ(u32le(file, 14), 40U);
    EXPECT_EQ(i32le(file, 18), bmp.width);
    EXPECT_EQ(i32le(file, 22), bmp.height); // positive: bottom row first
    EXPECT_EQ(u16le(file, 26), 1U);
    EXPECT_EQ(u16le(file, 28), 8U);
    // Compression 0 means the rows are stored uncompressed.
    EXPECT_EQ(u32le(file, 30), 0U);
    EXPECT_EQ(u32le(file, 34), bmp.pixelDataSize);
    EXPECT_EQ(i32le(file, 38), bmp.resolution);
    EXPECT_EQ(i32le(file, 42), bmp.resolution);
    // All 256 palette entries are declared used.
    EXPECT_EQ(u32le(file, 46), 256U);
    EXPECT_EQ(u32le(file, 50), bmp.coloursImportant);
}

TEST_P(StimulusBmp, PaletteIsTheColourCubeAsBlueGreenRedZero)
{
    const BmpCase& bmp = GetParam();
    const std::vector<std::uint8_t> file = encodeBmp(pictureFor(bmp), bmp.style);
    ASSERT_EQ(file.size(), bmp.fileSize);
    for (std::size_t entry = 0; entry < 256; ++entry) {
        // Entries start at 54, straight after the two headers.
        const std::size_t at = 54 + 4 * entry;
        const Rgb& colour = palette332()[entry];
        ASSERT_EQ(file[at], colour.blue) << "entry " << entry;
        ASSERT_EQ(file[at + 1], colour.green) << "entry " << entry;
        ASSERT_EQ(file[at + 2], colour.red) << "entry " << entry;
        ASSERT_EQ(file[at + 3], 0) << "entry " << entry;
    }
}

TEST_P(StimulusBmp, RowsAreStoredBottomUpAndPaddedWithZero)
{
    const BmpCase& bmp = GetParam();
    const IndexedPicture picture = pictureFor(bmp);
    const std::vector<std::uint8_t> file = encodeBmp(picture, bmp.style);
    ASSERT_EQ(file.size(), bmp.fileSize);

    int wrongPixels = 0;
    int nonZeroFill = 0;
    // Mismatches are counted rather than asserted byte by byte, so a broken encoder fails once
    // with a total instead of once per byte.
    for (int storedRow = 0; storedRow < bmp.height; ++storedRow) {
        const std::size_t rowStart = 1078 + static_cast<std::size_t>(storedRow) * bmp.rowBytes;
        const int y = bmp.height - 1 - storedRow;
        for (int x = 0; x < bmp.width; ++x) {
            wrongPixels += file[rowStart + static_cast<std::size_t>(x)] != picture.at(x, y) ? 1 : 0;
        }
        // For image1, a width of 255 in 256-byte rows leaves one fill byte per row; image2's
        // 256-wide rows have none.
        for (std::size_t fill = static_cast<std::size_t>(bmp.width); fill < bmp.rowBytes; ++fill) {
            nonZeroFill += file[rowStart + fill] != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongPixels, 0);
    EXPECT_EQ(nonZeroFill, 0);
    // The first stored row is the picture's bottom row: blue throughout in
    // image1; in image2 blue up to column 0 and red at its right end.
    EXPECT_EQ(file[1078], kBlueIndex);
    EXPECT_EQ(file[1078 + static_cast<std::size_t>(bmp.width) - 1],
              bmp.style == BmpHeaderStyle::Image1 ? kBlueIndex : kRedIndex);
}

// Image1 is 255 wide, which gives 256-byte rows, 256 × 256 = 65536 pixel bytes and 1078 + 65536 =
// 66614 bytes in all; image2 gives 256 × 255 = 65280 and 1078 + 65280 = 66358.
INSTANTIATE_TEST_SUITE_P(Pictures, StimulusBmp,
                         ::testing::Values(BmpCase{"image1", BmpHeaderStyle::Image1, 255, 256,
                                                   66614, 65536, 256, 2834, 0},
                                           BmpCase{"image2", BmpHeaderStyle::Image2, 256, 255,
                                                   66358, 65280, 256, 0, 256}),
                         [](const ::testing::TestParamInfo<BmpCase>& info) {
                             return std::string(info.param.name);
                         });

// Widths that are not a multiple of four show the padding on every row.
TEST(BmpEncoder, PadsEachRowToFourBytes)
{
    // Pixels are given top row first; a width of 5 rounds up to 8-byte rows, so two rows make 16
    // bytes.
    const IndexedPicture picture{5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    const std::vector<std::uint8_t> file = encodeBmp(picture, BmpHeaderStyle::Image2);
    ASSERT_EQ(file.size(), 1078U + 16U);
    EXPECT_EQ(u32le(file, 34), 16U);
    const std::vector<std::uint8_t> rows(file.begin() + 1078, file.end());
    // The bottom row, 6 to 10, is stored first, and each row is followed by three zero bytes.
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{6, 7, 8, 9, 10, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}));
}

} // namespace
} // namespace somnolux::assets
