// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/icon.h"

#include <cmath>
#include <cstddef>

namespace somnolux::assets {

namespace {

// Radii in pixels from the centre of the square, which lies on the corner
// shared by pixels (15, 15) and (16, 16).
constexpr double kCentre = 15.5;
constexpr double kOuterRadius = 15.9;
constexpr double kRingInnerRadius = 11.5;
constexpr double kBladeInnerRadius = 4.0;
constexpr double kDotRadius = 2.9;
// A pixel belongs to a blade when it lies within 30 degrees of the blade's
// axis, so each blade is a 60-degree sector.
constexpr double kCosHalfBlade = 0.8660254037844386; // cos 30 degrees

enum class Region { Outside, Ring, Blade, Gap, Dot, Moat };

struct Axis {
    double x, y; // unit vector, y pointing down
};
constexpr Axis kUpperAxis{0.0, -1.0};
constexpr Axis kLowerRightAxis{kCosHalfBlade, 0.5};
constexpr Axis kLowerLeftAxis{-kCosHalfBlade, 0.5};

bool withinBlade(double dx, double dy, double radius, Axis axis)
{
    return dx * axis.x + dy * axis.y >= radius * kCosHalfBlade;
}

Region regionAt(int x, int y)
{
    const double dx = x - kCentre;
    const double dy = y - kCentre;
    const double radius = std::sqrt(dx * dx + dy * dy);
    if (radius > kOuterRadius) {
        return Region::Outside;
    }
    if (radius >= kRingInnerRadius) {
        return Region::Ring;
    }
    if (radius <= kDotRadius) {
        return Region::Dot;
    }
    if (radius < kBladeInnerRadius) {
        return Region::Moat;
    }
    const bool blade = withinBlade(dx, dy, radius, kUpperAxis) ||
                       withinBlade(dx, dy, radius, kLowerRightAxis) ||
                       withinBlade(dx, dy, radius, kLowerLeftAxis);
    return blade ? Region::Blade : Region::Gap;
}

bool isOpaque(Region region)
{
    return region == Region::Ring || region == Region::Blade || region == Region::Dot;
}

constexpr std::size_t indexOf(int x, int y)
{
    return static_cast<std::size_t>(y) * kIconSize + static_cast<std::size_t>(x);
}

constexpr bool onIcon(int x, int y)
{
    return x >= 0 && y >= 0 && x < kIconSize && y < kIconSize;
}

class IconCanvas {
public:
    IconCanvas()
    {
        for (int y = 0; y < kIconSize; ++y) {
            for (int x = 0; x < kIconSize; ++x) {
                regions_[indexOf(x, y)] = regionAt(x, y);
            }
        }
    }

    Region region(int x, int y) const { return regions_[indexOf(x, y)]; }
    bool outside(int x, int y) const { return !onIcon(x, y) || region(x, y) == Region::Outside; }
    bool opaque(int x, int y) const { return onIcon(x, y) && isOpaque(region(x, y)); }

    // An opaque pixel with a transparent side (the icon's edge counts as
    // transparent). The centre dot is left without an outline.
    bool onOutline(int x, int y) const
    {
        if (!opaque(x, y) || region(x, y) == Region::Dot) {
            return false;
        }
        return !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1);
    }

    // The outline of the disc's edge, as opposed to that of the gaps.
    bool onRim(int x, int y) const
    {
        return onOutline(x, y) &&
               (outside(x - 1, y) || outside(x + 1, y) || outside(x, y - 1) || outside(x, y + 1));
    }

    // A step of the rim's staircase: outside both beside and above or below.
    bool onRimCorner(int x, int y) const
    {
        return onRim(x, y) && (outside(x - 1, y) || outside(x + 1, y)) &&
               (outside(x, y - 1) || outside(x, y + 1));
    }

private:
    std::array<Region, kIconSize * kIconSize> regions_{};
};

IconColour colourAt(const IconCanvas& canvas, int x, int y)
{
    const Region region = canvas.region(x, y);
    const double dx = x - kCentre;
    if (canvas.onOutline(x, y)) {
        // Dark red where the rim's staircase turns below the middle: a shadow.
        return canvas.onRimCorner(x, y) && y >= kIconSize / 2 ? IconColour::DarkRed
                                                              : IconColour::Black;
    }
    const bool topOrBottomOfRing = region == Region::Ring && std::abs(dx) < 3.5 &&
                                   (canvas.onOutline(x, y - 1) || canvas.onOutline(x, y + 1)) &&
                                   (y < 2 || y >= kIconSize - 2);
    if (topOrBottomOfRing) {
        return x == 15 && y < 2 ? IconColour::Olive : IconColour::Grey;
    }
    const bool lowerBlade = region == Region::Blade && y > kIconSize / 2;
    if (lowerBlade && canvas.onOutline(x, y - 1)) {
        return IconColour::Grey;
    }
    const bool upperBlade = region == Region::Blade && y < kIconSize / 2;
    const bool topOfRing = region == Region::Ring && y < 5;
    if ((upperBlade || topOfRing) && (x + y) % 3 == 0) {
        return IconColour::Yellow;
    }
    return IconColour::Lime;
}

} // namespace

IconImage drawIcon()
{
    const IconCanvas canvas;
    IconImage icon;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const std::size_t index = indexOf(x, y);
            icon.transparent[index] = !canvas.opaque(x, y);
            icon.colour[index] =
                icon.transparent[index] ? 0 : static_cast<std::uint8_t>(colourAt(canvas, x, y));
        }
    }
    return icon;
}

} // namespace somnolux::assets
