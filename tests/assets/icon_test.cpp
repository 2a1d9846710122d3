// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/icon.h"
#include "tests/assets/printers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string_view>

namespace somnolux::assets {
namespace {

// Row-major index into the 32 × 32 arrays. For example, (x 1, y 2) is 2 × 32 + 1 = 65.
constexpr std::size_t indexOf(int x, int y)
{
    return static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x);
}

// Each test gets its own fresh drawIcon() result, and the helpers read its two parallel arrays by
// coordinate.
class Icon : public ::testing::Test {
protected:
    IconImage icon = drawIcon();

    bool transparentAt(int x, int y) const { return icon.transparent[indexOf(x, y)]; }
    // Wraps the raw palette index in the enum so it can be compared with and switched on by name.
    IconColour colourAt(int x, int y) const { return IconColour{icon.colour[indexOf(x, y)]}; }

    // Off the icon counts as transparent.
    bool touchesTransparency(int x, int y) const
    {
        // Any coordinate outside 0..31 counts as clear. The bounds checks come first, so
        // transparentAt is never reached with an index outside the array.
        const auto clear = [this](int column, int row) {
            return column < 0 || row < 0 || column >= 32 || row >= 32 || transparentAt(column, row);
        };
        // Only the four direct neighbours count, not the diagonals, so any pixel on the border of
        // the grid always touches transparency.
        return clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1);
    }
};

// Only some entries are checked here. Rgb literals are put in parentheses because their commas
// would otherwise split the macro arguments.
TEST_F(Icon, StandardPaletteHasTheSixteenColoursInOrder)
{
    const auto& palette = standardPalette16();
    EXPECT_EQ(palette[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(palette[1], (Rgb{128, 0, 0}));
    EXPECT_EQ(palette[3], (Rgb{128, 128, 0}));
    EXPECT_EQ(palette[7], (Rgb{128, 128, 128}));
    EXPECT_EQ(palette[8], (Rgb{192, 192, 192}));
    EXPECT_EQ(palette[9], (Rgb{255, 0, 0}));
    EXPECT_EQ(palette[10], (Rgb{0, 255, 0}));
    EXPECT_EQ(palette[11], (Rgb{255, 255, 0}));
    EXPECT_EQ(palette[12], (Rgb{0, 0, 255}));
    EXPECT_EQ(palette[15], (Rgb{255, 255, 255}));
}

// One expected colour count: a label for failure messages, the intended number of pixels and how
// far the count may stray.
struct MakeUp {
    std::string_view what;
    int expected;
    int tolerance;
};

// The badge is drawn by geometry rather than copied pixel by pixel, so its
// make-up is held close to the intended one, not to the exact pixel.
TEST_F(Icon, PixelMakeUpIsCloseToTheIntendedBadge)
{
    // operator[] starts each new colour at zero, so the map ends up holding only colours that are
    // actually present.
    std::map<IconColour, int> opaque;
    int transparent = 0;
    for (std::size_t index = 0; index < icon.colour.size(); ++index) {
        if (icon.transparent[index]) {
            ++transparent;
        } else {
            ++opaque[IconColour{icon.colour[index]}];
        }
    }
    // The expected counts, 375 + 147 + 29 + 27 + 18 + 1 = 597 opaque pixels, plus 427 clear ones,
    // add up to 1024, the whole 32 × 32 grid.
    const std::map<IconColour, MakeUp> intended{
        {IconColour::Lime, {"lime", 375, 15}},      {IconColour::Black, {"black", 147, 10}},
        {IconColour::Yellow, {"yellow", 29, 4}},    {IconColour::Grey, {"grey", 27, 4}},
        {IconColour::DarkRed, {"dark red", 18, 4}}, {IconColour::Olive, {"olive", 1, 0}},
    };
    EXPECT_NEAR(transparent, 427, 10) << "transparent";
    for (const auto& [colour, makeUp] : intended) {
        // A missing colour reads as 0 here, so olive, which has a tolerance of 0, must appear
        // exactly once.
        EXPECT_NEAR(opaque[colour], makeUp.expected, makeUp.tolerance) << makeUp.what;
    }
    // Catches any opaque colour the badge should not have. The zero entries that operator[] added
    // above are all listed colours, so they cannot trip this check.
    for (const auto& [colour, count] : opaque) {
        EXPECT_TRUE(intended.contains(colour))
            << count << " pixels of unexpected colour " << static_cast<int>(colour);
    }
}

TEST_F(Icon, TransparentPixelsHoldColourIndexZero)
{
    for (std::size_t index = 0; index < icon.colour.size(); ++index) {
        if (icon.transparent[index]) {
            // Stops at the first offending pixel, so one wrong row does not flood the output.
            ASSERT_EQ(icon.colour[index], 0) << "pixel " << index;
        }
    }
}

// One probed pixel: a description, its coordinates and whether the badge should be clear there.
struct ShapePixel {
    std::string_view what;
    int x, y;
    bool transparent;
};

// Prints the parameter in gtest messages by its description instead of its raw bytes.
void PrintTo(const ShapePixel& pixel, std::ostream* out)
{
    *out << pixel.what;
}

// Joins the fixture with a parameter, so each parameterised test has transparentAt and the drawn
// icon.
class IconShape : public Icon, public ::testing::WithParamInterface<ShapePixel> {};

TEST_P(IconShape, PixelIsOpaqueOrTransparentAsTheBadgeHasIt)
{
    const ShapePixel& pixel = GetParam();
    EXPECT_EQ(transparentAt(pixel.x, pixel.y), pixel.transparent) << pixel.what;
}

// Radius r along a direction at angle a (clockwise from straight up) from the
// centre (15.5, 15.5) lands in pixel (15.5 + r sin a, 15.5 - r cos a).
INSTANTIATE_TEST_SUITE_P(
    Badge, IconShape,
    ::testing::Values(
        ShapePixel{"top-left corner", 0, 0, true}, ShapePixel{"top-right corner", 31, 0, true},
        ShapePixel{"bottom-left corner", 0, 31, true},
        ShapePixel{"bottom-right corner", 31, 31, true},
        ShapePixel{"disc reaches the top edge", 15, 0, false},
        ShapePixel{"disc reaches the left edge", 0, 16, false},
        ShapePixel{"disc reaches the bottom edge", 16, 31, false},
        ShapePixel{"ring at the right", 29, 15, false}, ShapePixel{"upper blade", 15, 7, false},
        ShapePixel{"lower-right blade", 22, 19, false},
        ShapePixel{"lower-left blade", 8, 19, false}, ShapePixel{"upper-right gap", 22, 11, true},
        ShapePixel{"upper-left gap", 8, 11, true}, ShapePixel{"lower gap", 15, 23, true},
        ShapePixel{"ring around the centre dot", 15, 12, true},
        ShapePixel{"centre dot", 15, 15, false}, ShapePixel{"centre dot", 16, 16, false}),
    [](const ::testing::TestParamInfo<ShapePixel>& info) {
        // Names come from the coordinates, which differ for every row, so the two "centre dot"
        // rows still get unique names. By the formula above, r = 7.5 straight down gives (15.5,
        // 23.0), which falls in pixel (15, 23), the lower gap.
        return "at_" + std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
    });

TEST_F(Icon, ShapeIsSymmetricLeftToRight)
{
    int asymmetric = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Only the mask is compared. x runs to 15, so each pair, such as 0 with 31 or 15 with
            // 16, is checked once.
            asymmetric += transparentAt(x, y) != transparentAt(31 - x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(asymmetric, 0);
}

// Turned a third of a full turn about the centre, the shape nearly maps onto
// itself; only pixels on a staircase edge may land on the other side.
TEST_F(Icon, ShapeHasThreefoldSymmetry)
{
    const double pi = std::acos(-1.0);
    // A third and two thirds of a full turn, 120 and 240 degrees.
    for (const double turn : {2 * pi / 3, 4 * pi / 3}) {
        int compared = 0;
        int differing = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const double dx = x - 15.5;
                const double dy = y - 15.5;
                // Rotates the pixel centre about the centre of the icon and rounds to the nearest
                // pixel with floor(v + 0.5). For example, at 120 degrees, (15, 7) has offset
                // (-0.5, -8.5) and lands at (23.11, 19.32), which rounds to pixel (23, 19).
                const int turnedX = static_cast<int>(
                    std::floor(15.5 + dx * std::cos(turn) - dy * std::sin(turn) + 0.5));
                const int turnedY = static_cast<int>(
                    std::floor(15.5 + dx * std::sin(turn) + dy * std::cos(turn) + 0.5));
                // Skips pixels whose centre lies more than 14.5 from the centre, and any pixel
                // whose turned position falls off the grid.
                if (std::hypot(dx, dy) > 14.5 || turnedX < 0 || turnedY < 0 || turnedX > 31 ||
                    turnedY > 31) {
                    continue; // the rim's staircase does not turn onto itself
                }
                ++compared;
                differing += transparentAt(x, y) != transparentAt(turnedX, turnedY) ? 1 : 0;
            }
        }
        // A disc of radius 14.5 covers about 660 pixels, so this guards against a filter that
        // leaves almost nothing to compare.
        EXPECT_GT(compared, 600);
        // With about 660 pixels compared, up to 54 may differ.
        EXPECT_LT(differing, compared / 12) << "turn " << turn;
    }
}

TEST_F(Icon, OutlinesAreBlackOrDarkRedAndHighlightsSitWhereTheyShine)
{
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (transparentAt(x, y)) {
                continue;
            }
            switch (colourAt(x, y)) {
            case IconColour::Black:
            case IconColour::DarkRed:
                // Black and dark red may only sit next to a clear pixel or the edge of the grid,
                // so they appear only as outline.
                EXPECT_TRUE(touchesTransparency(x, y)) << "outline pixel " << x << "," << y;
                break;
            case IconColour::Yellow:
                // Yellow is only allowed in rows 0 to 15, the upper half.
                EXPECT_LT(y, 16) << "yellow below the middle at " << x << "," << y;
                break;
            case IconColour::Olive:
                // Olive is only allowed in the top three rows.
                EXPECT_LT(y, 3) << "olive away from the top of the ring";
                break;
            default:
                break;
            }
        }
    }
    // The outer edge of the disc is outlined all the way round.
    for (int x = 12; x < 20; ++x) {
        // Columns 12 to 19 of the top and bottom rows must not be lime, so the disc's fill never
        // reaches the edge without an outline.
        EXPECT_NE(colourAt(x, 0), IconColour::Lime) << "top edge at " << x;
        EXPECT_NE(colourAt(x, 31), IconColour::Lime) << "bottom edge at " << x;
    }
}

} // namespace
} // namespace somnolux::assets
