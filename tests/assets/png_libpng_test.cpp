// The installed icons are read by desktop programs through libpng; reading
// ours with it guards against a mistake that our own test reader shares.
#include "assets/icon.h"
#include "assets/png_encoder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace somnolux::assets {
namespace {

// The parameter is the edge length in pixels of the square icon.
class LibpngReads : public ::testing::TestWithParam<int> {};

TEST_P(LibpngReads, TheScaledIcon)
{
    const int size = GetParam();
    const std::vector<std::uint32_t> argb = iconToArgb(drawIcon(), size);
    const std::vector<std::uint8_t> file = encodePng(size, size, argb);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Parses only the header. On a zero return, image.message holds libpng's reason.
    ASSERT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0)
        << image.message;
    EXPECT_EQ(image.width, static_cast<png_uint_32>(size));
    EXPECT_EQ(image.height, static_cast<png_uint_32>(size));
    // Asks for bytes in R, G, B, A order. PNG_IMAGE_SIZE then gives width × height × 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed with no padding. A null background and colour map
    // are enough for an RGBA result.
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr), 0) << image.message;
    EXPECT_EQ(image.warning_or_error, 0) << image.message;

    int wrong = 0;
    for (std::size_t pixel = 0; pixel < argb.size(); ++pixel) {
        // Repacks the bytes in the encoder's 0xAARRGGBB layout. For example, the bytes 11 22 33 FF
        // become 0xFF112233.
        const std::uint32_t decoded = std::uint32_t{rgba[4 * pixel + 3]} << 24 |
                                      std::uint32_t{rgba[4 * pixel]} << 16 |
                                      std::uint32_t{rgba[4 * pixel + 1]} << 8 | rgba[4 * pixel + 2];
        wrong += decoded != argb[pixel] ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(InstalledSizes, LibpngReads, ::testing::Values(32, 48, 256),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names each case by its size, such as Size32, instead of an index.
                             return "Size" + std::to_string(info.param);
                         });

} // namespace
} // namespace somnolux::assets
