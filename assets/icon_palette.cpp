// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/icon.h"

namespace somnolux::assets {

const std::array<Rgb, 16>& standardPalette16()
{
    static constexpr std::array<Rgb, 16> kPalette{{
        {0, 0, 0},       // black
        {128, 0, 0},     // dark red
        {0, 128, 0},     // dark green
        {128, 128, 0},   // olive
        {0, 0, 128},     // navy
        {128, 0, 128},   // purple
        {0, 128, 128},   // teal
        {128, 128, 128}, // grey
        {192, 192, 192}, // silver
        {255, 0, 0},     // red
        {0, 255, 0},     // lime
        {255, 255, 0},   // yellow
        {0, 0, 255},     // blue
        {255, 0, 255},   // fuchsia
        {0, 255, 255},   // aqua
        {255, 255, 255}, // white
    }};
    return kPalette;
}

} // namespace somnolux::assets
