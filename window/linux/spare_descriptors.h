// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace somnolux::window {

// A few file descriptors held from the start for the one moment the
// program may have run out of them. A timer that cannot be made is nearly
// always a process out of descriptors, and Qt needs free ones to show the
// error box that says so: the icon theme's cache stays open once read, and
// the box's shared-memory image goes to the X server as a descriptor. Without
// them the box never paints and the program waits for the X server for ever.
// The box is shown while the spares are lent out.
class SpareDescriptors {
public:
    // The box's first showing keeps one open (the icon theme's cache) and
    // needs one more for a moment (the image); the rest leaves room for a
    // desktop with more icon themes to read.
    static constexpr int kCount = 8;

    SpareDescriptors();
    ~SpareDescriptors();
    SpareDescriptors(const SpareDescriptors&) = delete;
    SpareDescriptors& operator=(const SpareDescriptors&) = delete;

    // Gives the descriptors back to the process while it lives, and takes
    // them again afterwards (those that are free by then).
    class Lent {
    public:
        explicit Lent(SpareDescriptors& spares) : spares_(spares) { spares_.release(); }
        ~Lent() { spares_.take(); }
        Lent(const Lent&) = delete;
        Lent& operator=(const Lent&) = delete;

    private:
        SpareDescriptors& spares_;
    };

    // How many are held now.
    int held() const;

private:
    void take();
    void release();

    std::array<int, kCount> descriptors_;
};

} // namespace somnolux::window
