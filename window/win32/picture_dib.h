// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/picture.h"

#include <cstdint>
#include <vector>
#include <windows.h>

namespace somnolux::win32 {

// A built-in picture as a device-independent bitmap with its palette,
// prepared once; drawing it copies the pixels, scaled (by whole device
// pixels at a higher density) without smoothing.
class PictureDib {
public:
    explicit PictureDib(const assets::IndexedPicture& picture);

    int width() const { return width_; }
    int height() const { return height_; }

    // Draws the picture with its top-left pixel at (x, y), each picture
    // pixel scale/96 device pixels wide.
    void draw(HDC dc, int x, int y, int dpi) const;

private:
    struct Info {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    };
    int width_;
    int height_;
    Info info_{};
    std::vector<std::uint8_t> rows_; // top-down, each row padded to 4 bytes
};

} // namespace somnolux::win32
