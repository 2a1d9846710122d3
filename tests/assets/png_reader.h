#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace somnolux::assets::test_support {

// What the test reader found in a PNG file. Any fault in the structure (a bad
// signature, chunk CRC, zlib header, block type, length check, Adler-32 or
// row filter) lands in `error`, and the rest is then not to be trusted.
struct DecodedPng {
    std::string error;
    std::vector<std::string> chunkTypes;
    int width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
    int storedBlocks = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, rows top-down
};

// A reader for exactly what our encoder is meant to write: 8-bit RGBA,
// no interlace, filter 0 rows, deflate with stored blocks only.
DecodedPng decodeStoredPng(std::span<const std::uint8_t> file);

} // namespace somnolux::assets::test_support
