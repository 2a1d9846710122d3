// SPDX-FileCopyrightText: 2026 Somnolux developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/counter_label.h"
#include "engine/handlers.h"
#include "engine/phrases.h"

#include <limits>

namespace somnolux {
namespace {

// The counter runs 1..41; its 42nd count is the boundary of a cycle.
constexpr std::int32_t kTreatmentBoundary = 42;

bool isPhrasePosition(std::int32_t position)
{
    return position >= 1 && position <= kPhraseCount;
}

} // namespace

void TForm1::Button4Click(Sender)
{
    UnitVariables& u = unit_;
    ControlModel& c = controls_;

    advanceCounter(c.Label3.Caption, u.TickCount);

    if (u.TickCount >= kTreatmentBoundary) {
        // The cycle count has no label and is never reset. It would need
        // decades of ticks to reach the top of its range; there it stays,
        // which keeps the last focus phrase exactly as any count above 41.
        if (u.PhraseIndex < std::numeric_limits<std::int32_t>::max())
            ++u.PhraseIndex;
        if (isPhrasePosition(u.PhraseIndex))
            u.CurrentPhrase = treatmentPhrase(u.PhraseIndex);
        c.Label2.Caption = u.CurrentPhrase;
        resetCounter(c.Label3.Caption, u.TickCount);
    }

    // Label1 shows the running phrase of the previous tick.
    c.Label1.Caption = u.RunningPhrase;
    if (isPhrasePosition(u.TickCount))
        u.RunningPhrase = treatmentPhrase(u.TickCount);
}

} // namespace somnolux
