#pragma once

#include <cstdint>
#include <span>

namespace somnolux::assets {

// CRC-32 as PNG chunks use it (reflected polynomial 0xEDB88320, initial and
// final value all ones). Pass a previous result to continue over more data.
std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t previous = 0);

// Adler-32 as a zlib stream ends with it. Pass a previous result to continue.
std::uint32_t adler32(std::span<const std::uint8_t> data, std::uint32_t previous = 1);

} // namespace somnolux::assets
