// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/picture.h"

namespace somnolux::assets {

inline constexpr int kImage1Width = 255, kImage1Height = 256;
inline constexpr int kImage2Width = 256, kImage2Height = 255;

// The first stimulus picture, 255 x 256: a red upper-left and a blue
// lower-right half split by the diagonal x + y = 253.5, with a four-petal
// figure (two crossed lemniscates) about (128, 125.5) whose petals take the
// colour of the opposite half.
IndexedPicture drawImage1();

// The second stimulus picture, 256 x 255: pixel (x, y) is image1's pixel
// (254 - y, 255 - x), i.e. image1 mirrored in its anti-diagonal.
IndexedPicture deriveImage2(const IndexedPicture& image1);

// The picture a form's image shows by its number: 1 is the first picture,
// 2 the second, derived from it. Drawn once on first use and shared
// afterwards; any other number is std::out_of_range.
const IndexedPicture& stimulusPicture(int number);

} // namespace somnolux::assets
