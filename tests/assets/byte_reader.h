// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace somnolux::assets::test_support {

// Little-endian fields of a Windows file (BMP, ICO) read back by offset.
inline std::uint32_t u16le(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

inline std::uint32_t u32le(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return u16le(bytes, at) | u16le(bytes, at + 2) << 16;
}

inline std::int32_t i32le(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(u32le(bytes, at));
}

} // namespace somnolux::assets::test_support
