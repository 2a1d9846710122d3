#include "assets/png_encoder.h"

#include "assets/byte_writer.h"
#include "assets/checksums.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>

namespace somnolux::assets {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kMaxStoredBlock = 65535;

void writeChunk(ByteWriter& out, std::string_view type, std::span<const std::uint8_t> data)
{
    // Sized in one go: growing the buffer between the type and the data
    // trips a false overflow warning of GCC 12's optimiser.
    std::vector<std::uint8_t> typeAndData(type.size() + data.size());
    std::copy(type.begin(), type.end(), typeAndData.begin());
    std::copy(data.begin(), data.end(),
              typeAndData.begin() + static_cast<std::ptrdiff_t>(type.size()));

    out.u32be(static_cast<std::uint32_t>(data.size()));
    out.append(typeAndData);
    out.u32be(crc32(typeAndData));
}

// Each scanline is filter type 0 (none) followed by R, G, B, A.
std::vector<std::uint8_t> scanlines(int width, int height, const std::vector<std::uint32_t>& argb)
{
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 4 * static_cast<std::size_t>(width)));
    std::size_t offset = 0;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = argb[offset++];
            raw.push_back(static_cast<std::uint8_t>(pixel >> 16));
            raw.push_back(static_cast<std::uint8_t>(pixel >> 8));
            raw.push_back(static_cast<std::uint8_t>(pixel));
            raw.push_back(static_cast<std::uint8_t>(pixel >> 24));
        }
    }
    return raw;
}

// zlib header (deflate, 32K window, no dictionary), stored blocks, Adler-32.
std::vector<std::uint8_t> zlibStored(std::span<const std::uint8_t> raw)
{
    ByteWriter out;
    out.u8(0x78);
    out.u8(0x01);
    std::size_t position = 0;
    do {
        const std::size_t length = std::min(kMaxStoredBlock, raw.size() - position);
        const bool last = position + length == raw.size();
        out.u8(last ? 1 : 0); // BFINAL, BTYPE 00; the rest of the byte is padding
        out.u16le(static_cast<std::uint16_t>(length));
        out.u16le(static_cast<std::uint16_t>(~length));
        out.append(raw.subspan(position, length));
        position += length;
    } while (position < raw.size());
    out.u32be(adler32(raw));
    return out.take();
}

} // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint32_t>& argb)
{
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("encodePng: pixel count does not match the size");
    }

    ByteWriter header;
    header.u32be(static_cast<std::uint32_t>(width));
    header.u32be(static_cast<std::uint32_t>(height));
    header.u8(8); // bits per sample
    header.u8(6); // colour type: RGBA
    header.u8(0); // compression: deflate
    header.u8(0); // filter method 0
    header.u8(0); // no interlace

    ByteWriter out;
    out.append(kSignature);
    writeChunk(out, "IHDR", header.bytes());
    writeChunk(out, "IDAT", zlibStored(scanlines(width, height, argb)));
    writeChunk(out, "IEND", {});
    return out.take();
}

} // namespace somnolux::assets
