/*
 * Encodes an 8-bit palette picture as an uncompressed Windows BMP. fieldsOf picks the resolution
 * and colours-important values for the header style, and encodeBmp writes both headers, the shared
 * 3-3-2 palette and the padded rows through one ByteWriter.
 */
#include "assets/bmp.h"

#include "assets/byte_writer.h"

#include <cstddef>

namespace somnolux::assets {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 256 * 4;
// Pixel data starts right after the headers and palette: 14 + 40 + 1024 = 1078 bytes in.
constexpr std::uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;

struct StyleFields {
    std::int32_t pixelsPerMetre;
    std::uint32_t coloursImportant;
};

constexpr StyleFields fieldsOf(BmpHeaderStyle style)
{
    switch (style) {
    case BmpHeaderStyle::Image1:
        return {2834, 0};
    case BmpHeaderStyle::Image2:
        return {0, 256};
    }
    // Reached only for a value outside the two enumerators, which then gets zero for both fields.
    return {0, 0};
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const IndexedPicture& picture, BmpHeaderStyle style)
{
    const auto width = static_cast<std::uint32_t>(picture.width);
    const auto height = static_cast<std::uint32_t>(picture.height);
    // Rounds each row up to a multiple of four bytes: width 255 gives 256, and width 256 stays
    // 256.
    const std::uint32_t stride = (width + 3) / 4 * 4;
    const std::uint32_t pixelDataSize = stride * height;
    const StyleFields fields = fieldsOf(style);

    ByteWriter out;
    out.u8('B');
    out.u8('M');
    // Total file size. For 255 x 256 this is 1078 + 256 * 256 = 66614.
    out.u32le(kPixelOffset + pixelDataSize);
    out.u16le(0);
    out.u16le(0);
    out.u32le(kPixelOffset);

    out.u32le(kInfoHeaderSize);
    out.i32le(picture.width);
    out.i32le(picture.height); // positive: bottom row stored first
    out.u16le(1);              // planes
    out.u16le(8);              // bits per pixel
    out.u32le(0);              // no compression
    out.u32le(pixelDataSize);
    out.i32le(fields.pixelsPerMetre);
    out.i32le(fields.pixelsPerMetre);
    out.u32le(256); // colours used
    out.u32le(fields.coloursImportant);

    // Each palette entry is written blue, green, red, then a zero reserved byte.
    for (const Rgb& colour : palette332()) {
        out.u8(colour.blue);
        out.u8(colour.green);
        out.u8(colour.red);
        out.u8(0);
    }

    // Rows go out from the last one up, to match the positive height written in the header.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            out.u8(picture.at(x, y));
        }
        // Writes the zero padding for the gap between width and stride, for example one byte when
        // the width is 255.
        for (std::uint32_t fill = width; fill < stride; ++fill) {
            out.u8(0);
        }
    }
    return out.take();
}

} // namespace somnolux::assets
