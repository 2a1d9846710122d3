// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_fit.h"
#include "tests/row_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string_view>

namespace somnolux::app {
namespace {

// The page as the form lays it out in the page control, at 96 and at 192
// dots per inch.
constexpr Rect kDesignedPage{4, 24, 697, 253};
constexpr Rect kDesignedPageDoubled{8, 48, 1394, 506};
// Controls of the first page as the form gives them.
constexpr Rect kLabel1{7, 48, 690, 73};
constexpr Rect kImage2{224, -4, 257, 249};
constexpr Rect kPanel1{0, 8, 537, 105};

// Where a control of a page goes when the page control's display area is
// not the designed one.
struct PageFitCase {
    std::string_view name;
    Rect designedPage;
    Rect realPage;
    Rect control;
    Rect expected;
};

void PrintTo(const PageFitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageFit : public ::testing::TestWithParam<PageFitCase> {};

TEST_P(PageFit, KeepsTheControlsSizeAndPlaceInTheWindow)
{
    const PageFitCase& c = GetParam();
    const Rect placed = placeOnPage(c.designedPage, c.realPage, c.control);
    EXPECT_EQ(placed, c.expected);
    // Its centre in the page control, and so in the window, as designed.
    EXPECT_EQ(2 * (c.realPage.x + placed.x) + placed.width,
              2 * (c.designedPage.x + c.control.x) + c.control.width);
    EXPECT_EQ(2 * (c.realPage.y + placed.y) + placed.height,
              2 * (c.designedPage.y + c.control.y) + c.control.height);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageFit,
    ::testing::Values(
        PageFitCase{"TheDesignedPageMovesNothing", kDesignedPage, kDesignedPage, kLabel1, kLabel1},
        // A tab row two pixels higher: the page starts lower and is
        // shorter, and the label stands two rows higher on it.
        PageFitCase{"ATallerTabRow", kDesignedPage, {4, 26, 697, 251}, kLabel1, {7, 46, 690, 73}},
        // What stood above the page stands further above it.
        PageFitCase{"APictureAboveThePageTop",
                    kDesignedPage,
                    {4, 26, 697, 251},
                    kImage2,
                    {224, -6, 257, 249}},
        // A thinner frame at twice the density: a wider, taller page that
        // starts further left and higher.
        PageFitCase{"AWiderPageAtDoubleDensity",
                    kDesignedPageDoubled,
                    {4, 46, 1402, 514},
                    {14, 96, 1380, 146},
                    {18, 98, 1380, 146}},
        // A lower tab row: everything moves down on the page, none of it
        // changes size.
        PageFitCase{"ALowerTabRow", kDesignedPage, {4, 20, 697, 257}, kPanel1, {0, 12, 537, 105}},
        // A page control elsewhere: only the corners' difference counts.
        PageFitCase{"APageControlWithPagesAtItsCorner",
                    kDesignedPage,
                    {0, 0, 705, 281},
                    kPanel1,
                    {4, 32, 537, 105}}),
    testing::RowName{});

} // namespace
} // namespace somnolux::app
