// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace somnolux {

// The exercise state kept beside the form, one set per process. Texts are
// held by value: copying one into another copies the text as it is then.
struct UnitVariables {
    std::string CurrentPhrase;
    std::string RunningPhrase;
    std::string FillerPhrase;
    bool TickParityA = false;
    bool TickParityB = false;
    bool PictureToggle = false;
    std::int32_t TickCount = 0;
    std::int32_t PhraseIndex = 0;

    friend bool operator==(const UnitVariables&, const UnitVariables&) = default;
};

// The process-wide set the running program uses. Tests make their own.
UnitVariables& processUnitVariables();

} // namespace somnolux
