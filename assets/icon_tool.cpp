// Writes the installable files made from the built-in images:
//   OUTPUT_DIR/hicolor/NxN/apps/somnolux.png for N = 32, 48, 64, 128, 256
//   OUTPUT_DIR/somnolux.ico
//   OUTPUT_DIR/image1.bmp and OUTPUT_DIR/image2.bmp
#include "assets/bmp.h"
#include "assets/icon.h"
#include "assets/png_encoder.h"
#include "assets/stimulus_pictures.h"

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace somnolux::assets;

// The side lengths in pixels of the PNG icons that are written.
constexpr std::array<int, 5> kIconSizes{32, 48, 64, 128, 256};

// Creates any missing parent directories, then overwrites the file. Failures surface as exceptions
// that main reports.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A single check of the stream state covers both a failed open and a failed write.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for wrong usage, 1 when any step throws, 0 on success.
    if (argc != 2) {
        std::cerr << "usage: somnolux_icon_tool OUTPUT_DIR\n";
        return 2;
    }
    try {
        const fs::path outputDir = argv[1];
        // The icon is drawn once and reused for every PNG size and for the .ico file.
        const IconImage icon = drawIcon();
        for (const int size : kIconSizes) {
            const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
            writeFile(outputDir / "hicolor" / sizeDir / "apps" / "somnolux.png",
                      encodePng(size, size, iconToArgb(icon, size)));
        }
        writeFile(outputDir / "somnolux.ico", encodeIco(icon));

        // The second picture is derived from the first, so both BMP files come from the same
        // drawing and differ only in their header style.
        const IndexedPicture image1 = drawImage1();
        writeFile(outputDir / "image1.bmp", encodeBmp(image1, BmpHeaderStyle::Image1));
        writeFile(outputDir / "image2.bmp",
                  encodeBmp(deriveImage2(image1), BmpHeaderStyle::Image2));
    } catch (const std::exception& error) {
        std::cerr << "somnolux_icon_tool: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
