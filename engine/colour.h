// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace somnolux {

// A font or background colour as the form stores it.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour clRed{255, 0, 0};
inline constexpr Colour clBlue{0, 0, 255};
inline constexpr Colour clBlack{0, 0, 0};
inline constexpr Colour clGreen{0, 128, 0};
inline constexpr Colour clSilver{192, 192, 192};
inline constexpr Colour clCream{255, 251, 240};

} // namespace somnolux
