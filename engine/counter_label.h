// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/property.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace somnolux {

// Raised when a counter caption is not the decimal text of a counter, or
// when a counter at the largest 32-bit value would have to be advanced.
// The tick that meets it stops at that step.
class CounterConversionError : public std::runtime_error {
public:
    explicit CounterConversionError(std::string caption, const char* reason);
    const std::string& caption() const { return caption_; }

private:
    std::string caption_;
};

// Decimal digits only, no sign or spaces, within the signed 32-bit range.
std::int32_t counterFromCaption(std::string_view caption);

// The counter lives in a hidden label's caption and is mirrored into a unit
// variable. Advancing reads the caption, adds one, writes the sum back as
// decimal text, reads the caption again and stores what it read.
std::int32_t advanceCounter(Property<std::string>& caption, std::int32_t& mirror);

// The wrap: the variable first, then the caption.
void resetCounter(Property<std::string>& caption, std::int32_t& mirror);

} // namespace somnolux
