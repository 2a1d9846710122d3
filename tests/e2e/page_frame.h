// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace somnolux::e2e {

// The designed layout, in the coordinates the window's description uses.
inline constexpr QSize kClientSize{724, 295};
inline constexpr QSize kPageSize{697, 253};
// Where the first page's top-left corner lies inside the window.
QPoint pageOrigin();

// On the first page.
inline constexpr QRect kPanel{0, 8, 537, 105};
inline constexpr QRect kLabel1{7, 48, 690, 73};
inline constexpr QRect kLabel2{7, 137, 690, 73};
// Both picture controls are 257 x 249; Image2 stands 4 pixels higher, so
// its top rows fall above the page.
inline constexpr QRect kImage1Control{224, 0, 257, 249};
inline constexpr QRect kImage2Control{224, -4, 257, 249};

inline constexpr QRgb kCream = 0xfffffbf0; // clCream, (255, 251, 240)

// The two stimulus pictures as the screen should show them, drawn from the
// program's own picture code.
const QImage& referenceImage1();
const QImage& referenceImage2();

enum class Shown { Nothing, Image1, Image2, Unclear };
const char* toString(Shown shown);

// What a grab of the page shows in the picture band, judged from its
// pixels. A grab can fall between two ticks' updates and show parts of
// both; such grabs come out Unclear.
struct PictureReading {
    Shown shown = Shown::Unclear;
    // Pixels of the page part that each picture covers that differ from
    // that picture, and the first of them (page coordinates).
    int image1Mismatches = 0, image2Mismatches = 0;
    QPoint firstImage1Mismatch{-1, -1}, firstImage2Mismatch{-1, -1};

    bool exact() const
    {
        return (shown == Shown::Image1 && image1Mismatches == 0) ||
               (shown == Shown::Image2 && image2Mismatches == 0);
    }
};
PictureReading readPictures(const QImage& page);

// The page columns a shown picture covers (Image1's picture is one column
// narrower than Image2's).
QRect coveredArea(Shown picture);

// Text (anything not cream) inside `area` of the page.
enum class Ink { Any, Red, Blue, Black };
int inkPixels(const QImage& page, const QRect& area, Ink ink = Ink::Any);
bool allCream(const QImage& page, const QRect& area, QPoint* firstOther = nullptr);

// The parts of the two phrase labels left and right of the picture band.
QRect leftOfBand(const QRect& label);
QRect rightOfBand(const QRect& label, Shown picture);

} // namespace somnolux::e2e
