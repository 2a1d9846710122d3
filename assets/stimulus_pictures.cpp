// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/stimulus_pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace somnolux::assets {

namespace {

constexpr std::int64_t kPetalHalfLength = 98;

// Red above and left of the diagonal, blue from x + y = 254 on.
constexpr std::uint8_t halfColour(int x, int y)
{
    return x + y <= 253 ? kRedIndex : kBlueIndex;
}

constexpr std::uint8_t otherColour(std::uint8_t colour)
{
    return colour == kRedIndex ? kBlueIndex : kRedIndex;
}

// (dx² + dy²)² <= 98² |dx² - dy²| about (128, 125.5). The centre row lies
// between two pixel rows, so the test runs on doubled coordinates, where it
// reads (DX² + DY²)² <= 196² |DX² - DY²| and stays exact in integers.
constexpr bool insideFigure(int x, int y)
{
    const std::int64_t dx2 = 2 * static_cast<std::int64_t>(x) - 256;
    const std::int64_t dy2 = 2 * static_cast<std::int64_t>(y) - 251;
    const std::int64_t sumOfSquares = dx2 * dx2 + dy2 * dy2;
    const std::int64_t differenceOfSquares = dx2 * dx2 - dy2 * dy2;
    const std::int64_t doubledLength = 2 * kPetalHalfLength;
    return sumOfSquares * sumOfSquares <=
           doubledLength * doubledLength *
               (differenceOfSquares < 0 ? -differenceOfSquares : differenceOfSquares);
}

IndexedPicture blankPicture(int width, int height)
{
    IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return picture;
}

} // namespace

IndexedPicture drawImage1()
{
    IndexedPicture picture = blankPicture(kImage1Width, kImage1Height);
    std::size_t offset = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t half = halfColour(x, y);
            picture.pixels[offset++] = insideFigure(x, y) ? otherColour(half) : half;
        }
    }
    return picture;
}

IndexedPicture deriveImage2(const IndexedPicture& image1)
{
    IndexedPicture picture = blankPicture(image1.height, image1.width);
    std::size_t offset = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            picture.pixels[offset++] = image1.at(image1.width - 1 - y, image1.height - 1 - x);
        }
    }
    return picture;
}

} // namespace somnolux::assets
