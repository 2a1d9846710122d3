// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The icon files the desktop installs, read back the way desktops read them:
// each PNG through libpng, the SVG rendered by librsvg. Every pixel must be
// the icon drawing's, scaled without smoothing.
#include "assets/icon.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace somnolux::assets {
namespace {

namespace fs = std::filesystem;

const fs::path kIconDir = SOMNOLUX_ICON_DIR;

// The file's pixels as 0xAARRGGBB, or an empty vector with a failure
// reported when libpng cannot read it or its size is not `size`.
std::vector<std::uint32_t> readPng(const fs::path& path, int size)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        ADD_FAILURE() << path << ": " << image.message;
        return {};
    }
    image.format = PNG_FORMAT_BGRA; // little-endian 0xAARRGGBB
    std::vector<std::uint32_t> argb(std::size_t{image.width} * image.height);
    const bool read = png_image_finish_read(&image, nullptr, argb.data(), 0, nullptr) != 0;
    EXPECT_TRUE(read) << path << ": " << image.message;
    EXPECT_EQ(image.warning_or_error, 0) << path << ": " << image.message;
    EXPECT_EQ(image.width, static_cast<png_uint_32>(size)) << path;
    EXPECT_EQ(image.height, static_cast<png_uint_32>(size)) << path;
    return read ? argb : std::vector<std::uint32_t>{};
}

// How many pixels differ from the drawing scaled to size x size.
int pixelsUnlikeTheDrawing(const std::vector<std::uint32_t>& argb, int size)
{
    const std::vector<std::uint32_t> drawn = iconToArgb(drawIcon(), size);
    if (argb.size() != drawn.size())
        return size * size;
    int wrong = 0;
    for (std::size_t pixel = 0; pixel < drawn.size(); ++pixel)
        wrong += argb[pixel] != drawn[pixel] ? 1 : 0;
    return wrong;
}

class InstalledPng : public ::testing::TestWithParam<int> {};

TEST_P(InstalledPng, IsTheDrawingPixelForPixel)
{
    const int size = GetParam();
    const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
    const auto argb = readPng(kIconDir / "hicolor" / sizeDir / "apps" / "somnolux.png", size);
    ASSERT_FALSE(argb.empty());
    EXPECT_EQ(pixelsUnlikeTheDrawing(argb, size), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySize, InstalledPng, ::testing::Values(32, 48, 64, 128, 256));

class ScalableIcon : public ::testing::TestWithParam<int> {};

// At the icon's own size and at a whole multiple of it, crisp edges give
// exactly the pixels of the drawing; anything smoothed or misplaced shows.
TEST_P(ScalableIcon, RendersAsTheDrawing)
{
    const std::string renderer = SOMNOLUX_RSVG_CONVERT;
    if (renderer.empty())
        GTEST_SKIP() << "rsvg-convert not found (Debian: librsvg2-bin)";
    const int size = GetParam();
    const fs::path rendered =
        fs::path(::testing::TempDir()) / ("somnolux-svg-" + std::to_string(size) + ".png");
    const std::string command =
        renderer + " --width=" + std::to_string(size) + " --height=" + std::to_string(size) +
        " --output='" + rendered.string() + "' '" +
        (kIconDir / "hicolor" / "scalable" / "apps" / "somnolux.svg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto argb = readPng(rendered, size);
    fs::remove(rendered);
    ASSERT_FALSE(argb.empty());
    EXPECT_EQ(pixelsUnlikeTheDrawing(argb, size), 0);
}

INSTANTIATE_TEST_SUITE_P(IconSizes, ScalableIcon, ::testing::Values(32, 256));

} // namespace
} // namespace somnolux::assets
