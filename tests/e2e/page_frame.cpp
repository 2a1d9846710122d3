// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/page_frame.h"

#include "app/form_table.h"
#include "assets/picture.h"
#include "assets/stimulus_pictures.h"

#include <QColor>

namespace somnolux::e2e {
namespace {

// The page control's place on the form and its size.
constexpr QRect kPageControl{8, 8, 705, 281};

// Builds an RGB32 image by looking up each pixel's palette index in palette332, so the reference
// holds the same colours the program's own picture code draws.
QImage toImage(const assets::IndexedPicture& picture)
{
    const auto& palette = assets::palette332();
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    // Row by row, then column by column; every pixel is set, so the image's uninitialised contents
    // never show.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const assets::Rgb rgb = palette[picture.at(x, y)];
            image.setPixel(x, y, qRgb(rgb.red, rgb.green, rgb.blue));
        }
    return image;
}

// Compares the part of `picture` that shows on the page when its top-left
// pixel sits at `at`, clipped to `shownOnPage`.
int mismatches(const QImage& page, const QImage& picture, QPoint at, const QRect& shownOnPage,
               QPoint& first)
{
    // Reads each row through constScanLine, so `page` must be at least kPageSize and
    // `shownOnPage`, shifted by `at`, must lie inside `picture`; coveredArea clips it to both. For
    // Image2, `at` is (224, -4), so page row 0 is compared with picture row 4.
    int count = 0;
    for (int y = shownOnPage.top(); y <= shownOnPage.bottom(); ++y) {
        const auto* shown = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        const auto* expected = reinterpret_cast<const QRgb*>(picture.constScanLine(y - at.y()));
        for (int x = shownOnPage.left(); x <= shownOnPage.right(); ++x)
            if ((shown[x] | 0xff000000) != expected[x - at.x()]) {
                // Only the first differing pixel is recorded; later ones only raise the count.
                if (count++ == 0)
                    first = QPoint(x, y);
            }
    }
    return count;
}

// Exactly these two opaque values count, so anti-aliased or blended pixels near them do not.
bool isPictureColour(QRgb pixel)
{
    return pixel == 0xffff0000 || pixel == 0xff0000ff;
}

// Red, Blue and Black are loose thresholds on the channels, so smoothed text still counts. Any
// means every pixel that is not cream, ignoring alpha.
bool matches(QRgb pixel, Ink ink)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    switch (ink) {
    case Ink::Any:
        return (pixel | 0xff000000) != kCream;
    case Ink::Red:
        return r > 200 && g < 80 && b < 80;
    case Ink::Blue:
        return b > 200 && r < 80 && g < 80;
    case Ink::Black:
        return r < 80 && g < 80 && b < 80;
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

// kPageControl's bottom() is 8 + 281 - 1 = 288, so the top is 289 - paneMargin - 253. With a
// paneMargin of 4, the origin would be (12, 32).
QPoint pageOrigin()
{
    // The page sits paneMargin inside the page control's frame at the sides
    // and the bottom; the tab row takes the rest of the height.
    const int paneMargin = app::form1Geometry().paneMargin;
    return {kPageControl.left() + paneMargin,
            kPageControl.bottom() + 1 - paneMargin - kPageSize.height()};
}

const QImage& referenceImage1()
{
    // Function-local statics are built on the first call and reused afterwards; C++ makes that
    // first initialisation happen only once, even across threads.
    static const QImage image = toImage(assets::drawImage1());
    return image;
}

const QImage& referenceImage2()
{
    // Image2 is derived from a freshly drawn Image1, not from the cached QImage.
    static const QImage image = toImage(assets::deriveImage2(assets::drawImage1()));
    return image;
}

const char* toString(Shown shown)
{
    switch (shown) {
    case Shown::Nothing:
        return "no picture";
    case Shown::Image1:
        return "Image1";
    case Shown::Image2:
        return "Image2";
    case Shown::Unclear:
        return "unclear";
    }
    // Reached only for a value outside the enum.
    return "?";
}

QRect coveredArea(Shown picture)
{
    // Intersecting with the page cuts off Image2's top four rows, which lie at y -4 to -1. Nothing
    // and Unclear get an empty rect.
    const QRect page(QPoint(0, 0), kPageSize);
    if (picture == Shown::Image1)
        return QRect(kImage1Control.topLeft(), referenceImage1().size()) & kImage1Control & page;
    if (picture == Shown::Image2)
        return QRect(kImage2Control.topLeft(), referenceImage2().size()) & kImage2Control & page;
    return {};
}

PictureReading readPictures(const QImage& page)
{
    PictureReading reading;
    const QRect area1 = coveredArea(Shown::Image1);
    const QRect area2 = coveredArea(Shown::Image2);
    reading.image1Mismatches = mismatches(page, referenceImage1(), kImage1Control.topLeft(), area1,
                                          reading.firstImage1Mismatch);
    reading.image2Mismatches = mismatches(page, referenceImage2(), kImage2Control.topLeft(), area2,
                                          reading.firstImage2Mismatch);

    // A picture that is up shows nearly all of itself; a grab between two
    // updates may still miss a strip of it.
    const int tolerance1 = area1.width() * area1.height() / 100;
    // One percent of the covered area; for a 257 x 249 area that is 63993 / 100 = 639 pixels.
    const int tolerance2 = area2.width() * area2.height() / 100;
    // Image1 is tried first, so a grab that is within tolerance of both pictures reads as Image1.
    if (reading.image1Mismatches <= tolerance1)
        reading.shown = Shown::Image1;
    else if (reading.image2Mismatches <= tolerance2)
        reading.shown = Shown::Image2;
    else {
        // No picture: the band is cream away from the labels, and within
        // the labels it holds text, not a block of picture colours.
        const QRect band = kImage1Control & QRect(QPoint(0, 0), kPageSize);
        bool clear = true;
        int pictureColoured = 0, labelArea = 0;
        // The `clear` test in the loop condition ends the outer loop once a stray pixel outside
        // the labels has broken the inner one.
        for (int y = band.top(); y <= band.bottom() && clear; ++y) {
            const bool inLabel = (y >= kLabel1.top() && y <= kLabel1.bottom()) ||
                                 (y >= kLabel2.top() && y <= kLabel2.bottom());
            for (int x = band.left(); x <= band.right(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                if (!inLabel && (pixel | 0xff000000) != kCream) {
                    clear = false;
                    break;
                }
                if (inLabel) {
                    ++labelArea;
                    pictureColoured += isPictureColour(pixel) ? 1 : 0;
                }
            }
        }
        // Nothing only when the band outside the labels is all cream and under 30% of the label
        // pixels in the band carry a picture colour. For example, 300 such pixels among 1000 label
        // pixels give 3000 < 3000, which is false, so the reading is Unclear.
        reading.shown =
            clear && pictureColoured * 10 < labelArea * 3 ? Shown::Nothing : Shown::Unclear;
    }
    return reading;
}

int inkPixels(const QImage& page, const QRect& area, Ink ink)
{
    int count = 0;
    // Clipping to the page lets callers pass areas that reach past its edges; an area wholly
    // outside counts 0.
    const QRect clipped = area & page.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += matches(line[x], ink) ? 1 : 0;
    }
    return count;
}

bool allCream(const QImage& page, const QRect& area, QPoint* firstOther)
{
    // An area wholly outside the page clips to empty and counts as all cream.
    const QRect clipped = area & page.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if ((line[x] | 0xff000000) != kCream) {
                if (firstOther != nullptr)
                    *firstOther = QPoint(x, y);
                return false;
            }
    }
    return true;
}

// Runs from the label's left edge to the column just before Image1's control, 7 through 223 for
// both labels.
QRect leftOfBand(const QRect& label)
{
    return QRect(QPoint(label.left(), label.top()),
                 QPoint(kImage1Control.left() - 1, label.bottom()));
}

QRect rightOfBand(const QRect& label, Shown picture)
{
    // Starts just past the shown picture. For Nothing or Unclear, the empty rect's right() is -1,
    // so the part starts at column 0 and spans the whole label.
    return QRect(QPoint(coveredArea(picture).right() + 1, label.top()), label.bottomRight());
}

} // namespace somnolux::e2e
