// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/linux/realtime_bus_text.h"

#include <cstdint>

namespace somnolux::window {
namespace {

// The length of the well-formed UTF-8 character at the start of `text`, and
// its code point; 0 where it is not one.
std::size_t utf8Character(std::string_view text, std::uint32_t& codePoint)
{
    // Precondition: `text` is not empty, which loggableText ensures by calling only inside its
    // non-empty loop. A lead byte below 0x80 is a one-byte ASCII character.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    // The lead byte's high bits give the length, and `least` is the smallest code point that
    // length may carry, so overlong forms such as C0 80 for NUL are refused at the end.
    if ((lead & 0xe0U) == 0xc0) {
        length = 2;
        least = 0x80;
        codePoint = lead & 0x1fU;
    } else if ((lead & 0xf0U) == 0xe0) {
        length = 3;
        least = 0x800;
        codePoint = lead & 0x0fU;
    } else if ((lead & 0xf8U) == 0xf0) {
        length = 4;
        least = 0x10000;
        codePoint = lead & 0x07U;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as not UTF-8.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        // Each following byte must have the form 10xxxxxx; its six low bits are shifted in.
        if ((next & 0xc0U) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3fU);
    }
    // Surrogates and values above U+10FFFF are not characters in UTF-8 and are refused like
    // malformed bytes.
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    return codePoint < least || codePoint > 0x10ffff || surrogate ? 0 : length;
}

} // namespace

std::string loggableText(std::string_view text, std::size_t most)
{
    static constexpr std::string_view kCut = "...";
    std::string clean;
    std::size_t roomForCut = 0; // the longest start that leaves room for kCut
    while (!text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = utf8Character(text, codePoint);
        if (length == 0) { // not UTF-8: dropped byte by byte
            text.remove_prefix(1);
            continue;
        }
        const std::string_view character = text.substr(0, length);
        text.remove_prefix(length);
        const bool spacing = codePoint == '\n' || codePoint == '\r' || codePoint == '\t';
        const bool control = codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0);
        if (control && !spacing)
            continue;
        // Example with most 10 and "abcdefghijkl": roomForCut stops at 7, because 8 + 3 > 10; at
        // 'k', 10 + 1 > 10, so the result is "abcdefg..." at exactly 10 bytes.
        if (clean.size() + length > most) {
            clean.resize(roomForCut);
            return clean + std::string(kCut);
        }
        // Each line break or tab becomes one space, so the result stays on one line.
        clean += spacing ? std::string_view(" ") : character;
        if (clean.size() + kCut.size() <= most)
            roomForCut = clean.size();
    }
    // A text that fits whole is returned without "...", even when it fills all `most` bytes.
    return clean;
}

} // namespace somnolux::window
