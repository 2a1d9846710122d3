// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/placement.h"
#include "tests/row_name.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace somnolux::app {

void PrintTo(const Point& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

// The window's inside, as the form gives it.
constexpr Size kClient{724, 295};

// Where the window's inside goes so that the window with its frame is
// centred, and what gives way when the screen is too small.
struct PlacementCase {
    std::string_view name;
    Rect desktop;
    Rect usable;
    Margins frame;
    Point expected;
};

constexpr Rect kScreen{0, 0, 1280, 1024};
constexpr Margins kOpenbox{1, 20, 1, 1};

class FramePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FramePlacement, PutsTheInsideWhereTheFramedWindowIsCentred)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(centredClientPosition(c.desktop, c.usable, kClient, c.frame), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, FramePlacement,
    ::testing::Values(
        PlacementCase{"NoFrameTheInsideCentred", kScreen, kScreen, {}, {278, 364}},
        PlacementCase{"AFrameCentredTheInsideTenLower", kScreen, kScreen, kOpenbox, {278, 374}},
        PlacementCase{"AMonitorRightOfAnother",
                      {1280, 0, 1280, 1024},
                      {1280, 0, 1280, 1024},
                      kOpenbox,
                      {1558, 374}},
        // The middle of a span of negative columns rounds towards zero, as
        // on a toolkit's rectangles: one column right of 278 - 1280.
        PlacementCase{"AMonitorLeftOfThePrimary",
                      {-1280, -200, 1280, 1024},
                      {-1280, -200, 1280, 1024},
                      kOpenbox,
                      {-1001, 174}},
        PlacementCase{"APanelAtTheTopChangesNothingThatFits",
                      kScreen,
                      {0, 30, 1280, 994},
                      kOpenbox,
                      {278, 374}},
        // Too narrow: the right end with the close button stays in.
        PlacementCase{"NarrowerThanTheFrame",
                      {0, 0, 640, 480},
                      {0, 0, 640, 480},
                      kOpenbox,
                      {640 - 726 + 1, 102}},
        // Too low: the title bar stays in, below the panel.
        PlacementCase{
            "LowerThanTheFrame", {0, 0, 800, 200}, {0, 10, 800, 190}, kOpenbox, {38, 10 + 20}},
        // Frames no desktop has: no sum overflows, and a position beyond
        // what a coordinate can hold stops at its edge.
        PlacementCase{"AnAbsurdFrame",
                      kScreen,
                      kScreen,
                      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                      {1280 - 724 - INT_MAX, INT_MAX}},
        PlacementCase{"ATitleBarBeyondTheLastRow",
                      kScreen,
                      {0, 100, 1280, 924},
                      {0, INT_MAX, 0, 0},
                      {278, INT_MAX}}),
    testing::RowName{});

// Which monitor a new window goes on.
struct MonitorCase {
    std::string_view name;
    std::vector<Monitor> monitors;
    std::size_t primary;
    Point pointer;
    std::optional<std::size_t> expected;
    bool pointerAsked;
};

constexpr Monitor kLeft{{0, 0, 1280, 1024}, {0, 0, 1280, 1000}};
constexpr Monitor kRight{{1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}};

class MonitorChoice : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorChoice, IsTheDesktopThePointersMonitorOrThePrimary)
{
    const MonitorCase& c = GetParam();
    bool asked = false;
    const auto chosen = monitorForNewWindow(c.monitors, c.primary, [&] {
        asked = true;
        return c.pointer;
    });
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(asked, c.pointerAsked);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, MonitorChoice,
    ::testing::Values(
        MonitorCase{"NoMonitor", {}, 0, {0, 0}, std::nullopt, false},
        MonitorCase{"OneMonitorWhereverThePointer", {kLeft}, 0, {5000, 5000}, 0, false},
        MonitorCase{"PointerOnTheSecond", {kLeft, kRight}, 0, {2000, 500}, 1, true},
        MonitorCase{"PointerOnTheFirst", {kLeft, kRight}, 1, {10, 10}, 0, true},
        // Edges: a monitor's last column is its own, the next
        // column the neighbour's.
        MonitorCase{"PointerOnTheLastColumn", {kLeft, kRight}, 1, {1279, 0}, 0, true},
        MonitorCase{"PointerOnTheFirstColumn", {kLeft, kRight}, 0, {1280, 0}, 1, true},
        // Below the shorter monitor, on no monitor at all.
        MonitorCase{"PointerOffEveryMonitor", {kLeft, kRight}, 1, {100, 1050}, 1, true},
        MonitorCase{"PrimaryOutOfRangeMeansTheFirst", {kLeft, kRight}, 7, {-5, -5}, 0, true}),
    testing::RowName{});

} // namespace
} // namespace somnolux::app
