// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the installable icon files made from the built-in icon:
//   OUTPUT_DIR/hicolor/NxN/apps/somnolux.png for N = 32, 48, 64, 128, 256
//   OUTPUT_DIR/hicolor/scalable/apps/somnolux.svg
//   OUTPUT_DIR/somnolux.ico (the Windows resource of the program)
#include "assets/icon.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace somnolux::assets;

constexpr std::array<int, 5> kIconSizes{32, 48, 64, 128, 256};
// Qt's PNG quality runs from 0, the smallest file, to 100, the fastest.
constexpr int kSmallestPng = 0;

template <typename Bytes> void writeFile(const fs::path& path, const Bytes& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

void writePng(const fs::path& path, const IconImage& icon, int size)
{
    std::vector<std::uint32_t> argb = iconToArgb(icon, size);
    // The pixels are already scaled, without smoothing; QImage only stores them.
    const QImage image(reinterpret_cast<const uchar*>(argb.data()), size, size,
                       size * static_cast<qsizetype>(sizeof(std::uint32_t)), QImage::Format_ARGB32);
    fs::create_directories(path.parent_path());
    if (!image.save(QString::fromStdString(path.string()), "PNG", kSmallestPng))
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: somnolux_icon_tool OUTPUT_DIR\n";
        return 2;
    }
    try {
        const fs::path outputDir = argv[1];
        const IconImage icon = drawIcon();
        for (const int size : kIconSizes) {
            const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
            writePng(outputDir / "hicolor" / sizeDir / "apps" / "somnolux.png", icon, size);
        }
        writeFile(outputDir / "hicolor" / "scalable" / "apps" / "somnolux.svg", iconToSvg(icon));
        writeFile(outputDir / "somnolux.ico", encodeIco(icon));
    } catch (const std::exception& error) {
        std::cerr << "somnolux_icon_tool: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
