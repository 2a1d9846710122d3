// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace somnolux::assets {

// Appends fixed-width little-endian integers to a byte buffer, as the
// Windows formats (BMP, ICO) store them.
class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16le(std::uint16_t value)
    {
        u8(static_cast<std::uint8_t>(value));
        u8(static_cast<std::uint8_t>(value >> 8));
    }
    void u32le(std::uint32_t value)
    {
        u16le(static_cast<std::uint16_t>(value));
        u16le(static_cast<std::uint16_t>(value >> 16));
    }
    void i32le(std::int32_t value) { u32le(static_cast<std::uint32_t>(value)); }

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace somnolux::assets
