#pragma once

#include <cstdint>
#include <vector>

namespace somnolux::assets {

// A PNG file (8-bit RGBA, no interlace) from non-premultiplied 0xAARRGGBB
// pixels, rows top-down. The image data is a zlib stream of stored deflate
// blocks: the installed icons are small, and this keeps the encoder free of
// any compression library. Throws std::invalid_argument when the pixel count
// does not match width x height or a side is not positive.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint32_t>& argb);

} // namespace somnolux::assets
