#pragma once

#include <QIcon>
#include <QImage>

namespace somnolux::window {

// The built-in pictures as Qt images, drawn once on first use and shared
// afterwards: 8-bit indexed with the 3-3-2 palette.
const QImage& stimulusImage1();
const QImage& stimulusImage2();

// The 32 x 32 icon, for the window and the application alike.
QIcon formIcon();

} // namespace somnolux::window
