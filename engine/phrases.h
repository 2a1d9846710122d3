// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace somnolux {

inline constexpr std::int32_t kPhraseCount = 41;

// Looked up by position 1..41; callers keep positions in range.
std::string_view lucidPhrase(std::int32_t position);
std::string_view treatmentPhrase(std::int32_t position);

// The interleaved entry of the lucid schedule when blanks are allowed.
inline constexpr std::string_view kFillerText = "это сон";

const std::array<std::string_view, kPhraseCount>& lucidPhrases();
const std::array<std::string_view, kPhraseCount>& treatmentPhrases();

} // namespace somnolux
