// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/win32/picture_dib.h"

#include <algorithm>

namespace somnolux::win32 {

// The palette header is filled once here, so each later draw only hands the prepared bits and
// palette to the system.
PictureDib::PictureDib(const assets::IndexedPicture& picture)
    : width_(picture.width), height_(picture.height)
{
    info_.header.biSize = sizeof(BITMAPINFOHEADER);
    info_.header.biWidth = width_;
    info_.header.biHeight = -height_; // rows top-down, as the picture holds them
    info_.header.biPlanes = 1;
    info_.header.biBitCount = 8;
    info_.header.biCompression = BI_RGB;
    info_.header.biClrUsed = 256;
    const auto& palette = assets::palette332();
    for (std::size_t i = 0; i < palette.size(); ++i)
        info_.colours[i] = RGBQUAD{palette[i].blue, palette[i].green, palette[i].red, 0};

    // DIB rows must start on 4-byte boundaries, so each row's length is rounded up: a width of 30
    // gives (33) & ~3 = 32 bytes, and the zero fill leaves the 2 padding bytes blank.
    const auto stride = static_cast<std::size_t>((width_ + 3) & ~3);
    const auto width = static_cast<std::size_t>(width_);
    rows_.assign(stride * static_cast<std::size_t>(height_), 0);
    // Source rows are packed at `width` bytes each; every one is copied to the start of its padded
    // row.
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y)
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                    rows_.begin() + static_cast<std::ptrdiff_t>(y * stride));
}

void PictureDib::draw(HDC dc, int x, int y, int dpi) const
{
    // Nearest pixel, never an average: the red and blue stay pure.
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    // The destination size is the picture's size times dpi/96, so 100 pixels at 144 dpi become 150
    // device pixels; the source is always the whole picture.
    StretchDIBits(dc, x, y, MulDiv(width_, dpi, USER_DEFAULT_SCREEN_DPI),
                  MulDiv(height_, dpi, USER_DEFAULT_SCREEN_DPI), 0, 0, width_, height_,
                  rows_.data(), reinterpret_cast<const BITMAPINFO*>(&info_), DIB_RGB_COLORS,
                  SRCCOPY);
    // Restoring the earlier mode leaves the device context as it was found.
    SetStretchBltMode(dc, previous);
}

} // namespace somnolux::win32
