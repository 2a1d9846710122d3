#pragma once

#include "assets/picture.h"

#include <cstdint>
#include <vector>

namespace somnolux::assets {

// The two picture files differ only in their resolution and colours-important
// fields: Image1 carries 2834 pixels per metre and 0, Image2 0 and 256.
enum class BmpHeaderStyle { Image1, Image2 };

// A Windows BMP file: 14-byte file header, 40-byte information header, the
// 256-entry 3-3-2 palette (blue, green, red, 0), then the rows bottom-up,
// each padded with zero bytes to a multiple of four.
std::vector<std::uint8_t> encodeBmp(const IndexedPicture& picture, BmpHeaderStyle style);

} // namespace somnolux::assets
