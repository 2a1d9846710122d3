// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/picture.h"
#include "assets/stimulus_pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace somnolux::assets {
namespace {

class StimulusPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        image1 = drawImage1();
        image2 = deriveImage2(image1);
    }
    static inline IndexedPicture image1;
    static inline IndexedPicture image2;
};

long countOf(const IndexedPicture& picture, std::uint8_t index)
{
    return std::count(picture.pixels.begin(), picture.pixels.end(), index);
}

TEST_F(StimulusPictures, HaveTheirSizes)
{
    EXPECT_EQ(image1.width, 255);
    EXPECT_EQ(image1.height, 256);
    EXPECT_EQ(image1.pixels.size(), 255U * 256U);
    EXPECT_EQ(image2.width, 256);
    EXPECT_EQ(image2.height, 255);
    EXPECT_EQ(image2.pixels.size(), 256U * 255U);
}

// The exact rule gives these counts; a hand-drawn outline would differ by a
// few pixels, but any slip in the half, the figure or the centre shows here.
TEST_F(StimulusPictures, HoldOnlyRedAndBlueInTheRuleCounts)
{
    for (const IndexedPicture* picture : {&image1, &image2}) {
        EXPECT_EQ(countOf(*picture, kRedIndex), 32385);
        EXPECT_EQ(countOf(*picture, kBlueIndex), 32895);
    }
}

TEST_F(StimulusPictures, Image2IsImage1MirroredInItsAntiDiagonalAtEveryPixel)
{
    int mismatches = 0;
    for (int y = 0; y < 255; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (image2.at(x, y) != image1.at(254 - y, 255 - x)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

struct PixelCase {
    std::string_view what;
    int picture; // 1 or 2
    int x, y;
    std::uint8_t expected;
};

void PrintTo(const PixelCase& pixel, std::ostream* out)
{
    *out << pixel.what;
}

class StimulusPixel : public StimulusPictures, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(StimulusPixel, HasItsColour)
{
    const PixelCase& pixel = GetParam();
    const IndexedPicture& picture = pixel.picture == 1 ? image1 : image2;
    EXPECT_EQ(picture.at(pixel.x, pixel.y), pixel.expected) << pixel.what;
}

constexpr std::uint8_t R = kRedIndex;
constexpr std::uint8_t B = kBlueIndex;

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, StimulusPixel,
    ::testing::Values(PixelCase{"image1 top-left corner, red half", 1, 0, 0, R},
                      PixelCase{"image1 last red pixel of row 0", 1, 253, 0, R},
                      PixelCase{"image1 last red row at column 0", 1, 0, 253, R},
                      PixelCase{"image1 only blue pixel of row 0", 1, 254, 0, B},
                      PixelCase{"image1 row 254 is blue throughout", 1, 0, 254, B},
                      PixelCase{"image1 row 255 is blue throughout", 1, 0, 255, B},
                      PixelCase{"image1 bottom-right corner", 1, 254, 255, B},
                      PixelCase{"image1 upper petal takes blue", 1, 128, 60, B},
                      PixelCase{"image1 left petal takes blue", 1, 60, 125, B},
                      PixelCase{"image1 right petal takes red", 1, 195, 125, R},
                      PixelCase{"image1 lower petal takes red", 1, 128, 190, R},
                      PixelCase{"image1 between upper and left petals keeps red", 1, 90, 90, R},
                      PixelCase{"image1 between right and lower petals keeps blue", 1, 170, 170, B},
                      PixelCase{"image2 top-left corner, blue half", 2, 0, 0, B},
                      PixelCase{"image2 end of row 0", 2, 255, 0, B},
                      PixelCase{"image2 last row at column 0", 2, 0, 254, B},
                      PixelCase{"image2 first red pixel of the last column", 2, 255, 1, R},
                      PixelCase{"image2 bottom-right corner", 2, 255, 254, R},
                      PixelCase{"image2 upper petal takes red", 2, 129, 60, R},
                      PixelCase{"image2 lower petal takes blue", 2, 129, 190, B}),
    [](const ::testing::TestParamInfo<PixelCase>& info) {
        return "image" + std::to_string(info.param.picture) + "_at_" +
               std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
    });

// Image1's half colour: red up to the diagonal x + y = 253, blue from 254.
std::uint8_t halfColourOfImage1(int x, int y)
{
    return x + y <= 253 ? kRedIndex : kBlueIndex;
}

// By the rule the figure spans columns 31 to 225 and rows 28 to 223 (the
// upper tip reaches one row higher than a hand-drawn outline would) and no
// further: beyond them every pixel has its half colour, and the four tips
// reach the edges of that box.
TEST_F(StimulusPictures, FigureStaysWithinItsExtentAndReachesEachEdge)
{
    int strayPixels = 0;
    std::array<int, 4> tipPixels{}; // left, right, top, bottom edge of the box
    for (int y = 0; y < image1.height; ++y) {
        for (int x = 0; x < image1.width; ++x) {
            const bool inFigure = image1.at(x, y) != halfColourOfImage1(x, y);
            const bool withinBox = x >= 31 && x <= 225 && y >= 28 && y <= 223;
            if (inFigure && !withinBox) {
                ++strayPixels;
            }
            if (inFigure) {
                tipPixels[0] += x == 31 ? 1 : 0;
                tipPixels[1] += x == 225 ? 1 : 0;
                tipPixels[2] += y == 28 ? 1 : 0;
                tipPixels[3] += y == 223 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(strayPixels, 0);
    for (const int count : tipPixels) {
        EXPECT_GT(count, 0);
    }
}

// Centred at (128, 125.5), the figure is symmetric top to bottom about the
// line between rows 125 and 126 and left to right about column 128.
TEST_F(StimulusPictures, FigureIsSymmetricAboutItsCentre)
{
    int asymmetric = 0;
    for (int y = 28; y <= 223; ++y) {
        for (int x = 31; x <= 225; ++x) {
            const bool inFigure = image1.at(x, y) != halfColourOfImage1(x, y);
            const int mirroredY = 251 - y;
            const int mirroredX = 256 - x;
            const bool mirroredDown = image1.at(x, mirroredY) != halfColourOfImage1(x, mirroredY);
            const bool mirroredAcross = image1.at(mirroredX, y) != halfColourOfImage1(mirroredX, y);
            asymmetric += (inFigure != mirroredDown ? 1 : 0) + (inFigure != mirroredAcross ? 1 : 0);
        }
    }
    EXPECT_EQ(asymmetric, 0);
}

TEST(StimulusPictureDerivation, MapsAnyPictureThroughTheAntiDiagonal)
{
    // A 3 x 2 picture with distinct values shows the exact mapping.
    IndexedPicture source{3, 2, {1, 2, 3, 4, 5, 6}};
    const IndexedPicture mirrored = deriveImage2(source);
    ASSERT_EQ(mirrored.width, 2);
    ASSERT_EQ(mirrored.height, 3);
    // (x, y) -> source(2 - y, 1 - x)
    EXPECT_EQ(mirrored.pixels, (std::vector<std::uint8_t>{6, 3, 5, 2, 4, 1}));
}

// The numbers a form's images name: 1 is the drawn picture, 2 the one
// derived from it; each drawn once and the same picture at every call.
TEST_F(StimulusPictures, EachNumberTheFormNamesIsItsPictureDrawnOnce)
{
    struct NumberCase {
        int number;
        const IndexedPicture* expected;
    };
    for (const NumberCase& c : {NumberCase{1, &image1}, NumberCase{2, &image2}}) {
        SCOPED_TRACE(c.number);
        const IndexedPicture& shown = stimulusPicture(c.number);
        EXPECT_EQ(shown.width, c.expected->width);
        EXPECT_EQ(shown.height, c.expected->height);
        EXPECT_EQ(shown.pixels, c.expected->pixels);
        EXPECT_EQ(&stimulusPicture(c.number), &shown);
    }
    for (int missing : {0, 3, -1}) {
        SCOPED_TRACE(missing);
        EXPECT_THROW(stimulusPicture(missing), std::out_of_range);
    }
}

} // namespace
} // namespace somnolux::assets
