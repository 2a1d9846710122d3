// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/picture.h"
#include "tests/assets/printers.h"
#include "tests/row_name.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <tuple>

namespace somnolux::assets {
namespace {

// The named indices must hold pure red and pure blue, whatever the cube rule gives nearby.
TEST(Palette332, RedAndBlueEntriesArePure)
{
    EXPECT_EQ(palette332()[kRedIndex], (Rgb{255, 0, 0}));
    EXPECT_EQ(palette332()[kBlueIndex], (Rgb{0, 0, 255}));
}

// The name labels the generated test through RowName, while index and colour give the entry and
// the value expected there.
struct CubeCase {
    const char* name;
    int index;
    Rgb colour;
};

// Prints the parameter in gtest messages by its palette index.
void PrintTo(const CubeCase& entry, std::ostream* out)
{
    *out << "entry " << entry.index;
}

class Palette332Entry : public ::testing::TestWithParam<CubeCase> {};

// Index bits rrrgggbb; red and green levels 0, 32, ..., 192, 255 and blue
// levels 0, 64, 128, 255.
TEST_P(Palette332Entry, FollowsTheCubeRule)
{
    // The index is cast only to match the array's subscript type.
    EXPECT_EQ(palette332()[static_cast<std::size_t>(GetParam().index)], GetParam().colour);
}

// Worked from the rule above: 0b10110110 splits into red 101 = 5 → 160, green 101 = 5 → 160 and
// blue 10 = 2 → 128. In 0b11011101, red 110 = 6 → 192 and green 111 = 7 → 255, the top level, not
// 224.
INSTANTIATE_TEST_SUITE_P(
    SpotChecks, Palette332Entry,
    ::testing::Values(CubeCase{"Black", 0, {0, 0, 0}}, CubeCase{"White", 255, {255, 255, 255}},
                      CubeCase{"FullGreen", 28, {0, 255, 0}},       // 000 111 00
                      CubeCase{"FirstRedStep", 32, {32, 0, 0}},     // 001 000 00
                      CubeCase{"FirstBlueStep", 1, {0, 0, 64}},     // 000 000 01
                      CubeCase{"SecondBlueStep", 2, {0, 0, 128}},   // 000 000 10
                      CubeCase{"DarkGrey", 73, {64, 64, 64}},       // 010 010 01
                      CubeCase{"MiddleGrey", 146, {128, 128, 128}}, // 100 100 10
                      CubeCase{"MixedMiddleLevels", 0b10110110, {160, 160, 128}},
                      CubeCase{"FullGreenWithRedAndBlue", 0b11011101, {192, 255, 64}},
                      CubeCase{"FullBlueWithRedAndGreen", 0b01101011, {96, 64, 255}}),
    somnolux::testing::RowName());

// Any two entries with the same colour would merge in the set, leaving fewer than 256.
TEST(Palette332, EveryEntryIsADistinctColour)
{
    std::set<std::tuple<int, int, int>> colours;
    for (const Rgb& colour : palette332()) {
        colours.emplace(colour.red, colour.green, colour.blue);
    }
    EXPECT_EQ(colours.size(), 256U);
}

} // namespace
} // namespace somnolux::assets
