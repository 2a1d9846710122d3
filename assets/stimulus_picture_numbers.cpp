// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/stimulus_pictures.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace somnolux::assets {
namespace {

struct Pictures {
    IndexedPicture image1;
    IndexedPicture image2;
};

const Pictures& pictures()
{
    // Drawn once, at the first window's creation, never per tick.
    static const Pictures drawn = [] {
        IndexedPicture image1 = drawImage1();
        IndexedPicture image2 = deriveImage2(image1);
        return Pictures{std::move(image1), std::move(image2)};
    }();
    return drawn;
}

} // namespace

const IndexedPicture& stimulusPicture(int number)
{
    switch (number) {
    case 1:
        return pictures().image1;
    case 2:
        return pictures().image2;
    default:
        throw std::out_of_range("the program has no stimulus picture " + std::to_string(number));
    }
}

} // namespace somnolux::assets
