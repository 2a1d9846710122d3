// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/icon.h"

#include <cstddef>
#include <cstdio>

namespace somnolux::assets {

namespace {

// Two transparent pixels match whatever their colour values are. Two opaque pixels match only with
// the same colour index.
bool samePixel(const IconImage& icon, std::size_t a, std::size_t b)
{
    return icon.transparent[a] == icon.transparent[b] &&
           (icon.transparent[a] || icon.colour[a] == icon.colour[b]);
}

std::string hexColour(const Rgb& colour)
{
    char text[8];
    // The 8-byte buffer holds '#', six hex digits and the terminator. Each component is a byte, so
    // it never takes more than two digits.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

} // namespace

std::string iconToSvg(const IconImage& icon)
{
    const auto& palette = standardPalette16();
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                      "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < kIconSize; ++y) {
        const std::size_t rowStart = static_cast<std::size_t>(y) * kIconSize;
        int runStart = 0;
        // x runs up to kIconSize inclusive, so the run still open at the end of a row is closed
        // and written.
        for (int x = 1; x <= kIconSize; ++x) {
            const std::size_t first = rowStart + static_cast<std::size_t>(runStart);
            // Keeps extending the current run while the next pixel matches the run's first pixel.
            if (x < kIconSize && samePixel(icon, first, rowStart + static_cast<std::size_t>(x)))
                continue;
            // Transparent runs write nothing. For example, a row that is transparent up to x = 3
            // and lime for x = 3..5 yields one rect with x 3 and width 3.
            if (!icon.transparent[first]) {
                svg += "<rect x=\"" + std::to_string(runStart) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(x - runStart) + "\" height=\"1\" fill=\"" +
                       hexColour(palette[icon.colour[first] & 0x0F]) + "\"/>\n";
            }
            // The pixel that ended the run starts the next one.
            runStart = x;
        }
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace somnolux::assets
