// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace somnolux::assets {

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// An 8-bit palette picture, rows top-down as displayed.
struct IndexedPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // width*height, row-major, index into the palette
    std::uint8_t at(int x, int y) const;
};

// The only two palette entries the stimulus pictures use.
inline constexpr std::uint8_t kRedIndex = 224, kBlueIndex = 3;

// The 3-3-2 colour cube: top three bits of the index pick the red level, the
// middle three the green level, the low two the blue level.
const std::array<Rgb, 256>& palette332();

} // namespace somnolux::assets
