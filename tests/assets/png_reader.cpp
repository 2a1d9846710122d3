/*
 * Decodes a PNG only in the narrow form the encoder writes, checking its structure at each step.
 * readChunks checks the signature, walks the chunks and checks each CRC, takes the IHDR fields and
 * joins the IDAT data. decodeStoredPng then checks the format, and inflateStored unpacks the
 * stored deflate blocks and checks the Adler-32. Last, each row's filter byte must be 0, and its
 * RGBA bytes are repacked as 0xAARRGGBB. Each step returns an error text, and the first one that
 * is not empty stops decoding, so the DecodedPng may be only partly filled.
 */
#include "tests/assets/png_reader.h"

#include "assets/checksums.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace somnolux::assets::test_support {

namespace {

// The standard eight-byte PNG signature that every file must open with.
constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Big-endian, as PNG chunk lengths, CRCs, IHDR sizes and the zlib Adler-32 trailer are stored.
std::uint32_t readU32be(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// Little-endian, as the LEN and NLEN fields of a stored deflate block are stored.
std::uint16_t readU16le(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Inflates a zlib stream made only of stored blocks; returns an error text or "".
std::string inflateStored(std::span<const std::uint8_t> stream, DecodedPng& png,
                          std::vector<std::uint8_t>& raw)
{
    // The smallest stream that can pass: a 2-byte zlib header plus the 4-byte Adler-32. Each block
    // header is checked for room on its own below.
    if (stream.size() < 6) {
        return "zlib stream too short";
    }
    // The zlib header must name deflate (method 8). Read as a big-endian 16-bit number it must be
    // a multiple of 31, and the preset-dictionary bit 0x20 must be clear.
    if ((stream[0] & 0x0F) != 8 || (stream[0] << 8 | stream[1]) % 31 != 0 ||
        (stream[1] & 0x20) != 0) {
        return "bad zlib header";
    }
    std::size_t at = 2;
    bool last = false;
    while (!last) {
        if (at + 5 > stream.size()) {
            return "truncated block header";
        }
        // Bit 0 is the final-block flag and bits 1 and 2 give the block type. Only type 0, stored,
        // is accepted. The rest of that byte is padding, so LEN starts at the next byte.
        last = (stream[at] & 1) != 0;
        if ((stream[at] >> 1 & 3) != 0) {
            return "block is not stored";
        }
        const std::uint16_t length = readU16le(stream, at + 1);
        const std::uint16_t complement = readU16le(stream, at + 3);
        // NLEN must be the one's complement of LEN. For example, LEN 0x0005 needs NLEN 0xFFFA.
        if (static_cast<std::uint16_t>(~length) != complement) {
            return "stored block length check fails";
        }
        at += 5;
        if (at + length > stream.size()) {
            return "truncated block";
        }
        // Each block's bytes are appended in order, and storedBlocks counts the blocks for the
        // tests that check how the data was split.
        raw.insert(raw.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                   stream.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        ++png.storedBlocks;
    }
    // Exactly four bytes must follow the last block, the big-endian Adler-32 of all the inflated
    // bytes. Trailing bytes or a short tail are both rejected.
    if (at + 4 != stream.size()) {
        return "zlib stream does not end with its Adler-32";
    }
    if (readU32be(stream, at) != adler32(raw)) {
        return "Adler-32 mismatch";
    }
    return "";
}

std::string readChunks(std::span<const std::uint8_t> file, DecodedPng& png,
                       std::vector<std::uint8_t>& idat)
{
    if (file.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return "bad signature";
    }
    std::size_t at = kSignature.size();
    while (at < file.size()) {
        // Every chunk needs at least 12 bytes: a 4-byte length, a 4-byte type and a 4-byte CRC
        // around its data.
        if (at + 12 > file.size()) {
            return "truncated chunk";
        }
        const std::uint32_t length = readU32be(file, at);
        if (at + 12 + length > file.size()) {
            return "chunk runs past the end";
        }
        const auto typeAndData = file.subspan(at + 4, 4 + length);
        // The CRC covers the type and the data but not the length field.
        if (readU32be(file, at + 8 + length) != crc32(typeAndData)) {
            return "chunk CRC mismatch";
        }
        const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
        const auto data = typeAndData.subspan(4);
        png.chunkTypes.push_back(type);
        // IHDR is taken only when it has its 13-byte size. The compression and filter method bytes
        // at offsets 10 and 11 are not read.
        if (type == "IHDR" && length == 13) {
            png.width = static_cast<int>(readU32be(data, 0));
            png.height = static_cast<int>(readU32be(data, 4));
            png.bitDepth = data[8];
            png.colourType = data[9];
            png.interlace = data[12];
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data.begin(), data.end());
        }
        // Chunk types other than IHDR and IDAT are only recorded in chunkTypes and then skipped.
        at += 12 + length;
    }
    return "";
}

} // namespace

DecodedPng decodeStoredPng(std::span<const std::uint8_t> file)
{
    DecodedPng png;
    std::vector<std::uint8_t> idat;
    png.error = readChunks(file, png, idat);
    if (!png.error.empty()) {
        return png;
    }
    // Colour type 6 is truecolour with alpha. Anything else would give rows of a different length
    // from the one computed below.
    if (png.bitDepth != 8 || png.colourType != 6 || png.interlace != 0) {
        png.error = "not 8-bit RGBA without interlace";
        return png;
    }
    std::vector<std::uint8_t> raw;
    png.error = inflateStored(idat, png, raw);
    if (!png.error.empty()) {
        return png;
    }
    // Each row is one filter byte plus 4 bytes per pixel. For example, width 3 gives 13 bytes a
    // row, so height 2 must inflate to 26 bytes.
    const std::size_t rowBytes = 1 + 4 * static_cast<std::size_t>(png.width);
    if (raw.size() != rowBytes * static_cast<std::size_t>(png.height)) {
        png.error = "image data has the wrong length";
        return png;
    }
    for (std::size_t row = 0; row < static_cast<std::size_t>(png.height); ++row) {
        const std::size_t start = row * rowBytes;
        // Filter 0 means the bytes are stored unchanged, so they can be read without undoing any
        // prediction.
        if (raw[start] != 0) {
            png.error = "row filter is not 0";
            return png;
        }
        for (std::size_t pixel = start + 1; pixel < start + rowBytes; pixel += 4) {
            // The bytes come in R, G, B, A order and are packed as alpha, red, green, blue from
            // the high byte down.
            png.argb.push_back(std::uint32_t{raw[pixel + 3]} << 24 |
                               std::uint32_t{raw[pixel]} << 16 |
                               std::uint32_t{raw[pixel + 1]} << 8 | raw[pixel + 2]);
        }
    }
    return png;
}

} // namespace somnolux::assets::test_support
