// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/counter_label.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace somnolux {

using namespace std::string_view_literals;

// The message quotes the caption and adds the reason, and the caption is also kept on its own for
// caption().
CounterConversionError::CounterConversionError(std::string caption, const char* reason)
    : std::runtime_error("\"" + caption + "\" " + reason), caption_(std::move(caption))
{
}

std::int32_t counterFromCaption(std::string_view caption)
{
    // Empty text, a sign, a space or any other non-digit fails here, before parsing, because
    // from_chars alone would accept a leading minus and stop quietly at trailing text.
    const bool digitsOnly =
        !caption.empty() &&
        std::all_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly)
        throw CounterConversionError(std::string(caption), "is not a valid counter value");
    std::int32_t value = 0;
    const auto [end, error] =
        std::from_chars(caption.data(), caption.data() + caption.size(), value);
    // Only digits reach this point, so an error here means out of range, for example "2147483648".
    if (error != std::errc{} || end != caption.data() + caption.size())
        throw CounterConversionError(std::string(caption), "is too large for a counter");
    return value;
}

std::int32_t advanceCounter(Property<std::string>& caption, std::int32_t& mirror)
{
    const std::string& text = caption.value();
    const std::int32_t value = counterFromCaption(text);
    // Checked before adding, so value + 1 cannot overflow the 32-bit counter.
    if (value == std::numeric_limits<std::int32_t>::max())
        throw CounterConversionError(text,
                                     "cannot be advanced: the counter is at its largest value");
    caption = std::to_string(value + 1);
    // The mirror takes the caption as read back after the write, not the sum computed above.
    mirror = counterFromCaption(caption.value());
    return mirror;
}

void resetCounter(Property<std::string>& caption, std::int32_t& mirror)
{
    mirror = 1;
    caption = "1"sv;
}

} // namespace somnolux
