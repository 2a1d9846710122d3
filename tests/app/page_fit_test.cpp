// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/page_fit.h"
#include "tests/row_name.h"

#include <climits>
#include <gtest/gtest.h>
#include <ostream>
#include <string_view>

namespace somnolux::app {
namespace {

// The page as the form designs it, at 96 and at 192 dots per inch.
constexpr Size kDesignedPage{697, 253};
constexpr Size kDesignedPageDoubled{1394, 506};
// Controls of the first page as the form gives them; the labels' centres
// are (352, 84) and (352, 173).
constexpr Rect kLabel1{7, 48, 690, 73};
constexpr Rect kLabel2{7, 137, 690, 73};
constexpr Rect kImage2{224, -4, 257, 249};

// Where a control of a page goes when the page control's display area is
// not the designed one.
struct PageFitCase {
    std::string_view name;
    Size designedPage;
    Size realPage;
    Rect control;
    bool anchored;
    Rect expected;
};

void PrintTo(const PageFitCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageFit : public ::testing::TestWithParam<PageFitCase> {};

TEST_P(PageFit, AnchoredControlsStayAndTheLabelsKeepTheirCentresFractions)
{
    const PageFitCase& c = GetParam();
    EXPECT_EQ(placeOnPage(c.designedPage, c.realPage, c.control, c.anchored), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageFit,
    ::testing::Values(
        PageFitCase{"TheDesignedPageMovesNothing", kDesignedPage, kDesignedPage, kLabel1, false,
                    kLabel1},
        // A tab row two pixels higher leaves a page two rows shorter: the
        // upper label's centre goes from 84 of 253 to 83 of 251 (83.3).
        PageFitCase{"ATallerTabRow", kDesignedPage, {697, 251}, kLabel1, false, {7, 47, 690, 73}},
        // The lower label's from 173 of 253 to 171.6 of 251: 172.
        PageFitCase{"TheLowerLabelOnAShorterPage",
                    kDesignedPage,
                    {697, 251},
                    kLabel2,
                    false,
                    {7, 136, 690, 73}},
        // A picture is anchored to the page's left and top: it stays, even
        // where it stands above the page's top.
        PageFitCase{"AnAnchoredPictureStays", kDesignedPage, {697, 251}, kImage2, true, kImage2},
        // Wider and taller at twice the density: the label's centre
        // (704, 169) goes to the same fraction of 1402 x 514.
        PageFitCase{"AWiderPageAtDoubleDensity",
                    kDesignedPageDoubled,
                    {1402, 514},
                    {14, 96, 1380, 146},
                    false,
                    {18, 99, 1380, 146}},
        // A page that is no page (not laid out yet) moves nothing.
        PageFitCase{"NoDesignedPage", {0, 0}, {697, 253}, kLabel1, false, kLabel1},
        // At the far edge of the numbers nothing overflows.
        PageFitCase{"FarOutNumbers",
                    {INT_MAX, INT_MAX},
                    {INT_MAX, INT_MAX},
                    {INT_MAX - 10, INT_MAX - 10, 8, 8},
                    false,
                    {INT_MAX - 10, INT_MAX - 10, 8, 8}}),
    testing::RowName{});

} // namespace
} // namespace somnolux::app
