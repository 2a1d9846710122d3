/*
 * Builds the CRC-32 lookup table at compile time and computes CRC-32 and Adler-32. Both take a
 * previous result, so data can be checksummed in pieces.
 */
#include "assets/checksums.h"

#include <array>

namespace somnolux::assets {

namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit) {
            // Each of the eight steps shifts one bit out, lowest first, and XORs in the reflected
            // polynomial when that bit was set.
            value = (value & 1U) != 0 ? 0xEDB88320U ^ (value >> 1) : value >> 1;
        }
        table[index] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

constexpr std::uint32_t kAdlerModulus = 65521;

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> data, std::uint32_t previous)
{
    // Inverting here undoes the final inversion of an earlier call, so crc32(b, crc32(a)) equals
    // the CRC of a followed by b. The default 0 starts from all ones.
    std::uint32_t crc = ~previous;
    for (const std::uint8_t byte : data) {
        crc = kCrcTable[(crc ^ byte) & 0xFFU] ^ (crc >> 8);
    }
    return ~crc;
}

std::uint32_t adler32(std::span<const std::uint8_t> data, std::uint32_t previous)
{
    // The previous value packs the byte sum low and the sum of sums high. The default 1 means low
    // = 1 and high = 0.
    std::uint32_t low = previous & 0xFFFFU;
    std::uint32_t high = previous >> 16;
    for (const std::uint8_t byte : data) {
        // Reducing after every byte keeps both sums below 65521, so the 32-bit values cannot
        // overflow.
        low = (low + byte) % kAdlerModulus;
        high = (high + low) % kAdlerModulus;
    }
    return (high << 16) | low;
}

} // namespace somnolux::assets
